/*
 * Turns the command line into one call of the command it names, or of the interactive console
 * program when it names none, and returns the exit status. RunCommandLine declares the commands
 * with CLI11, whose options write into locals of that function, parses once and then calls the
 * command that was parsed. The run, tasks and slurm submit commands share their run options; some
 * of these stay text during the parse and are converted by CompleteRunOptions before the command
 * starts. Arguments the top-level parser does not know are kept and read in order by
 * ConsoleOptions. A usage problem found here ends with a message on the error stream and status 2,
 * before any command has begun its work.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/near_words.h"
#include "cli/option_values.h"
#include "console/driver.h"
#include "console/template_command.h"
#include "io/shown_text.h"
#include "params/convert_command.h"
#include "params/expand_command.h"
#include "report/report_command.h"
#include "report/report_page.h"
#include "run/journal/resume_command.h"
#include "run/plan/tasks_command.h"
#include "run/run_command.h"
#include "run/slurm/slurm_commands.h"
#include "run/sweep/part_merge.h"

namespace varokin {

namespace {

// What the report page says of how it was made: the command line as given,
// when it started and when the tables were complete (now).
ReportMaking Making(int argc, const char* const* argv, std::chrono::system_clock::time_point started) {
  // Each argument goes through ShellWord on its own, so the boundaries between arguments survive
  // the joining with blanks. The program's own name is the first word and gets no blank before it.
  std::string command;
  for (int i = 0; i < argc; ++i) command += (i == 0 ? "" : " ") + ShellWord(argv[i]);
  // The second time is read at the moment of this call, so the order of calls matters: for a page
  // drawn after a run, Making has to be called once the run has returned, not before it.
  return ReportMaking{command, UtcTimestamp(started), UtcTimestamp(std::chrono::system_clock::now())};
}

// ConsoleOptions prints this text itself, because the console options are read by hand and not
// declared to CLI11. Nothing ties it to the code: a new command has to be added here, in kCommands
// and in RunCommandLine.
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
    "  template [FILE]     write the template batch file (default Varokin.txt);\n"
    "                      with --table a parameter table of the same sets\n"
    "  convert BATCHFILE   print a batch file's parameter sets as a parameter\n"
    "                      table (CSV) on standard output\n"
    "  expand PARAMS       print a sweep table: every row of PARAMS for every\n"
    "                      combination of the --vary values\n"
    "  run PARAMS          run every parameter set of a batch file or parameter\n"
    "                      table without a question, the answers given as options\n"
    "  tasks PARAMS        print the number of tasks (set x replicate) of a run\n"
    "  merge PART...       join the part folders of a run's tasks (run --task)\n"
    "                      into the result files one run writes\n"
    "  report DIR          write DIR/report.html, the plots of a run's tables, to\n"
    "                      look at in a browser\n"
    "  slurm submit PARAMS submit a run's tasks as Slurm job arrays and the merge\n"
    "  slurm status PARTS  the complete, incomplete and missing tasks of a\n"
    "                      submission and the commands that go on with it\n";

// AddRunOptions attaches this text to every command that takes the run options. The tasks and
// slurm submit commands then set a footer of their own, which replaces it, so it is shown by
// `varokin run --help`.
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

// Characters of an argument shown in a message (a path may be long).
constexpr size_t kShownArgument = 256;

// Used for the wording of messages and for suggestions, not for the parse itself; the names have
// to match those given to add_subcommand in RunCommandLine. The order here is the order in which a
// message lists them.
const std::vector<std::string> kCommands = {"template", "convert", "expand", "run",
                                            "tasks",    "merge",   "report", "slurm"};

// "varokin 0.1.0", and what a build without the report's plotting libraries
// cannot do.
std::string VersionLine() {
  // The line carries no line break; the caller adds it.
  std::string line = std::string("varokin ") + VAROKIN_VERSION;
  // MissingPageFile gives the name of what is lacking, or nothing when the page can be written.
  // The same test makes RunCommandLine refuse `run --report` before a set runs.
  if (const std::optional<std::string> missing = MissingPageFile())
    line += " (built without the report: it lacks " + *missing +
            ", so `varokin report` and `run --report` cannot "
            "write one)";
  return line;
}

// "a, b and c".
std::string WordList(const std::vector<std::string>& words) {
  std::string list;
  // The separator is chosen by the place of the word: none before the first, " and " before the
  // last, ", " before the others. For a, b, c the steps give "a", "a, b", "a, b and c"; two words
  // give "a and b", one word stands alone, and an empty list gives an empty text.
  for (size_t k = 0; k < words.size(); ++k) list += (k == 0 ? "" : k + 1 == words.size() ? " and " : ", ") + words[k];
  return list;
}

// A word where a command is due that names none: the commands, and the one
// that was probably meant.
std::string UnknownCommand(const std::string& program, const std::string& word) {
  // A copy is extended, so that the two options can be suggested for a mistyped word while the
  // list of commands at the end of the message still names commands alone.
  std::vector<std::string> known = kCommands;
  known.insert(known.end(), {"--help", "--version"});
  const std::optional<std::string> meant = NearestWord(word, known);
  // The suggestion is left out when NearestWord finds nothing close. The typed word goes through
  // ShownText before it is printed, and the program's name through ShellWord, as it is part of a
  // command the reader may copy.
  return "varokin: unknown command '" + ShownText(word) + "'" + (meant ? " (did you mean " + *meant + "?)" : "") +
         "; the commands are " + WordList(kCommands) + " (see " + ShellWord(program) + " --help)";
}

// The console program's options, each read in turn: --help and --version
// answer at once; a bad or incomplete option ends with status 2, a word
// that is no option names the commands.
int ConsoleOptions(const std::string& program, const std::vector<std::string>& arguments, std::istream& in,
                   std::ostream& out, std::ostream& err) {
  // Stays empty unless --seed is given, and is passed on like that, so that ConsoleProgram can
  // tell "no seed" from a seed of 0.
  std::optional<uint32_t> seed;
  EngineKind engine = EngineKind::fast;
  // The order of the arguments decides the outcome: `--seed 5 --help` prints the help, while an
  // unknown option before --help ends with status 2 before --help is reached. An option given
  // twice keeps its last value.
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Tells whether the argument after this one may be read; without this check a last `--seed`
    // would look past the end of the vector.
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--help") {
      out << kConsoleHelp;
      return 0;
    }
    if (argument == "--version") {
      out << VersionLine() << "\n";
      return 0;
    }
    // The value is tried before it is consumed. If it is absent or does not parse, the condition
    // fails and control falls through to the last message of the loop, which names the option
    // itself as incomplete.
    if (argument == "--seed" && hasValue && ParseSeedText(arguments[i + 1])) {
      // The increment steps over the value, so that the loop does not take it for an argument of
      // its own.
      seed = ParseSeedText(arguments[++i]);
      continue;
    }
    // Follows the same pattern as --seed: the value is looked up first and consumed once it is
    // known to name an engine, which also makes the dereference below valid.
    if (argument == "--engine" && hasValue && EngineNamed(arguments[i + 1])) {
      engine = *EngineNamed(arguments[++i]);
      continue;
    }
    // An empty argument counts as a word, not as an option. A bad value does not get here: for
    // `--seed x` the loop ends at `--seed`, which starts with a dash, and x is not looked at as a
    // word.
    if (argument.empty() || argument[0] != '-') {
      err << UnknownCommand(program, argument) << "\n";
      return 2;
    }
    // Reached by an option that is not known as well as by --seed or --engine whose value is
    // absent or was refused above.
    err << "varokin: unknown or incomplete option '" << argument << "' (see --help)\n";
    return 2;
  }
  // Reached when every argument was understood, which includes the case of no arguments at all.
  return ConsoleProgram(seed, engine, in, out, err);
}

// The arguments a command did not expect, as one problem: the first that
// looks like an option, with the option probably meant, or else the first.
std::string UnexpectedArguments(const CLI::App& command) {
  // These are the words CLI11 could not assign to an option or a positional argument of this
  // command, in the order they were typed.
  const std::vector<std::string> extras = command.remaining();
  std::vector<std::string> options;
  // get_lnames gives long names without their dashes, so these are put back for the comparison
  // with what was typed. Short names such as -h are not among the suggestions.
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) options.push_back("--" + name);
  }
  // An unknown option comes before stray words because it usually explains them: in `run p.csv
  // --sedd 5` the extras are --sedd and 5, and the message is about --sedd.
  for (const std::string& extra : extras) {
    // A lone "-" is treated as a plain word. Anything longer that starts with a dash counts as an
    // option, so a stray -5 is reported as one too.
    if (extra.size() < 2 || extra[0] != '-') continue;
    // Cuts a value joined with "=": `--sedd=5` is compared and shown as --sedd. Without a "=" find
    // returns npos and substr keeps the whole text.
    const std::string name = extra.substr(0, extra.find('='));
    const std::optional<std::string> meant = NearestWord(name, options);
    return "unknown option '" + ShownText(name) + "'" + (meant ? " (did you mean " + *meant + "?)" : "");
  }
  // Reached when no extra looks like an option. The test for an empty list guards front(), which
  // may not be called on an empty vector.
  return extras.empty() ? std::string("an argument was not expected")
                        : "the argument '" + ShownText(extras.front(), kShownArgument) + "' was not expected";
}

// A subcommand's parse error: one line, exit status 2.
int UsageError(const std::string& program, const CLI::App& command, const CLI::ParseError& error, std::ostream& err) {
  // A command of a command ("slurm submit") is named with its parent.
  const CLI::App* parent = command.get_parent();
  // The top-level parser has no parent, so a parent that has one itself must be a command. For
  // `slurm submit` the parent slurm hangs below the top level and the name becomes "slurm submit";
  // for `run` it is just "run".
  const std::string name = parent != nullptr && parent->get_parent() != nullptr
                               ? parent->get_name() + " " + command.get_name()
                               : command.get_name();
  // CLI11's own text is kept for every kind of error but leftover arguments, which are worded here
  // so that they can carry a suggestion.
  std::string problem =
      dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr ? UnexpectedArguments(command) : error.what();
  // A command of commands ("slurm") given a word that names none of them.
  const std::vector<const CLI::App*> commands = command.get_subcommands([](const CLI::App*) { return true; });
  // The filter above accepts every subcommand; without a filter CLI11 would return just the parsed
  // ones, and there would be nothing to suggest. Whatever kind of error was thrown, a leftover
  // word of such a command replaces the text chosen before. `slurm` with no word at all has
  // nothing left over and keeps CLI11's message.
  if (!commands.empty() && !command.remaining().empty()) {
    std::vector<std::string> names;
    names.reserve(commands.size());
    for (const CLI::App* sub : commands) names.push_back(sub->get_name());
    const std::string word = command.remaining().front();
    const std::optional<std::string> meant = NearestWord(word, names);
    problem = "unknown command '" + ShownText(word, kShownArgument) + "'" +
              (meant ? " (did you mean " + *meant + "?)" : "") + "; the commands of " + name + " are " +
              WordList(names);
  }
  err << "varokin " << name << ": " << problem << " (see " << ShellWord(program) << " " << name << " --help)\n";
  return 2;
}

// A validator of a whole number from low to high as typed, with what else
// the text may not be, in plain words.
CLI::Validator WholeNumber(int64_t low, int64_t high, const std::string& what) {
  // The lambda takes copies of the bounds and the text, because the option keeps the validator and
  // calls it during the parse, long after this function has returned. CLI11 takes an empty string
  // as "accepted" and any other text as the error.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        // Digits alone are let through, so a sign, a blank, a decimal point or an exponent is
        // refused. The limit of 12 characters keeps std::stoll from overflowing and throwing.
        const bool digits =
            !text.empty() && text.size() <= 12 && text.find_first_not_of("0123456789") == std::string::npos;
        // Text that is not a number and a number out of range end in the same message. With bounds
        // 0 and 4096, "4096" is accepted, "4097" passes the digit test but not the range, and
        // "4e3" fails at the digits; "007" is accepted as 7.
        if (digits) {
          const int64_t value = std::stoll(text);
          if (value >= low && value <= high) return {};
        }
        return "'" + ShownText(text) + "' is not " + what;
      },
      "", "whole number");
}

// The replicates of a sweep.
void AddReplicatesOption(CLI::App& run, RunOptions& o) {
  // The value is written into the field bound here; when the option is not given, the field keeps
  // the value RunOptions starts with.
  run.add_option("--replicates", o.replicates,
                 "run every set R times (1 to 1000000), each replicate in its own stream (default: 1)")
      ->type_name("R")
      ->check(WholeNumber(1, 1000000, "a number of replicates from 1 to 1000000"));
}

// How a sweep's tasks are run here: how many at once and which alone;
// a submission leaves both to its job scripts.
void AddTaskOptions(CLI::App& run, RunOptions& o, std::string& taskText) {
  // Called for run and tasks but not for slurm submit, so both options are unknown to a
  // submission. CompleteRunOptions allows for that when it asks which options were given.
  run.add_option("--jobs", o.jobs,
                 "run N tasks at once (0 to 4096), each in a process of its own; 0: one per core (default: 1)")
      ->type_name("N")
      ->check(WholeNumber(0, 4096, "a number of tasks at once from 0 (one per core) to 4096"));
  // The value stays text here: it can mean one task or a range, and these go to different fields
  // of RunOptions. The validator below just tests it; CompleteRunOptions parses it again and
  // stores the result.
  run.add_option("--task", taskText,
                 "run task I alone (numbered from 1, set-major) into --out as a part folder for varokin merge; "
                 "A-B: tasks A to B, --jobs at once (default: one per CPU given), each into --out/task-I")
      ->type_name("I|A-B")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // The parsed value is used as a yes or no and then dropped; an empty string tells
            // CLI11 that the text is accepted.
            return ParseTaskText(text) ? ""
                                       : "'" + ShownText(text) +
                                             "' is not a task number or a range of them (the tasks are numbered "
                                             "from 1: 5, or 3-10)";
          },
          "", "task"));
}

// In the example of this text every row of PARAMS becomes 2 x 5 = 10 rows: two values of Disp, and
// for each of them five values of SpecRate. Going from 1e-4 to 1e-2 in five values takes four
// equal factors of about 3.16.
constexpr const char* kExpandFooter =
    "Prints on standard output a parameter table (CSV) that holds, for every\n"
    "row of PARAMS in turn, one row for every combination of the values of the\n"
    "--vary options (the first --vary varies slowest), e.g.\n"
    "  varokin expand params.csv --vary Disp=0.5,1 --vary SpecRate=1e-4:1e-2:log:5 > sweep.csv\n"
    "Values are a list (0.5,1) or a range FROM:TO:lin|log:COUNT of COUNT values\n"
    "spaced evenly (lin) or by equal factors (log) from FROM to TO. Each row's\n"
    "label is the row's own label (or its row number) followed by the values it\n"
    "was given, e.g. \"wet Disp=0.5 SpecRate=0.0001\". A column that does not\n"
    "exist and a value the column does not allow are refused with the messages\n"
    "of the table reader (exit status 2).\n";

// Has to be set after AddRunOptions, which gives the tasks command the footer of run first.
constexpr const char* kTasksFooter =
    "Takes PARAMS and the options of varokin run (those of the run whose tasks\n"
    "are counted) and prints the number of its tasks on standard output: the\n"
    "chosen sets times --replicates. Standard error says how much memory a task\n"
    "needs at most; --memory prints that, in megabytes, instead of the number\n"
    "(for a cluster job's memory request), --list every task with its set,\n"
    "replicate and memory as a CSV table. The memory of a task is its set's\n"
    "arrays for the community it places (its species assigned as the set\n"
    "assigns them), the program and the parameter table's sets; measured peaks\n"
    "lie between two thirds of it and all of it (bench/task_memory.sh).\n";

constexpr const char* kMergeFooter =
    "Each PART is a folder written by varokin run ... --task I --out PART (or\n"
    "--task A-B --out PARTS: PARTS/task-I). The parts must be of one run (the\n"
    "same parameter file, seed, program version, replicates and options) and\n"
    "hold every task of it once, each where the run's numbering puts it, every\n"
    "file as its part.json names it (size and SHA-256 checksum) and with the\n"
    "same headings; merge checks all of this before it writes anything, then\n"
    "writes into DIR the result files and tables that one run of all the tasks\n"
    "writes, byte for byte, and prints their names. A DIR that holds files is\n"
    "not written without --force. Exit status: 0 merged; 1 a file could not be\n"
    "written (DIR is left as it was); 2 the parts are not the whole of one run\n"
    "or not what their part.json says, or DIR may not be written (one line\n"
    "names every fault: the incomplete and missing tasks, what differs between\n"
    "two parts, a file that changed).\n";

// CLI11 keeps references to the fields and strings passed in and writes to them during the parse,
// so they must stay alive and in place until it is over. Each command therefore passes objects of
// its own. Seed, engine and sets are taken as plain text and are not checked here;
// CompleteRunOptions turns them into values and words their problems.
void AddRunOptions(CLI::App& run, RunOptions& o, std::string& seedText, std::string& engineText,
                   std::string& setsText) {
  run.add_option("PARAMS", o.params,
                 "batch file or parameter table (CSV with commas, semicolons or tabs, as its header line shows), told "
                 "apart by content")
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
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // Exactly one of the three letters is accepted, in lower case; an empty text is
            // refused like any other.
            return text == "g" || text == "m" || text == "o" ? "" : "'" + ShownText(text) + "' is not g, m or o";
          },
          "", "source"));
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
  // The replicates belong to the options that run, tasks and slurm submit share, unlike --jobs and
  // --task, since they change how many tasks there are and not just how these are carried out.
  AddReplicatesOption(run, o);
  run.footer(kRunFooter);
}

// Shown by the help of both submit and status, so each of them explains the other half of the work
// as well.
constexpr const char* kSlurmFooter =
    "submit: every task of the run that PARAMS and the run options describe\n"
    "(--seed is needed) as Slurm job arrays, K tasks to an array element\n"
    "(--tasks-per-job K; default: as few as fit the whole sweep into one array\n"
    "of the cluster's MaxArraySize), tasks whose memory differs a lot in arrays\n"
    "of their own, each asking for what its tasks need (varokin tasks --list);\n"
    "then the merge job, which starts once every array has succeeded and joins\n"
    "the parts into --out. The job scripts are copied into PARTS/jobs, logs go\n"
    "to PARTS/logs, the jobs are named after PARAMS, and an element stopped at\n"
    "its time limit (SIGTERM 60 s before it) requeues itself and goes on, its\n"
    "complete parts kept. --sbatch \"--time=2:00:00 --account=lab\" adds options\n"
    "(separated by blanks) to every sbatch; --dry-run prints the commands\n"
    "instead. Standard output: the job IDs ('array ID', 'merge ID').\n"
    "\n"
    "status PARTS: the complete, incomplete and missing tasks as --array=\n"
    "lists, and the commands that run the others again and release the merge\n"
    "job (exit status 0 when every task is complete, 1 when not).\n";

// The texts of a run's options that are checked once parsed.
struct RunTexts {
  // An empty string here does not tell whether its option was given, as a value may itself be
  // empty; CompleteRunOptions asks the parser for that. The string task stays unused for a
  // submission.
  std::string seed, engine, sets, task;
};

// The run options completed from their texts; the problem in words.
std::optional<std::string> CompleteRunOptions(RunOptions& o, const RunTexts& texts, const CLI::App& command) {
  // An option given is checked as given, also when its value is empty; a
  // command without the option (a submission has no --task) never gives it.
  const auto given = [&command](const char* name) {
    // The variant that does not throw returns a null pointer for a name the command has not
    // declared, so --task and --jobs count as not given for slurm submit.
    const CLI::Option* option = command.get_option_no_throw(name);
    return option != nullptr && option->count() > 0;
  };
  // The texts are checked in a fixed order and the first problem ends the function. The options
  // may then be filled in part, so the caller has to stop when it gets a problem; nothing returned
  // means they are complete.
  if (given("--seed")) {
    o.seed = ParseSeedText(texts.seed);
    if (!o.seed) return "--seed '" + ShownText(texts.seed) + "' is not a number from 0 to 4294967295";
  }
  if (given("--engine")) {
    const auto engine = EngineNamed(texts.engine);
    if (!engine) return "--engine '" + ShownText(texts.engine) + "' is not fast or reference";
    o.engine = *engine;
  }
  if (given("--sets")) {
    std::string problem;
    // An empty list is the sign of failure here, and the reason is then in `problem`. Testing it
    // inside this branch matters: without --sets the list is not judged at all.
    o.sets = ParseSetList(texts.sets, problem);
    if (o.sets.empty()) return "--sets " + problem;
  }
  if (given("--task")) {
    const std::optional<TaskChoice> task = ParseTaskText(texts.task);  // checked as parsed
    // The option's validator has already refused such a text during the parse; this test keeps the
    // dereferences below valid on their own.
    if (!task) return "--task '" + ShownText(texts.task) + "' is not a task number or a range of them";
    // One task and a range go to different fields: with the examples the option's message gives,
    // 3-10 sets taskRange to 3 and 10, while 5 sets task to 5 and leaves jobs alone.
    if (task->range) {
      o.taskRange = std::pair{task->first, task->last};
      // A range runs on the CPUs given, unless --jobs says otherwise.
      if (!given("--jobs")) o.jobs = 0;
    } else {
      o.task = task->first;
    }
  }
  // The stem drops the folder and the last extension: sweeps/params.csv gives "params", and
  // wet.v2.csv gives "wet.v2". The test is for an empty text, so an --ending given as empty gets
  // the stem too.
  if (o.ending.empty()) o.ending = std::filesystem::path(o.params).stem().string();
  return std::nullopt;
}

// The folders of the parts in a folder: its task-I folders, by task number.
std::vector<std::string> PartFoldersIn(const std::string& folder) {
  // The number is kept beside the path, and first in the pair, so that the sort below goes by
  // number.
  std::vector<std::pair<long, std::string>> found;
  std::error_code error;
  // With the error_code a folder that is absent or cannot be opened gives an empty iteration
  // instead of an exception, and so an empty list of parts.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // "task-" is 5 characters long: a name of just that length has no number, and 14 characters
    // leave room for at most 9 digits. The largest, 999999999, fits even a 32-bit long, so
    // std::stol below cannot overflow. Files and names with anything but digits after the dash are
    // passed over.
    if (!entry.is_directory() || name.rfind("task-", 0) != 0 || name.size() == 5 || name.size() > 14 ||
        name.find_first_not_of("0123456789", 5) != std::string::npos)
      continue;
    found.emplace_back(std::stol(name.substr(5)), entry.path().string());
  }
  // A directory is listed in no particular order, and sorting by name would put task-10 before
  // task-2. Pairs compare by number first; two names with the same number, such as task-7 and
  // task-007, both stay and are ordered by path.
  std::sort(found.begin(), found.end());
  std::vector<std::string> folders;
  folders.reserve(found.size());
  for (const auto& [task, path] : found) folders.push_back(path);
  return folders;
}

}  // namespace

// Returns the exit status of the process. The locals below are bound to the options by reference,
// so the parser and everything it fills live side by side until the chosen command has returned.
int RunCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  // Taken before anything else, so that the time span on a report page covers the whole command
  // and not just the part after the parse.
  const std::chrono::system_clock::time_point started = std::chrono::system_clock::now();
  // The standard allows argc to be 0 and the name to be empty, hence the three tests before it is
  // used. The name is needed later for the commands suggested in messages.
  const std::string program = argc > 0 && argv[0] != nullptr && argv[0][0] != '\0' ? argv[0] : "varokin";
  CLI::App app("Neutral metacommunity simulator", "varokin");
  // Called without a name, this removes CLI11's own --help from the top level. `varokin --help` is
  // then left over from the parse and reaches ConsoleOptions, which answers it in its turn among
  // the other options.
  app.set_help_flag();
  app.get_formatter()->column_width(24);

  CLI::App& templateCommand = *app.add_subcommand("template", "write the template batch file");
  // Stays empty when no file is named. The default depends on --table, which may come after it on
  // the line, so it is chosen after the parse.
  std::string templateFile;
  bool templateTable = false;
  templateCommand
      .add_option("FILE", templateFile, "the file to write (default: Varokin.txt, with --table Varokin.csv)")
      ->type_name("FILE");
  templateCommand.add_flag("--table", templateTable,
                           "write the template's five sets as a parameter table that runs as it is, each set "
                           "labelled with what it shows");

  CLI::App& convertCommand =
      *app.add_subcommand("convert", "print a batch file's parameter sets as a parameter table (CSV)");
  std::string batchFile;
  convertCommand.add_option("BATCHFILE", batchFile, "the fixed-width batch file")->required()->type_name("FILE");

  CLI::App& expandCommand = *app.add_subcommand(
      "expand", "print a sweep table: every row of a parameter file for every combination of varied values");
  std::string expandParams;
  std::vector<std::string> expandVary;
  expandCommand.add_option("PARAMS", expandParams, "the parameter table (or batch file) whose rows are varied")
      ->required()
      ->type_name("FILE");
  // TakeAll keeps the values of every --vary in the order typed, and that order carries meaning:
  // the first column given varies slowest in the printed table.
  expandCommand
      .add_option("--vary", expandVary,
                  "a column and its values: COLUMN=V1,V2,... or COLUMN=FROM:TO:lin|log:COUNT (repeat for more "
                  "columns)")
      ->required()
      ->type_name("COLUMN=VALUES")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  expandCommand.footer(kExpandFooter);

  CLI::App& runCommand =
      *app.add_subcommand("run", "run every parameter set of a batch file or parameter table without a question");
  RunOptions options;
  options.program = program;
  RunTexts runTexts;
  AddRunOptions(runCommand, options, runTexts.seed, runTexts.engine, runTexts.sets);
  AddTaskOptions(runCommand, options, runTexts.task);
  // Takes the same options as run, task options included, but fills its own RunOptions and
  // RunTexts: two commands bound to one object would share whatever is set there.
  CLI::App& tasksCommand = *app.add_subcommand("tasks", "print the number of tasks (set x replicate) of a run");
  RunOptions tasksOptions;
  tasksOptions.program = program;
  RunTexts tasksTexts;
  bool tasksMemory = false;
  AddRunOptions(tasksCommand, tasksOptions, tasksTexts.seed, tasksTexts.engine, tasksTexts.sets);
  AddTaskOptions(tasksCommand, tasksOptions, tasksTexts.task);
  tasksCommand.add_flag("--memory", tasksMemory,
                        "print the megabytes the task that needs the most needs instead of the number of tasks");
  bool tasksList = false;
  tasksCommand.add_flag("--list", tasksList, "print every task (task,set,replicate,memory_mb) as a CSV table");
  // Replaces the footer that AddRunOptions attached; set before that call, it would be lost.
  tasksCommand.footer(kTasksFooter);

  CLI::App& mergeCommand = *app.add_subcommand("merge", "join the part folders of a run's tasks into its result files");
  std::vector<std::string> mergeParts;
  std::string mergeOut;
  // Not marked as required, because --parts can stand in its place. That exactly one of the two is
  // given is checked after the parse.
  mergeCommand.add_option("PART", mergeParts, "part folders written by run --task")->type_name("FOLDER");
  std::string mergeFolder;
  mergeCommand.add_option("--parts", mergeFolder, "every part folder DIR/task-I in DIR (instead of PART...)")
      ->type_name("DIR");
  mergeCommand.add_option("--out", mergeOut, "directory for the result files; created if missing")
      ->required()
      ->type_name("DIR");
  bool mergeForce = false;
  mergeCommand.add_flag("--force", mergeForce, "write into a --out that holds files already, overwriting them");
  mergeCommand.footer(kMergeFooter);

  // This option and the next two are declared for run alone, since they concern the result folder
  // being written; tasks and slurm submit do not accept them.
  runCommand.add_flag("--resume", options.resume,
                      "go on with the run whose journal is in --out, after its last complete set (same PARAMS and "
                      "options; the seed is taken from the journal when --seed is not given)");
  runCommand.add_flag("--force", options.force, "overwrite the results of another run in --out");
  runCommand.add_flag("--report", options.report,
                      "after the run, write DIR/report.html from the tables, as `varokin report DIR` does");

  CLI::App& reportCommand = *app.add_subcommand("report", "write DIR/report.html: the plots of a run to look at");
  std::string reportDir;
  reportCommand.add_option("DIR", reportDir, "the --out folder of a run (or its tables folder)")
      ->required()
      ->type_name("DIR");
  reportCommand.footer(kReportFooter);

  CLI::App& slurmCommand = *app.add_subcommand("slurm", "a sweep on a Slurm cluster: submit it, or see how it stands");
  // Exactly one of submit and status has to follow, so a bare `varokin slurm` is a parse error.
  slurmCommand.require_subcommand(1, 1);
  CLI::App& submitCommand =
      *slurmCommand.add_subcommand("submit", "submit every task of a run as job arrays, and the merge job after them");
  SubmitOptions submit;
  submit.run.program = program;
  RunTexts submitTexts;
  std::string submitSbatch;
  // AddTaskOptions is left out on purpose of the command: the job scripts decide which tasks run
  // where, so --jobs and --task are refused here as unknown.
  AddRunOptions(submitCommand, submit.run, submitTexts.seed, submitTexts.engine, submitTexts.sets);
  submitCommand.add_option("--parts", submit.parts, "the folder of the tasks' parts (DIR/task-I), logs and jobs")
      ->required()
      ->type_name("DIR");
  // The function runs when the option is given and not otherwise, so perElement keeps its initial
  // state for a submission that leaves the number to the program. It holds a reference to
  // `submit`, which outlives the parse.
  submitCommand
      .add_option_function<int32_t>(
          "--tasks-per-job", [&submit](const int32_t& k) { submit.perElement = k; },
          "tasks one array element runs (default: as few as fit the sweep into one array)")
      ->type_name("K");
  // One text for several options; it is split into words after the parse.
  submitCommand.add_option("--sbatch", submitSbatch, "options for every sbatch, separated by blanks")
      ->type_name("TEXT");
  submitCommand.add_flag("--dry-run", submit.dryRun, "print the commands instead of submitting");
  submitCommand.footer(kSlurmFooter);
  CLI::App& statusCommand =
      *slurmCommand.add_subcommand("status", "the complete, incomplete and missing tasks of a submission");
  std::string statusParts;
  statusCommand.add_option("PARTS", statusParts, "the --parts folder of varokin slurm submit")
      ->required()
      ->type_name("DIR");
  statusCommand.footer(kSlurmFooter);

  // The order matters: submit and status stand before slurm. After `slurm submit` both slurm and
  // submit count as parsed, and the loops below stop at the first parsed command, so help and
  // errors are about submit. With slurm first they would describe the parent.
  const std::vector<CLI::App*> commands{&templateCommand, &convertCommand, &expandCommand, &runCommand,
                                        &tasksCommand,    &mergeCommand,   &reportCommand, &submitCommand,
                                        &statusCommand,   &slurmCommand};
  // The top level has had its help flag removed, so every command gets one here, the two below
  // slurm included.
  for (CLI::App* command : commands) command->set_help_flag("-h,--help", "show this text");

  // Without a subcommand the arguments are the console program's options,
  // read one after the other as they always were.
  app.allow_extras();
  // None is allowed because the console program is started without a command. With a limit of one,
  // a later word that happens to be a command's name does not start a second command.
  app.require_subcommand(0, 1);
  // The leniency of the top level must not reach the commands: there a leftover argument has to be
  // an error, otherwise a mistyped option would be dropped in silence and the run would go on
  // without it.
  for (CLI::App* command : commands) command->allow_extras(false);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a kind of ParseError, so its handler has to come first; after the
    // general one it would be reported as an error with status 2.
    for (CLI::App* command : commands) {
      if (command->parsed()) {
        // help() puts this text before the command's own name in the usage line, so a command
        // below slurm needs the longer prefix to read as "varokin slurm submit".
        out << command->help(command->get_parent() == &slurmCommand ? "varokin slurm" : "varokin");
        break;
      }
    }
    return 0;
  } catch (const CLI::ParseError& error) {
    // An error belongs to the first command in the list that was reached; the general message
    // below is left for errors raised before any command.
    for (CLI::App* command : commands) {
      if (command->parsed()) return UsageError(program, *command, error, err);
    }
    err << "varokin: " << error.what() << " (see --help)\n";
    return 2;
  }
  // Without the recursive flag this holds what the top level itself could not place, not the
  // arguments of a command.
  const std::vector<std::string> consoleArguments = app.remaining();
  if (std::any_of(commands.begin(), commands.end(), [](const CLI::App* command) { return command->parsed(); })) {
    // In `varokin --seed 5 run p.csv` the option is left at the top level, where run would not see
    // it. Refusing it, with the first such argument named, keeps the run from starting without the
    // seed that was asked for.
    if (!consoleArguments.empty()) {
      err << "varokin: '" << ShownText(consoleArguments.front(), kShownArgument)
          << "' belongs after the command (see --help)\n";
      return 2;
    }
  }
  // At most one command at this level was parsed, so the order of the tests from here on does not
  // decide between them.
  if (templateCommand.parsed()) {
    if (templateTable) return TemplateTableCommand(templateFile.empty() ? "Varokin.csv" : templateFile, out, err);
    return TemplateCommand(templateFile.empty() ? "Varokin.txt" : templateFile, out, err);
  }
  if (convertCommand.parsed()) return ConvertCommand(batchFile, out, err);
  if (expandCommand.parsed()) return ExpandCommand(expandParams, expandVary, out, err);
  if (reportCommand.parsed()) return ReportCommand(reportDir, Making(argc, argv, started), out, err);
  if (mergeCommand.parsed()) {
    // True in both wrong cases: neither form given (both empty) and both given (neither empty). A
    // --parts with an empty text counts as not given.
    if (mergeParts.empty() == mergeFolder.empty()) {
      err << "varokin merge: name the part folders (PART...) or the folder that holds them (--parts DIR), one of "
             "the two\n";
      return 2;
    }
    // Either form ends as a list of folders: the typed ones in the order given, those found under
    // --parts in the order of their task numbers.
    return MergeCommand(mergeFolder.empty() ? mergeParts : PartFoldersIn(mergeFolder), mergeOut, mergeForce, out, err);
  }
  if (statusCommand.parsed()) return SlurmStatusCommand(statusParts, out, err);
  if (submitCommand.parsed()) {
    // The texts are completed before anything is submitted, so a bad seed or set list ends here
    // with status 2.
    if (const std::optional<std::string> problem = CompleteRunOptions(submit.run, submitTexts, submitCommand)) {
      err << "varokin slurm submit: " << *problem << "\n";
      return 2;
    }
    // Splits at blanks and other white space: "--time=2:00:00 --account=lab" gives two options,
    // and an empty text gives none. Quotes inside the text are ordinary characters, so an option
    // with a blank in its value cannot be passed this way.
    std::istringstream words(submitSbatch);
    for (std::string word; words >> word;) submit.sbatch.push_back(word);
    return SlurmSubmitCommand(submit, out, err);
  }
  // Both commands go through the same completion of their options, which keeps the count printed
  // by tasks in line with what run would accept; they part at `if (!run)`.
  if (runCommand.parsed() || tasksCommand.parsed()) {
    const bool run = runCommand.parsed();
    CLI::App& command = run ? runCommand : tasksCommand;
    RunOptions& o = run ? options : tasksOptions;
    // Returns the status as well as printing the line, so that each check can end the function in
    // one statement.
    auto usage = [&err, run](const std::string& problem) {
      err << (run ? "varokin run: " : "varokin tasks: ") << problem << "\n";
      return 2;
    };
    if (const std::optional<std::string> problem = CompleteRunOptions(o, run ? runTexts : tasksTexts, command))
      return usage(*problem);
    if (!run) {
      // Checked here because the choice below can name just one output; it would otherwise let
      // --list win without a word.
      if (tasksMemory && tasksList) return usage("--memory and --list print different things: give only one of them");
      return TasksCommand(o,
                          tasksList     ? TasksOutput::list
                          : tasksMemory ? TasksOutput::memory
                                        : TasksOutput::count,
                          out, err);
    }
    // This check and the next stand before RunCommand, so that a request for a page that cannot be
    // drawn ends at once and not after a run that may take hours.
    if (o.report && o.noTables) return usage("--report draws from the tables and cannot be combined with --no-tables");
    // The lookup is done for every run, but its result matters just with --report; a build without
    // the page's files still runs sets as usual.
    if (const std::optional<std::string> missing = MissingPageFile(); o.report && missing)
      return usage("--report: this varokin was built without the report's " + *missing +
                   " (run `bash scripts/setup.sh report`, then configure and build again), so no set was run");
    const int status = RunCommand(o, out, err);
    // The page is attempted whatever the status of the run, which is handed on so that
    // ReportAfterRun can take it into account. Making is called here, after RunCommand has
    // returned, so the second time on the page is that of the end of the run.
    return o.report ? ReportAfterRun(o.outDir, status, Making(argc, argv, started), out, err) : status;
  }
  // Reached when no command was parsed: all the arguments are then in consoleArguments, a mistyped
  // command among them, which ConsoleOptions answers with a suggestion.
  return ConsoleOptions(program, consoleArguments, in, out, err);
}

}  // namespace varokin
