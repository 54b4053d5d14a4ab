/*
 * Gives the fuzz targets a working directory per process and helpers that use relative file names
 * inside it. Constructing a ReaderState or calling RunQuestionsOn enters that directory first;
 * OpenAsInputFile does not, so one of them must have run before it. A failed set-up step and a NaN
 * both end in abort, which stops the fuzzer.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>

#include "console/driver.h"

namespace varokin::fuzz {

namespace fs = std::filesystem;

namespace {

const char* kBatchLine =
    "     20     10     10       1       3       1.0  lin         20    10.000 0.00000001   0.000   0.500   0.010   "
    "power   normal       6   3.000   1.000   0.900   0.000   2.000   5.000   rnd       rmd       2.000     1.500  "
    "0.014   0.014  0.00000010  sha      0.20   fix     r     main     0\n";

// The files a console answer may name.
const std::map<std::string, std::string>& NamedFiles() {
  static const std::map<std::string, std::string> files = {
      {"b.txt", std::string("header\n") + kBatchLine},
      {"d.txt", "Ranks of a test community\n*\n500 2.5\n200 1.5\n100 0.5\nend\n"},
      {"Ass.txt", "Assemblages\n12 x x x x lgn 0.25 1.5 0.1\n*\n0.5\n0.375\n0.25\nend\n"},
      {"m.txt", "capacities\n5 5 5\n5 5 5\n"},
  };
  return files;
}

}  // namespace

void EnterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  // mkdtemp overwrites the six X in place, so the string must be writable and afterwards holds the
  // directory's real name.
  std::string pattern = (fs::temp_directory_path() / "varokin-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  fs::current_path(pattern);
  entered = true;
}

ReaderState::ReaderState() : console(in, out), state(console, [] { return 0; }) { EnterScratchDirectory(); }

void OpenAsInputFile(InputFile& file, const std::string& name, const uint8_t* data, size_t size) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Open reads it.
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!file.Open(name)) std::abort();
}

void RunQuestionsOn(const std::string& answers) {
  EnterScratchDirectory();
  // Written anew for each input, because the clean-up below empties the directory.
  for (const auto& [name, contents] : NamedFiles()) std::ofstream(name, std::ios::binary) << contents;
  fs::create_directory("dir");
  std::istringstream in(answers);
  std::ostringstream out;
  RunQuestions(in, out, 1, [] { return 0; });
  // Deletes whatever the current directory holds, so the scratch directory must still be the
  // current one here.
  for (const auto& entry : fs::directory_iterator(fs::current_path())) fs::remove_all(entry.path());
}

void RequireNoNaN(const RunSettings& p) {
  for (float value : {p.IndFac,   p.maxD,   p.minD,   p.Dfluc,   p.Flucmy, p.FlucStD, p.SWDmy,         p.SWDStD,
                      p.DWDmy,    p.DWDStD, p.Aggreg, p.AreaHet, p.Scale1, p.Scale2,  p.Birth,         p.mig,
                      p.SpecRate, p.DFix,   p.Disp,   p.ConstK,  p.ConstX, p.TruncF,  p.MaxIndividuals}) {
    // Infinities pass; only a NaN aborts.
    if (std::isnan(value)) std::abort();
  }
}

}  // namespace varokin::fuzz
