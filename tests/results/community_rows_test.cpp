// The community table's three rows of every set, each against the table
// that lists the community it describes: placed against the species as
// placed, grid_after_dynamics against grid_species (and, where the sample
// is the whole grid, against the total sample in every measure),
// total_sample against the species in the samples; and the sets table's
// species counts and verdict against the whole grid's series.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "sampling/ewens_theta.h"
#include "support/program_run.h"
#include "support/table_rows.h"

namespace varokin::testing {
namespace {

const char* kHeader =
    "label,Areal,SampA,maxSa,minSa,StepSa,IndFac,Method,Species,maxD,minD,Dfluc,Flucmy,FlucStD,DWD,SWD,Class,SWDmy,"
    "SWDStD,DWDmy,DWDStD,Aggreg,AreaHet,RndHet,FracM,Scale1,Scale2,Birth,mig,SpecRate,DivInd,DFix,GridHet,SpecM,Succ,"
    "Disp,DispSD\n";

// Three sets with speciation: two sampled whole (Method all over the whole
// grid), one along a line of a larger grid.
const char* kSets =
    "whole-a,8,8,64,1,8,30,all,20,5,1e-08,0,0.5,0.01,power,normal,6,3,1,0.9,0,0,0,fix,none,2,1.5,0.1,0.05,0.01,sha,"
    "0.2,fix,p,no,1,\n"
    "whole-b,6,6,36,1,6,30,all,10,5,1e-08,0,0.5,0.01,power,normal,6,3,1,0.9,0,0,0,fix,none,2,1.5,0.1,0.05,0.02,evar,"
    "0,fix,r,no,0.5,2\n"
    "line,12,10,10,1,3,20,lin,30,4,1e-08,0,0.5,0.01,power,normal,6,3,1,0.9,0,0,0,fix,none,2,1.5,0.1,0.05,0.005,simp,"
    "0.2,fix,p,no,1,\n";

struct Tables {
  explicit Tables(const CommandRun& run) {
    for (const char* name : {"sets", "community", "species", "species_samples", "grid_species", "grid_series"}) {
      byName[name] = ReadTable(run.files.at(std::string("out/tables/") + name + ".csv"));
    }
  }
  std::vector<const TableRow*> Of(const std::string& table, int64_t set, int64_t replicate) const {
    std::vector<const TableRow*> rows;
    for (const TableRow& row : byName.at(table).rows) {
      if (row.Integer("set") == set && row.Integer("replicate") == replicate) rows.push_back(&row);
    }
    return rows;
  }
  std::map<std::string, Table> byName;
};

// S, N, Shannon's H and inverse Simpson of a list of abundances, in double.
struct Counted {
  int64_t S = 0;
  double N = 0, shannon = 0, inverseSimpson = 0;
};
Counted Count(const std::vector<double>& abundances) {
  Counted c;
  for (double a : abundances) {
    if (a <= 0) continue;
    ++c.S;
    c.N += a;
  }
  double simpson = 0;
  for (double a : abundances) {
    if (a <= 0) continue;
    const double p = a / c.N;
    c.shannon -= p * std::log(p);
    simpson += p * p;
  }
  c.inverseSimpson = 1.0 / simpson;
  return c;
}

std::vector<double> Column(const std::vector<const TableRow*>& rows, const std::string& column) {
  std::vector<double> values;
  for (const TableRow* row : rows) values.push_back(row->Double(column));
  return values;
}

void ExpectDescribes(const TableRow& row, const std::vector<double>& abundances, const std::string& what) {
  SCOPED_TRACE(what);
  const Counted c = Count(abundances);
  EXPECT_EQ(row.Integer("species_richness"), c.S);
  EXPECT_EQ(row.Double("individuals"), c.N);
  EXPECT_NEAR(row.Double("shannon_diversity"), c.shannon, 1e-5 * c.shannon);
  EXPECT_NEAR(row.Double("simpson_diversity"), c.inverseSimpson, 1e-5 * c.inverseSimpson);
  const std::optional<double> theta = EwensTheta(c.S, static_cast<int64_t>(c.N));
  ASSERT_TRUE(theta);
  EXPECT_EQ(row.Double("theta_estimate"), *theta);
}

TEST(CommunityRows, EachRowDescribesItsCommunity) {
  const CommandRun run = RunCommandWith({"run", "p.csv", "--seed", "5", "--replicates", "2", "--out", "out"},
                                        {{"p.csv", std::string(kHeader) + kSets}});
  ASSERT_EQ(run.status, 0) << run.err;
  const Tables t(run);
  for (const TableRow& set : t.byName.at("sets").rows) {
    const int64_t k = set.Integer("set");
    const int64_t r = set.Integer("replicate");
    SCOPED_TRACE("set " + std::to_string(k) + " replicate " + std::to_string(r));
    const auto rows = t.Of("community", k, r);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Text("community"), "placed");
    EXPECT_EQ(rows[1]->Text("community"), "grid_after_dynamics");
    EXPECT_EQ(rows[2]->Text("community"), "total_sample");
    ExpectDescribes(*rows[0], Column(t.Of("species", k, r), "placed_individuals"), "placed");
    ExpectDescribes(*rows[1], Column(t.Of("grid_species", k, r), "individuals"), "grid after the dynamics");
    ExpectDescribes(*rows[2], Column(t.Of("species_samples", k, r), "individuals_sampled"), "total sample");
    for (const TableRow* row : rows) {
      EXPECT_FLOAT_EQ(row->Real("theta_2n_spec_rate"),
                      2.0f * static_cast<float>(set.Integer("total_individuals")) * set.Real("spec_rate_per_cycle"));
    }
    EXPECT_EQ(set.Integer("individuals_placed"), rows[0]->Integer("individuals"));
    EXPECT_EQ(set.Integer("species_alive_at_end"), rows[1]->Integer("species_richness"));
    EXPECT_GE(set.Integer("species_rows_at_end"), set.Integer("species_alive_at_end"));
    // New species took the rows of species that died out: numbers beyond
    // the rows are alive at the end.
    int64_t highestNumber = 0;
    for (const TableRow* species : t.Of("grid_species", k, r))
      highestNumber = std::max(highestNumber, species->Integer("species"));
    EXPECT_GT(highestNumber, set.Integer("species_rows_at_end"));

    // The sample of the whole grid is the whole grid: every measure alike.
    if (set.Text("method") == "all") {
      const std::set<std::string> unlike = {"set", "replicate", "community", "sampled_area_cells"};
      for (const std::string& column : t.byName.at("community").header) {
        if (!unlike.contains(column)) {
          EXPECT_EQ(rows[1]->Text(column), rows[2]->Text(column)) << column;
        }
      }
    }

    // The series starts with the community as placed; the verdict is drawn
    // from its progress reports.
    const auto series = t.Of("grid_series", k, r);
    ASSERT_GE(series.size(), 10u);
    EXPECT_EQ(series[0]->Integer("cycle"), 0);
    EXPECT_EQ(series[0]->Integer("species_alive"), rows[0]->Integer("species_richness"));
    EXPECT_EQ(series[0]->Double("individuals"), rows[0]->Double("individuals"));
    // The last report is the end of the dynamics: species born during the
    // run counted.
    EXPECT_EQ(series.back()->Integer("species_alive"), rows[1]->Integer("species_richness"));
    EXPECT_EQ(series.back()->Double("individuals"), rows[1]->Double("individuals"));
    const auto reports = static_cast<int64_t>(series.size() - 1);
    EXPECT_EQ(set.Integer("richness_window_reports"), (2 * reports + 2) / 3);
    EXPECT_FALSE(set.Text("richness_verdict").empty());
  }
}

}  // namespace
}  // namespace varokin::testing
