// quorvane-cli: batch commands on quote files, without a window.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "commands.h"
#include "core/base/errors.h"
#include "core/version.h"

namespace {

using namespace qv::cli;

// The exit codes as --help lists them; the manual page quorvane-cli(1) says the same.
const char* const kExitOkLine = "  0  the command did its work\n";
const char* const kExitErrorLine =
    "  1  an error: a file that cannot be read or written, a refused job, a wrong command line\n";
const char* const kExitSomeNotPlacedLine = "  3  optimize: some pieces could not be placed (it says which and why)\n";

std::string exitStatus(bool withUnplaced) {
  return std::string("Exit status:\n") + kExitOkLine + kExitErrorLine + (withUnplaced ? kExitSomeNotPlacedLine : "") +
         "\nSee the manual page quorvane-cli(1) for the files each command reads and writes.";
}

// The help of the command being parsed (of the program before a command is named), without the blank
// lines after it.
std::string helpText(const CLI::App& app) {
  std::string text = app.help();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string versionText() { return std::string("quorvane-cli ") + qv::kProgramVersion; }

// The command line of every command: its options and --help and --version.
struct CommandLine {
  CLI::App app{"Batch commands on quote files (*.kpz): show a job, optimize it, print it to a PDF.", "quorvane-cli"};
  CLI::App* show = nullptr;
  CLI::App* optimize = nullptr;
  CLI::App* print = nullptr;
  CLI::App* importCommand = nullptr;
  CLI::App* exportCommand = nullptr;
  ShowOptions showOptions;
  OptimizeOptions optimizeOptions;
  PrintOptions printOptions;
  ImportOptions importOptions;
  ExportOptions exportOptions;

  CommandLine() {
    app.set_version_flag("--version", versionText(), "Print the version and exit");
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.footer(exitStatus(true));
    app.require_subcommand(1);

    show = command("show", "Print a job, its totals and its layouts", false);
    show->add_option("JOB.kpz", showOptions.jobFile, "The quote file")->required()->type_name("");

    optimize = command("optimize", "Optimize a job on its own sheet and save the layouts", true);
    optimize->add_option("JOB.kpz", optimizeOptions.jobFile, "The quote file")->required()->type_name("");
    optimize
        ->add_option("--target", optimizeOptions.target,
                     "The target yield in per cent, 1 to 100 (default: the desktop program's setting, "
                     "else 99)")
        ->type_name("PERCENT");
    optimize->add_flag("--fewest-sheets", optimizeOptions.fewestSheets,
                       "Plan the whole job for the fewest sheets, and print the proven bound");
    optimize
        ->add_option("--time-limit", optimizeOptions.timeLimit,
                     "Seconds for the fewest-sheets plan (default: the desktop program's setting, else 10)")
        ->type_name("SECONDS");
    optimize->add_flag("--remainders", optimizeOptions.remainders,
                       "With --fewest-sheets: plan over the stock, cutting the available remainders of the job's "
                       "material and type in the job folder's residuo.db (each at most once) before new sheets");
    optimize->add_flag("--standard-sheets", optimizeOptions.standardSheets,
                       "With --fewest-sheets: plan over the stock, buying also the standard sheets of MoreUsed.db of "
                       "the job's material and type, full and half, beside the job's sheet");
    optimize
        ->add_option("--store-offcuts", optimizeOptions.storeOffcuts,
                     "Store the largest offcut of each sheet of at least LENGTHxWIDTH mm in the remainder store")
        ->type_name("LxW");
    optimize
        ->add_option("--threads", optimizeOptions.threads,
                     "Threads for the search of each sheet, 0 to 256, 0 = one per processor core (default: the "
                     "desktop program's setting, else 0); the layouts are the same with any number")
        ->type_name("N");

    print = command("print", "Write the layouts (and the piece list, the labels) to a PDF", false);
    print->add_option("JOB.kpz", printOptions.jobFile, "The quote file")->required()->type_name("");
    print->add_option("--pdf", printOptions.pdfFile, "The PDF file to write")->type_name("OUT.pdf")->required();
    print->add_flag("--pieces", printOptions.pieces, "Add the piece list");
    print->add_flag("--labels", printOptions.labels, "Add the labels");
    print->add_flag("--cuts", printOptions.cuts, "Add each layout's cut list after its page");

    importCommand = command("import", "Replace a job's piece list with the rows of a CSV file", false);
    importCommand->add_option("JOB.kpz", importOptions.jobFile, "The quote file")->required()->type_name("");
    importCommand->add_option("PIECES.csv", importOptions.csvFile, "The piece list")->required()->type_name("");

    exportCommand = command("export", "Write a job's piece list, cut lists or drawings", false);
    exportCommand->add_option("JOB.kpz", exportOptions.jobFile, "The quote file")->required()->type_name("");
    exportCommand->add_option("--pieces", exportOptions.piecesFile, "Write the piece list as CSV")
        ->type_name("PIECES.csv");
    exportCommand->add_option("--cuts", exportOptions.cutsFile, "Write the cut list of every layout as CSV")
        ->type_name("CUTS.csv");
    exportCommand->add_option("--svg", exportOptions.svgFolder, "Write one SVG drawing per layout into DIR")
        ->type_name("DIR");
    exportCommand->require_option(1, 0);
  }

  bool isCommand(const std::string& word) const {
    return word == "show" || word == "optimize" || word == "print" || word == "import" || word == "export";
  }

  CLI::App* command(const char* name, const char* description, bool mayLeavePiecesUnplaced) {
    CLI::App* c = app.add_subcommand(name, description);
    c->set_version_flag("--version", versionText(), "Print the version and exit");
    c->footer(exitStatus(mayLeavePiecesUnplaced));
    return c;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine line;
  if (args.empty()) {
    std::fprintf(stderr, "%s\n", helpText(line.app).c_str());
    return kExitError;
  }
  // The first word is a command, or an option of the program.
  const std::string& first = args[0];
  if (!first.starts_with('-') && !line.isCommand(first)) {
    std::fprintf(stderr, "quorvane-cli: unknown command \"%s\" (see quorvane-cli --help)\n", first.c_str());
    return kExitError;
  }
  if (first.starts_with('-') && first != "-h" && first != "--help" && first != "--version") {
    std::fprintf(stderr, "quorvane-cli: unknown option \"%s\" (see quorvane-cli --help)\n", first.c_str());
    return kExitError;
  }
  try {
    line.app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s\n", helpText(line.app).c_str());  // the help of the command asked about
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    const std::string command =
        line.app.get_subcommands().empty() ? std::string() : line.app.get_subcommands().front()->get_name();
    std::fprintf(stderr, "quorvane-cli: %s%s (see quorvane-cli %s--help)\n",
                 command.empty() ? "" : (command + ": ").c_str(), e.what(),
                 command.empty() ? "" : (command + " ").c_str());
    return kExitError;
  }

  try {
    if (line.show->parsed()) {
      repairInterruptedSaves(line.showOptions.jobFile);
      return runShow(line.showOptions);
    }
    if (line.optimize->parsed()) return runOptimize(line.optimizeOptions);
    if (line.importCommand->parsed()) return runImport(line.importOptions);
    if (line.exportCommand->parsed()) {
      quietenQtRuntimeFolderWarning();
      return runExport(line.exportOptions);
    }
    quietenQtRuntimeFolderWarning();
    return runPrint(line.printOptions);
  } catch (const qv::IoError& e) {
    std::fprintf(stderr, "quorvane-cli: %s: %s\n", e.fileName().c_str(), e.reason().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane-cli: %s\n", e.what());
  }
  return kExitError;
}
