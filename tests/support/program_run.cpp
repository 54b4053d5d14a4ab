/*
 * Runs the program, its questions or its command line on scripted input, and gathers the exit
 * status, the printed text and the files left on disk. The in-process runs make a temporary
 * directory, enter it, write the inputs by relative name, run, and read the files back before the
 * directory goes. The file size limit binds a whole process, so that run forks and gets its
 * results through the exit status and a file. Two helpers cut captured text into lines.
 */
#include "support/program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "cli/command_line.h"
#include "console/driver.h"
#include "support/temporary_directory.h"
#include "support/working_directory.h"

namespace varokin::testing {

namespace fs = std::filesystem;

namespace {

// A program on the console streams: the whole program or its questions.
using Program = std::function<int(std::istream&, std::ostream&)>;

ProgramRun Run(const Program& program, const std::string& answers, const std::map<std::string, std::string>& inputFiles,
               const std::map<std::string, std::string>& symlinks) {
  // Locals go in reverse order, so the old working directory is restored before the temporary one
  // is removed.
  const TemporaryDirectory temporary("varokin-run");
  const fs::path& directory = temporary.Path();
  const WorkingDirectory inTemporary(directory);
  for (const auto& [name, contents] : inputFiles) std::ofstream(name, std::ios::binary) << contents;
  for (const auto& [name, target] : symlinks) fs::create_symlink(target, name);

  std::istringstream in(answers);
  std::ostringstream out;
  ProgramRun run;
  run.status = program(in, out);
  run.console = out.str();
  for (const auto& entry : fs::directory_iterator(directory)) {
    // Links are not followed: reading one that points at /dev/full would never end, as that device
    // supplies endless zero bytes.
    if (entry.is_symlink()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream contents;
    // Inserting an empty file sets failbit on contents, but str() still gives "", so the file is
    // listed with empty text.
    contents << file.rdbuf();
    run.files[entry.path().filename().string()] = contents.str();
  }
  return run;
}

}  // namespace

ProgramRun RunProgramWith(const std::string& answers, const std::map<std::string, std::string>& inputFiles,
                          int32_t seed, const std::map<std::string, std::string>& symlinks, EngineKind engine) {
  return Run(
      [&](std::istream& in, std::ostream& out) {
        return RunProgram(
            in, out, seed, [] { return 0; }, engine);
      },
      answers, inputFiles, symlinks);
}

ProgramRun RunQuestionsWith(const std::string& answers, const std::map<std::string, std::string>& inputFiles) {
  return Run([](std::istream& in, std::ostream& out) { return RunQuestions(in, out, 1, [] { return 0; }); }, answers,
             inputFiles, {});
}

CommandRun RunCommandWith(const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& inputFiles) {
  const TemporaryDirectory temporary("varokin-command");
  const fs::path& directory = temporary.Path();
  const WorkingDirectory inTemporary(directory);
  for (const auto& [name, contents] : inputFiles) {
    // An input named by a path below the directory ("out/tables/sets.csv")
    // gets its folders.
    if (fs::path(name).has_parent_path()) fs::create_directories(fs::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << contents;
  }

  std::vector<const char*> argv{"varokin"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::istringstream in;
  std::ostringstream out, err;
  CommandRun run;
  run.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
  run.out = out.str();
  run.err = err.str();
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    // Keyed by relative path, since the walk goes into folders and two of them may hold files of
    // the same name.
    run.files[fs::relative(entry.path(), directory).string()] = contents.str();
  }
  return run;
}

std::pair<int, std::string> RunWithFileSizeLimit(const std::filesystem::path& directory,
                                                 const std::vector<std::string>& arguments, rlim_t limit) {
  const std::string errFile = (directory / "err.txt").string();
  const pid_t child = fork();
  if (child == 0) {
    const rlimit size{limit, limit};
    // Set in the child only, so the test process keeps its own limit and can go on writing.
    setrlimit(RLIMIT_FSIZE, &size);
    std::vector<const char*> argv{"varokin"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::istringstream in;
    std::ostringstream out;
    std::ofstream err(errFile);
    const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
    // _exit runs no destructors, so the error text must be flushed to disk by hand first. _exit
    // also keeps the child from running the exit handlers it inherited from the test process.
    err.close();
    _exit(status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream err(errFile);
  std::stringstream text;
  text << err.rdbuf();
  // A child ended by a signal, as SIGXFSZ does by default when a write passes the limit, has no
  // exit status and gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// A closing line end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

std::string LastLine(const std::string& text) {
  // The search starts before the closing line end, so that one is not found. For "a\nb\n" (size 4)
  // it starts at index 2, finds the line end at 1 and returns "b\n".
  const size_t start = text.find_last_of('\n', text.size() >= 2 ? text.size() - 2 : 0);
  return start == std::string::npos ? text : text.substr(start + 1);
}

}  // namespace varokin::testing
