#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/option_values.h"
#include "console/driver.h"
#include "console/template_command.h"
#include "params/convert_command.h"
#include "report/report_command.h"
#include "run/journal/resume_command.h"
#include "run/plan/tasks_command.h"
#include "run/run_command.h"
#include "run/sweep/part_merge.h"

namespace varokin {

namespace {

// What the report page says of how it was made: the command line as given,
// when it started and when the tables were complete (now).
ReportMaking Making(int argc, const char* const* argv, std::chrono::system_clock::time_point started) {
  std::string command;
  for (int i = 0; i < argc; ++i) command += (i == 0 ? "" : " ") + ShellWord(argv[i]);
  return ReportMaking{command, UtcTimestamp(started), UtcTimestamp(std::chrono::system_clock::now())};
}

constexpr const char* kConsoleHelp =
    "Usage: varokin [--seed N] [--engine fast|reference] [--help] [--version]\n"
    "  or:  varokin COMMAND [OPTIONS]   (varokin COMMAND --help describes each)\n"
    "Runs the metacommunity simulator on the console: answer the questions,\n"
    "or run a batch file of parameter sets. Result files go to the current\n"
    "working directory.\n"
    "  --seed N     start the random stream at N (0 to 4294967295), so that two\n"
    "               runs give byte-identical result files\n"
    "  --engine E   the engine of the dynamics: fast (the default) or reference,\n"
    "               the literal one the fast engine is checked against; both\n"
    "               give the same result files\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "Commands:\n"
    "  template [FILE]     write the template batch file (default Varokin.txt)\n"
    "  convert BATCHFILE   print a batch file's parameter sets as a parameter\n"
    "                      table (CSV) on standard output\n"
    "  run PARAMS          run every parameter set of a batch file or parameter\n"
    "                      table without a question, the answers given as options\n"
    "  tasks PARAMS        print the number of tasks (set x replicate) of a run\n"
    "  merge PART...       join the part folders of a run's tasks (run --task)\n"
    "                      into the result files one run writes\n"

