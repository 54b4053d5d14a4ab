// What makes the results of a run: its files' checksums read with the
// options, and every difference that stops a run from going on, in words.
#include "run/plan/run_identity.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "support/temporary_directory.h"

namespace varokin {
namespace {

// The run as the journal holds it, against which the changed runs are compared. The matrix
// checksum, the single stream and the initial output keep their defaults, so the table of
// differences can switch them on, while the fields set here can be changed or cleared.
RunIdentity ExampleRun() {
  RunIdentity run;
  run.version = "1.2.3";
  run.params = "p.csv";
  run.paramsSha256 = std::string(64, 'a');
  run.seed = 4294967295u;
  run.engine = "fast";
  run.sets = {2, 5};
  run.ending = "Wet \"spring\"";
  run.source = 'm';
  run.distributionSha256 = std::string(64, 'b');
  run.bodyWeights = true;
  run.gridFile = true;
  return run;
}

TEST(RunIdentity, TheOptionsWithTheChecksumsOfTheFiles) {
  const testing::TemporaryDirectory folder("varokin-identity");
  // Exactly three bytes, without a line end. Their SHA-256 is a well-known test value, so the
  // checksum below is checked against the standard and not against this program's own output.
  std::ofstream(folder / "p.csv") << "abc";
  RunOptions o;
  o.params = (folder / "p.csv").string();
  o.seed = 12;
  o.engine = EngineKind::reference;
  o.sets = {2};
  o.replicates = 3;
  o.ending = "p";
  // The option is a refusal and the identity holds the opposite, so true here must become false in
  // run->tables.
  o.noTables = true;
  const Checked<RunIdentity> run = IdentityOfRun(o);
  ASSERT_TRUE(run) << run.Problem().Message();
  EXPECT_EQ(run->params, o.params);
  EXPECT_EQ(run->paramsSha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(run->distributionSha256, "");  // no distribution file
  EXPECT_EQ(run->seed, 12u);
  EXPECT_EQ(run->engine, "reference");
  EXPECT_EQ(run->sets, std::vector<int32_t>{2});
  EXPECT_EQ(run->replicates, 3);
  EXPECT_FALSE(run->tables);
  EXPECT_EQ(SetsText(run->sets), "2");
  EXPECT_EQ(SetsText({}), "all");

  // This file is never made. One unreadable input refuses the whole identity, even though the
  // parameter file can still be read.
  o.matrix = (folder / "m.txt").string();
  const Checked<RunIdentity> unreadable = IdentityOfRun(o);
  ASSERT_FALSE(unreadable);
  EXPECT_EQ(unreadable.Problem().Message(), "cannot read '" + o.matrix + "'");
}

TEST(RunJournal, EveryDifferenceThatChangesTheResultsIsNamed) {
  // The change is made to a copy of the example run, and the difference is the full sentence
  // expected for it.
  struct Case {
    std::function<void(RunIdentity&)> change;
    std::string difference;
  };
  for (const Case& c : {
           // Checksums are shown by their first 16 of 64 digits, and an empty one as "none". An
           // empty list of sets reads "all". The tables are worded by their option, --no-tables,
           // so the field going from true to false reads as "not given" and then "given".
           Case{[](RunIdentity& r) { r.paramsSha256 = std::string(64, 'c'); },
                "the parameter file's contents differs (SHA-256 aaaaaaaaaaaaaaaa... in the journal, SHA-256 "
                "cccccccccccccccc... now)"},
           Case{[](RunIdentity& r) { r.seed = 7; }, "--seed differs (4294967295 in the journal, 7 now)"},
           Case{[](RunIdentity& r) { r.engine = "reference"; },
                "--engine differs (fast in the journal, reference now)"},
           Case{[](RunIdentity& r) { r.version = "1.2.4"; },
                "the program version differs (1.2.3 in the journal, 1.2.4 now)"},
           Case{[](RunIdentity& r) { r.sets.clear(); }, "--sets differs (2,5 in the journal, all now)"},
           Case{[](RunIdentity& r) { r.oneStream = true; },
                "--one-stream differs (not given in the journal, given now)"},
           Case{[](RunIdentity& r) { r.ending = "Dry"; },
                "--ending differs ('Wet \"spring\"' in the journal, 'Dry' now)"},
           Case{[](RunIdentity& r) { r.source = 'o'; }, "--source differs (m in the journal, o now)"},
           Case{[](RunIdentity& r) { r.distributionSha256.clear(); },
                "the --distribution file's contents differs (SHA-256 bbbbbbbbbbbbbbbb... in the journal, none now)"},
           Case{[](RunIdentity& r) { r.bodyWeights = false; },
                "--body-weights differs (given in the journal, not given now)"},
           Case{[](RunIdentity& r) { r.matrixSha256 = std::string(64, 'd'); },
                "the --matrix file's contents differs (none in the journal, SHA-256 dddddddddddddddd... now)"},
           Case{[](RunIdentity& r) { r.initial = true; }, "--initial differs (not given in the journal, given now)"},
           Case{[](RunIdentity& r) { r.gridFile = false; },
                "--grid-file differs (given in the journal, not given now)"},
           Case{[](RunIdentity& r) { r.tables = false; }, "--no-tables differs (not given in the journal, given now)"},
       }) {
    // A fresh copy for each case keeps the differences from adding up, so the sentence can only
    // come from the one change.
    RunIdentity now = ExampleRun();
    c.change(now);
    // The journal's run comes first and the present one second; swapping them would swap "in the
    // journal" and "now" in the message.
    EXPECT_EQ(RunDifference(ExampleRun(), now), c.difference);
  }
  // The parameter file may move: its contents count, not its name.
  RunIdentity moved = ExampleRun();
  // No difference at all is the answer that lets a run go on, so a path that counted here would
  // stop a run whose folder had merely been moved.
  moved.params = "elsewhere/p.csv";
  EXPECT_EQ(RunDifference(ExampleRun(), moved), std::nullopt);
}

}  // namespace
}  // namespace varokin
