// quorvane-cli: batch commands on quote files, without a window.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/language.h"
#include "core/version.h"

namespace {

using namespace qv::cli;

// The exit codes as --help lists them; the manual page quorvane-cli(1) says the same.
std::string exitStatus(const qv::Language& words, bool withUnplaced) {
  std::string text = words.translate("CliHelp", "Exit status:") + "\n";
  text += "  0  " + words.translate("CliHelp", "the command did its work") + "\n";
  text += "  1  " +
          words.translate("CliHelp",
                          "an error: a file that cannot be read or written, a refused job, a wrong command line") +
          "\n";
  if (withUnplaced)
    text += "  3  " + words.translate("CliHelp", "optimize: some pieces could not be placed (it says which and why)") +
            "\n";
  return text + "\n" +
         words.translate("CliHelp", "See the manual page quorvane-cli(1) for the files each command reads and writes.");
}

// The help of the command being parsed (of the program before a command is named), without the blank
// lines after it.
std::string helpText(const CLI::App& app) {
  std::string text = app.help();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string versionText() { return std::string("quorvane-cli ") + qv::kProgramVersion; }

// The command line of every command: its options and --help and --version, described in `words`.
struct CommandLine {
  // Declared before app because members are initialized in this order and app's description is
  // translated through it. It is a reference, so the Language must outlive this object.
  const qv::Language& words;
  CLI::App app;
  std::string languageOption;  // --language, which chosenCommandLanguage has read before
  CLI::App* show = nullptr;
  CLI::App* optimize = nullptr;
  CLI::App* print = nullptr;
  CLI::App* importCommand = nullptr;
  CLI::App* exportCommand = nullptr;
  // parse() writes the typed values into these structures through references that add_option and
  // add_flag keep, so they have to stay at the same address from the constructor until the command
  // has run.
  ShowOptions showOptions;
  OptimizeOptions optimizeOptions;
  PrintOptions printOptions;
  ImportOptions importOptions;
  ExportOptions exportOptions;

  explicit CommandLine(const qv::Language& chosenWords)
      : words(chosenWords),
        app(words.translate("CliHelp",
                            "Batch commands on quote files (*.kpz): show a job, optimize it, print it to a PDF."),
            "quorvane-cli") {
    // The help's own words.
    const auto formatter = app.get_formatter();
    // Commands added later share this formatter, so the labels set here also serve their help.
    formatter->label("Usage", words.translate("CliHelp", "Usage"));
    formatter->label("OPTIONS", words.translate("CliHelp", "OPTIONS"));
    formatter->label("SUBCOMMAND", words.translate("CliHelp", "SUBCOMMAND"));
    formatter->label("SUBCOMMANDS", words.translate("CliHelp", "SUBCOMMANDS"));
    formatter->label("Positionals", words.translate("CliHelp", "Positionals"));
    formatter->label("REQUIRED", words.translate("CliHelp", "REQUIRED"));
    // Defaults reach only options added after this line, and a command takes them over when it is
    // created, as it does the fallthrough setting below; so both have to stay ahead of the first
    // command().
    app.option_defaults()->group(words.translate("CliHelp", "Options"));
    // --language may also follow the command.
    app.fallthrough();

    app.set_version_flag("--version", versionText(), words.translate("CliHelp", "Print the version and exit"));
    app.set_help_flag("-h,--help", words.translate("CliHelp", "Print this help and exit"));
    // Declared so that parse() accepts the option, checks its value and lists it in the help. The
    // language itself is settled by then, as these very texts are already translated; a value
    // other than the two codes is a parse error.
    app.add_option("--language", languageOption,
                   words.translate("CliHelp",
                                   "The language of the messages, the help and the printed pages: en (English) or "
                                   "es (Spanish) (default: the desktop program's setting, else the system's)"))
        ->type_name("LANG")
        ->check(CLI::IsMember({std::string(qv::kEnglish), std::string(qv::kSpanish)}));
    app.footer(exitStatus(words, true));
    app.require_subcommand(1);

    const std::string quoteFile = words.translate("CliHelp", "The quote file");
    show = command("show", words.translate("CliHelp", "Print a job, its totals and its layouts"), false);
    show->add_option("JOB.kpz", showOptions.jobFile, quoteFile)->required()->type_name("");

    optimize =
        command("optimize", words.translate("CliHelp", "Optimize a job on its own sheet and save the layouts"), true);
    optimize->add_option("JOB.kpz", optimizeOptions.jobFile, quoteFile)->required()->type_name("");
    // Kept as text here: runOptimize turns it into a number and checks the range, so "--target
    // 150" gets through the parser and is refused there, before the job is read.
    optimize
        ->add_option("--target", optimizeOptions.target,
                     words.translate("CliHelp",
                                     "The target yield in per cent, 1 to 100 (default: the desktop program's setting, "
                                     "else 99)"))
        ->type_name("PERCENT");
    optimize->add_flag(
        "--fewest-sheets", optimizeOptions.fewestSheets,
        words.translate("CliHelp", "Plan the whole job for the fewest sheets, and print the proven bound"));
    optimize
        ->add_option(
            "--time-limit", optimizeOptions.timeLimit,
            words.translate("CliHelp",
                            "Seconds for the fewest-sheets plan (default: the desktop program's setting, else 10)"))
        ->type_name("SECONDS");
    // The parser accepts this flag and --standard-sheets without --fewest-sheets; runOptimize
    // refuses that combination before it touches the job's files.
    optimize->add_flag("--remainders", optimizeOptions.remainders,
                       words.translate("CliHelp",
                                       "With --fewest-sheets: plan over the stock, cutting the available remainders of "
                                       "the job's material and type in the job folder's residuo.db (each at most once) "
                                       "before new sheets"));
    optimize->add_flag("--standard-sheets", optimizeOptions.standardSheets,
                       words.translate("CliHelp",
                                       "With --fewest-sheets: plan over the stock, buying also the standard sheets of "
                                       "MoreUsed.db of the job's material and type, full and half, beside the job's "
                                       "sheet"));
    // The size is checked by checkOffcutOption before the run and used by storeRunOffcuts after
    // it, so a mistyped size costs no optimization time.
    optimize
        ->add_option("--store-offcuts", optimizeOptions.storeOffcuts,
                     words.translate("CliHelp",
                                     "Store the largest offcut of each sheet of at least LENGTHxWIDTH mm in the "
                                     "remainder store"))
        ->type_name("LxW");
    // An absent option and 0 differ: without the option the settings file's number is taken, while
    // an explicit 0 overrides it with one thread per processor core.
    optimize
        ->add_option("--threads", optimizeOptions.threads,
                     words.translate("CliHelp",
                                     "Threads for the search of each sheet, 0 to 256, 0 = one per processor core "
                                     "(default: the desktop program's setting, else 0); the layouts are the same with "
                                     "any number"))
        ->type_name("N");

    print = command("print", words.translate("CliHelp", "Write the layouts (and the piece list, the labels) to a PDF"),
                    false);
    print->add_option("JOB.kpz", printOptions.jobFile, quoteFile)->required()->type_name("");
    print->add_option("--pdf", printOptions.pdfFile, words.translate("CliHelp", "The PDF file to write"))
        ->type_name("OUT.pdf")
        ->required();
    print->add_flag("--pieces", printOptions.pieces, words.translate("CliHelp", "Add the piece list"));
    print->add_flag("--labels", printOptions.labels, words.translate("CliHelp", "Add the labels"));
    print->add_flag("--cuts", printOptions.cuts,
                    words.translate("CliHelp", "Add each layout's cut list after its page"));

    importCommand =
        command("import", words.translate("CliHelp", "Replace a job's piece list with the rows of a CSV file"), false);
    importCommand->add_option("JOB.kpz", importOptions.jobFile, quoteFile)->required()->type_name("");
    importCommand->add_option("PIECES.csv", importOptions.csvFile, words.translate("CliHelp", "The piece list"))
        ->required()
        ->type_name("");

    exportCommand =
        command("export", words.translate("CliHelp", "Write a job's piece list, cut lists or drawings"), false);
    exportCommand->add_option("JOB.kpz", exportOptions.jobFile, quoteFile)->required()->type_name("");
    exportCommand
        ->add_option("--pieces", exportOptions.piecesFile, words.translate("CliHelp", "Write the piece list as CSV"))
        ->type_name("PIECES.csv");
    exportCommand
        ->add_option("--cuts", exportOptions.cutsFile,
                     words.translate("CliHelp", "Write the cut list of every layout as CSV"))
        ->type_name("CUTS.csv");
    exportCommand
        ->add_option("--svg", exportOptions.svgFolder,
                     words.translate("CliHelp", "Write one SVG drawing per layout into DIR"))
        ->type_name("DIR");
    exportCommand->require_option(1, 0);
  }

  bool isCommand(const std::string& word) const {
    // main asks this before parsing, so a command added in the constructor must be named here too,
    // or its name is refused as unknown.
    return word == "show" || word == "optimize" || word == "print" || word == "import" || word == "export";
  }

  // Adds one command with what all of them share: translated headings, a version flag and a list
  // of exit codes. The app owns the returned pointer, which stays valid as long as this object.
  CLI::App* command(const char* name, const std::string& description, bool mayLeavePiecesUnplaced) {
    CLI::App* c = app.add_subcommand(name, description);
    c->group(words.translate("CliHelp", "Subcommands"));
    // The help flag it takes over from the program is made before its options' group is.
    if (CLI::Option* help = c->get_help_ptr()) help->group(words.translate("CliHelp", "Options"));
    // CLI11 passes the help flag on to a new command but not the version flag, so each one gets
    // its own.
    c->set_version_flag("--version", versionText(), words.translate("CliHelp", "Print the version and exit"));
    c->footer(exitStatus(words, mayLeavePiecesUnplaced));
    return c;
  }
};

// --language and its value at the start of the command line, before the command: how many words.
std::size_t languageWords(const std::vector<std::string>& args) {
  // "--language=es show" gives 1 and "--language es show" gives 2. A lone "--language" gives 1,
  // all there is, so that main finds no command and prints the help.
  if (!args.empty() && args[0].starts_with("--language=")) return 1;
  if (!args.empty() && args[0] == "--language") return args.size() > 1 ? 2 : 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Chosen from the raw words ahead of the parser, because the option texts are translated while
  // CommandLine is built. It is declared before line so that it is destroyed after it.
  const std::unique_ptr<qv::Language> language = commandLanguage(chosenCommandLanguage(args));
  const qv::Language& words = *language;
  CommandLine line(words);
  // The first word (after --language) is a command, or an option of the program.
  const std::size_t skipped = languageWords(args);
  // No word is left, as with no arguments or "--language es" alone: the help goes to stderr with
  // the error code, while help that was asked for goes to stdout with kExitOk.
  if (skipped >= args.size()) {
    std::fprintf(stderr, "%s\n", helpText(line.app).c_str());
    return kExitError;
  }
  const std::string& first = args[skipped];
  // Caught before parse() so that the message names the word in the program's own wording; an
  // empty first argument also ends here.
  if (!first.starts_with('-') && !line.isCommand(first)) {
    std::fprintf(
        stderr, "%s\n",
        qv::format(words.translate("Cli", "quorvane-cli: unknown command \"%s\" (see quorvane-cli --help)").c_str(),
                   first.c_str())
            .c_str());
    return kExitError;
  }
  // Only the program's own options may stand before the command, so "--target 95 optimize JOB.kpz"
  // is refused here although optimize has --target.
  if (first.starts_with('-') && first != "-h" && first != "--help" && first != "--version") {
    std::fprintf(
        stderr, "%s\n",
        qv::format(words.translate("Cli", "quorvane-cli: unknown option \"%s\" (see quorvane-cli --help)").c_str(),
                   first.c_str())
            .c_str());
    return kExitError;
  }
  // CallForHelp and CallForVersion derive from ParseError in CLI11 and so have to be caught before
  // it; otherwise --help would end as an error.
  try {
    line.app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s\n", helpText(line.app).c_str());  // the help of the command asked about
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    // For "print JOB.kpz" without --pdf this is "print", so the reason is preceded by "print: "
    // and the hint names "quorvane-cli print --help". Before a command is recognized it is empty
    // and both parts fall away.
    const std::string command =
        line.app.get_subcommands().empty() ? std::string() : line.app.get_subcommands().front()->get_name();
    std::fprintf(stderr, "%s\n",
                 qv::format(words.translate("Cli", "quorvane-cli: %s%s (see quorvane-cli %s--help)").c_str(),
                            command.empty() ? "" : (command + ": ").c_str(), e.what(),
                            command.empty() ? "" : (command + " ").c_str())
                     .c_str());
    return kExitError;
  }

  try {
    if (line.show->parsed()) {
      // runOptimize does this repair itself, after checking its options. An IoError during it is
      // only printed, so the job is still shown.
      repairInterruptedSaves(line.showOptions.jobFile, words);
      return runShow(line.showOptions, words);
    }
    if (line.optimize->parsed()) return runOptimize(line.optimizeOptions, words);
    if (line.importCommand->parsed()) return runImport(line.importOptions, words);
    if (line.exportCommand->parsed()) {
      quietenQtRuntimeFolderWarning();
      return runExport(line.exportOptions, words);
    }
    // Only print can be left here, since parse() demands exactly one command and the other four
    // have returned.
    quietenQtRuntimeFolderWarning();
    return runPrint(line.printOptions, words);
  } catch (const qv::IoError& e) {
    // An IoError carries the file's name apart from the reason, so both are printed; other
    // exceptions give only what().
    std::fprintf(stderr, "quorvane-cli: %s: %s\n", e.fileName().c_str(), e.reason().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane-cli: %s\n", e.what());
  }
  return kExitError;
}