    "  report DIR          write DIR/report.html, the plots of a run's tables, to\n"
    "                      look at in a browser\n";

constexpr const char* kRunFooter =
    "Every set and every file is checked before the first set runs. Each set\n"
    "runs in its own random stream, seeded from --seed and the set's number, so\n"
    "a set gives the same results in the whole run and alone (--sets);\n"
    "--one-stream keeps the console program's single stream through all sets,\n"
    "for result files byte-identical to a console batch run with the same seed\n"
    "and answers. A parameter table's DispSD column sets the standard\n"
    "deviation, in cells, of the dispersal kernel used when 0 < Disp < 1 (0.5\n"
    "to 10 x Areal; empty or absent: the grid side).\n"
    "\n"
    "Beside the result files, DIR/tables holds every result as tidy CSV tables\n"
    "(one row per observation, the set's number first, numbers at full\n"
    "precision) described by DIR/tables/datapackage.json; --no-tables leaves\n"
    "them out.\n"
    "\n"
    "Standard output: the names of the result files written, one per line, at\n"
    "the end of the run, the tables folder last (then, with --report, the\n"
    "report DIR/report.html). Standard error: the seed,\n"
    "warnings, and for each set its number, place in PARAMS and stream seed,\n"
    "its grid, individuals placed and individuals to handle, and its progress\n"
    "(a bar on a terminal, elsewhere a line at most every 5 seconds).\n"
    "\n"
    "Sweeps: --replicates R runs every set R times; replicate r of set k has\n"
    "its own stream, seeded from --seed, k and r (replicate 1 is the set's\n"
    "stream without replicates). The tasks (set, replicate) are numbered from\n"
    "1, all replicates of the first set first, and the result files and tables\n"
    "hold them in that order; with replicates the parameter headers end with\n"
    "the replicate's number and the tables' replicate column tells them apart.\n"
    "--jobs N runs N tasks at once, each in a process of its own (0: one per\n"
    "core; fewer when N would not fit into the available memory), with\n"
    "byte-identical results; a task that fails stops the tasks after it, and\n"
    "the files keep the tasks before it. --task I (with --seed) runs task I\n"
    "alone into --out as a part folder; varokin merge joins the parts of all\n"
    "tasks into the files one run writes (varokin tasks counts them).\n"
    "\n"
    "Exit status: 0 every chosen set ran; 1 a set stopped part-way (a result\n"
    "file or table could not be written, not enough memory, a set the program\n"
    "stops): the result files and tables hold the sets before it, complete\n"
    "(the failed set's lines are removed), and one line on standard error\n"
    "names the set and the reason; 2 a usage or input problem found before\n"
    "any set ran, in one line on standard error.\n"
    "\n"
    "A run that stops goes on where it stopped. After every complete set,\n"
    "DIR/varokin-journal.json notes the sets done and the length of every\n"
    "result file and table (forced to the disk first). The same command with\n"
    "--resume cuts the files back to those lengths and runs the remaining sets:\n"
    "the finished folder is byte-identical to that of a run that never stopped,\n"
    "whether it stopped for a full disk, a crash, SIGKILL or a power cut. With\n"
    "--one-stream the complete sets run again without writing, to bring the\n"
    "stream to where it stopped. --resume refuses (status 2) a folder without a\n"
    "journal and a run whose parameter file, distribution or matrix file, seed,\n"
    "engine, program version or options differ, naming what differs; on a\n"
    "complete run it says so and changes nothing. A folder that holds the\n"
    "results of a run is not written into without --resume or --force (status\n"
    "2, naming the files), nor a folder another run is writing. SIGINT (Ctrl-C)\n"
    "and SIGTERM (sent by a cluster's scheduler at a time limit) stop the run\n"
    "at the next safe point, between sets or at the end of a cycle of the\n"
    "dynamics: the set in progress is removed, and one line names the command\n"
    "that goes on; exit status 130 (SIGINT) or 143 (SIGTERM). A second Ctrl-C\n"
    "ends it at once.\n";

constexpr const char* kReportFooter =
    "Reads the tables folder of a run (DIR/tables, as `varokin run --out DIR`\n"
    "writes it) and writes DIR/report.html: one page that works offline, with\n"
    "the plotting libraries inside it. For each set: the species-area and\n"
    "endemics-area curves with their fits, the rank-abundance plot, species per\n"
    "weight class, the habitat map with the sample units, species and\n"
    "individuals through the dynamics and the set's parameters; across the sets:\n"
    "a summary table and, for every parameter that varies, the richness, Fisher's\n"
    "alpha and the species-area exponent against it. `varokin run ... --report`\n"
    "writes the same page after the run (also after a run that stopped part-way,\n"
    "from the complete sets).\n"
    "\n"
    "Standard output: the report's file name. Exit status: 0 written; 1 the page\n"
    "could not be written; 2 the tables folder is missing or malformed (one\n"
    "line on standard error names the file, row and column).\n";

// The console program's options, each read in turn: --help and --version
// answer at once; a bad or incomplete option ends with status 2.
int ConsoleOptions(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
  std::optional<uint32_t> seed;
  EngineKind engine = EngineKind::fast;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--help") {
      out << kConsoleHelp;
      return 0;
    }
    if (argument == "--version") {
      out << "varokin " << VAROKIN_VERSION << "\n";
      return 0;
    }
    if (argument == "--seed" && hasValue && ParseSeedText(arguments[i + 1])) {
      seed = ParseSeedText(arguments[++i]);
      continue;
    }
    if (argument == "--engine" && hasValue && EngineNamed(arguments[i + 1])) {
      engine = *EngineNamed(arguments[++i]);
      continue;
    }
    err << "varokin: unknown or incomplete option '" << argument << "' (see --help)\n";
    return 2;
  }
  return ConsoleProgram(seed, engine, in, out, err);
}

// A subcommand's parse error: one line, exit status 2.
int UsageError(const CLI::App& command, const CLI::ParseError& error, std::ostream& err) {
  err << "varokin " << command.get_name() << ": " << error.what() << " (see varokin " << command.get_name()
      << " --help)\n";
  return 2;
}

// The options of sweeps: replicates, tasks at once and one task alone.
void AddSweepOptions(CLI::App& run, RunOptions& o) {
  run.add_option("--replicates", o.replicates, "run every set R times, each replicate in its own stream (default: 1)")
      ->type_name("R")
      ->check(CLI::Range(1, 1000000));
  run.add_option("--jobs", o.jobs, "run N tasks at once, each in a process of its own; 0: one per core (default: 1)")
      ->type_name("N")
      ->check(CLI::Range(0, 4096));
  run.add_option_function<int32_t>(
         "--task", [&o](const int32_t& task) { o.task = task; },
         "run task I alone (numbered from 1, set-major) into --out as a part folder for varokin merge")
      ->type_name("I")
      ->check(CLI::PositiveNumber);
}

constexpr const char* kTasksFooter =
    "Takes PARAMS and the options of varokin run (those of the run whose tasks\n"
    "are counted) and prints the number of its tasks on standard output: the\n"
    "chosen sets times --replicates. Standard error says how much memory one\n"
    "task needs, about; --memory prints that, in megabytes, instead of the\n"
    "number (for a cluster job's memory request).\n";

constexpr const char* kMergeFooter =
    "Each PART is a folder written by varokin run ... --task I --out PART. The\n"
    "parts must be of one run (the same parameter file, seed, program version,\n"
    "replicates and options) and hold every task of it once; merge then writes\n"
    "into DIR the result files and tables that one run of all the tasks writes,\n"
    "byte for byte, and prints their names. Exit status: 0 merged; 1 a file\n"
    "could not be written; 2 the parts are not the whole of one run (the\n"
    "message names the missing tasks, or what differs between two parts).\n";

void AddRunOptions(CLI::App& run, RunOptions& o, std::string& seedText, std::string& engineText,
                   std::string& setsText) {
  run.add_option("PARAMS", o.params, "batch file or parameter table (CSV), told apart by content")
      ->required()
      ->type_name("FILE");
  run.add_option("--out", o.outDir, "directory for the result files; created if missing (default: .)")
      ->type_name("DIR");
  run.add_option("--ending", o.ending, "ending of the result file names (default: the file stem of PARAMS)")
      ->type_name("TEXT");
  run.add_option("--source", o.source,
                 "where the species come from: g generated (default), m model or o other rank-order "
                 "distribution files")
      ->type_name("g|m|o")
      ->check(CLI::IsMember({'g', 'm', 'o'}));
  run.add_option("--distribution", o.distribution, "the distribution file (needed for --source m and o)")
      ->type_name("FILE");
  run.add_flag("--body-weights", o.bodyWeights, "the distribution file carries body weights");
  run.add_option("--matrix", o.matrix, "the mainland matrix file (needed by sets with Succ main)")->type_name("FILE");
  run.add_flag("--initial", o.initial, "print the initial species distribution");
  run.add_flag("--grid-file", o.gridFile, "write the Grid file");
  run.add_flag("--no-tables", o.noTables,
               "leave out the tables folder (DIR/tables: every result as CSV tables with datapackage.json)");
  run.add_option("--seed", seedText, "the run's random seed, 0 to 4294967295 (default: from the clock)")
      ->type_name("N");
  run.add_option("--engine", engineText, "the engine of the dynamics: fast (default) or reference")->type_name("E");
  run.add_option("--sets", setsText, "run only these sets (numbered from 1), e.g. 3,7-9")->type_name("LIST");
  run.add_flag("--one-stream", o.oneStream,
               "one random stream through all sets, as the console program (byte-identical results)");
  AddSweepOptions(run, o);
  run.footer(kRunFooter);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::chrono::system_clock::time_point started = std::chrono::system_clock::now();
  CLI::App app("Neutral metacommunity simulator", "varokin");
  app.set_help_flag();
  app.get_formatter()->column_width(24);

  CLI::App& templateCommand = *app.add_subcommand("template", "write the template batch file");
  std::string templateFile = "Varokin.txt";
  templateCommand.add_option("FILE", templateFile, "the file to write (default: Varokin.txt)")->type_name("FILE");

  CLI::App& convertCommand =
      *app.add_subcommand("convert", "print a batch file's parameter sets as a parameter table (CSV)");
  std::string batchFile;
  convertCommand.add_option("BATCHFILE", batchFile, "the fixed-width batch file")->required()->type_name("FILE");

  CLI::App& runCommand =
      *app.add_subcommand("run", "run every parameter set of a batch file or parameter table without a question");
  RunOptions options;
  std::string runSeed, runEngine, runSets;
  AddRunOptions(runCommand, options, runSeed, runEngine, runSets);
  CLI::App& tasksCommand = *app.add_subcommand("tasks", "print the number of tasks (set x replicate) of a run");
  RunOptions tasksOptions;
  std::string tasksSeed, tasksEngine, tasksSets;
  bool tasksMemory = false;
  AddRunOptions(tasksCommand, tasksOptions, tasksSeed, tasksEngine, tasksSets);
  tasksCommand.add_flag("--memory", tasksMemory, "print the megabytes one task needs instead of the number of tasks");
  tasksCommand.footer(kTasksFooter);

  CLI::App& mergeCommand = *app.add_subcommand("merge", "join the part folders of a run's tasks into its result files");
  std::vector<std::string> mergeParts;
  std::string mergeOut;
  mergeCommand.add_option("PART", mergeParts, "part folders written by run --task")->required()->type_name("FOLDER");
  mergeCommand.add_option("--out", mergeOut, "directory for the result files; created if missing")
      ->required()
      ->type_name("DIR");
  mergeCommand.footer(kMergeFooter);

  runCommand.add_flag("--resume", options.resume,
                      "go on with the run whose journal is in --out, after its last complete set (same PARAMS and "
                      "options; the seed is taken from the journal when --seed is not given)");
  runCommand.add_flag("--force", options.force, "overwrite the results of another run in --out");
  bool runReport = false;
  runCommand.add_flag("--report", runReport,
                      "after the run, write DIR/report.html from the tables, as `varokin report DIR` does");

  CLI::App& reportCommand = *app.add_subcommand("report", "write DIR/report.html: the plots of a run to look at");
  std::string reportDir;
  reportCommand.add_option("DIR", reportDir, "the --out folder of a run, holding its tables folder")
      ->required()
      ->type_name("DIR");
  reportCommand.footer(kReportFooter);

  const std::vector<CLI::App*> commands{&templateCommand, &convertCommand, &runCommand,
                                        &tasksCommand,    &mergeCommand,   &reportCommand};
  for (CLI::App* command : commands) command->set_help_flag("-h,--help", "show this text");

  // Without a subcommand the arguments are the console program's options,
  // read one after the other as they always were.
  app.allow_extras();
  app.require_subcommand(0, 1);
  for (CLI::App* command : commands) command->allow_extras(false);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    for (CLI::App* command : commands) {
      if (command->parsed()) out << command->help("varokin");
    }
    return 0;
  } catch (const CLI::ParseError& error) {
    for (CLI::App* command : commands) {
      if (command->parsed()) return UsageError(*command, error, err);
    }
    err << "varokin: " << error.what() << " (see --help)\n";
    return 2;
  }
  const std::vector<std::string> consoleArguments = app.remaining();
  if (std::any_of(commands.begin(), commands.end(), [](const CLI::App* command) { return command->parsed(); })) {
    if (!consoleArguments.empty()) {
      err << "varokin: '" << consoleArguments.front() << "' belongs after the command (see --help)\n";
      return 2;
    }
  }
  if (templateCommand.parsed()) return TemplateCommand(templateFile, out, err);
  if (convertCommand.parsed()) return ConvertCommand(batchFile, out, err);
  if (reportCommand.parsed()) return ReportCommand(reportDir, Making(argc, argv, started), out, err);
  if (mergeCommand.parsed()) return MergeCommand(mergeParts, mergeOut, out, err);
  if (runCommand.parsed() || tasksCommand.parsed()) {
    const bool run = runCommand.parsed();
    RunOptions& o = run ? options : tasksOptions;
    const std::string& seedText = run ? runSeed : tasksSeed;
    const std::string& engineText = run ? runEngine : tasksEngine;
    const std::string& setsText = run ? runSets : tasksSets;
    auto usage = [&err, run](const std::string& problem) {
      err << (run ? "varokin run: " : "varokin tasks: ") << problem << "\n";
      return 2;
    };
    if (!seedText.empty()) {
      o.seed = ParseSeedText(seedText);
      if (!o.seed) return usage("--seed '" + seedText + "' is not a number from 0 to 4294967295");
    }
    if (!engineText.empty()) {
      const auto engine = EngineNamed(engineText);
      if (!engine) return usage("--engine '" + engineText + "' is not fast or reference");
      o.engine = *engine;
    }
    if (!setsText.empty()) {
      std::string problem;
      o.sets = ParseSetList(setsText, problem);
      if (o.sets.empty()) return usage("--sets " + problem);
    }
    if (o.ending.empty()) o.ending = std::filesystem::path(o.params).stem().string();
    if (!run) return TasksCommand(o, tasksMemory, out, err);
    if (runReport && o.noTables) return usage("--report draws from the tables and cannot be combined with --no-tables");
    const int status = RunCommand(o, out, err);
    return runReport ? ReportAfterRun(o.outDir, status, Making(argc, argv, started), out, err) : status;
  }
  return ConsoleOptions(consoleArguments, in, out, err);
}

}  // namespace varokin
