#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/base/messages.h"
#include "core/model/jobfiles.h"

namespace qv {
struct Session;
}

namespace qv::cli {

// The batch command's language: its messages, its help and its printed pages in the translation
// `code` names ("en", "es"; empty: every text as written), numbers always with a point. A build
// without the desktop program (no Qt) has its texts as written only.
std::unique_ptr<Language> commandLanguage(const std::string& code);
// The translation the command's texts are in: the value of --language on the command line `args`
// (without the program's name), else the settings file's "Language", else the system's (none for
// the C locale).
std::string chosenCommandLanguage(const std::vector<std::string>& args);

// Prints the program's messages on standard error and answers each with its first button.
class ConsoleMessenger : public Messenger {
 public:
  explicit ConsoleMessenger(const Language& language = programWords()) : language_(language) {}
  MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons) override;

 private:
  const Language& language_;
};

// One line of text with the "\r\n" / "\r" breaks of a message turned into "\n".
std::string plainText(const std::string& message);

// One line describing a sheet layout (number, sheet, sheet range, pieces, yield, the remainder's
// record counted from 1), as show and optimize list them.
std::string layoutLine(const SheetLayout& layout);

// The exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;          // an error, a refused job, or a command line that does not parse
inline constexpr int kExitSomeNotPlaced = 3;  // optimize: some pieces could not be placed

// The options of each command, as its command line gave them.
struct ShowOptions {
  std::string jobFile;
};
struct OptimizeOptions {
  std::string jobFile;
  std::optional<std::string> target;        // the target yield as typed; checked by the command
  bool fewestSheets = false;                // plan the whole job for the fewest sheets
  std::optional<std::string> timeLimit;     // seconds for the fewest-sheets plan, as typed
  bool remainders = false;                  // the plan over the stock: the stored remainders too
  bool standardSheets = false;              // the plan over the stock: the standard and half sheets too
  std::optional<std::string> storeOffcuts;  // "LxW": store each sheet's largest offcut of at least LxW
  std::optional<std::string> threads;       // threads of each sheet's search, as typed
};
struct ImportOptions {
  std::string jobFile;
  std::string csvFile;
};
struct ExportOptions {
  std::string jobFile;
  std::optional<std::string> piecesFile;  // the piece list as CSV
  std::optional<std::string> cutsFile;    // the cut list of every layout as CSV
  std::optional<std::string> svgFolder;   // one SVG drawing per layout
};
struct PrintOptions {
  std::string jobFile;
  std::string pdfFile;
  bool pieces = false;
  bool labels = false;
  bool cuts = false;  // each layout's cut list after its page
};

// Each command returns its exit code; its messages (and the texts the core builds for it) are in
// `language`.
int runShow(const ShowOptions& options, const Language& language);
int runOptimize(const OptimizeOptions& options, const Language& language);
int runPrint(const PrintOptions& options, const Language& language);
int runImport(const ImportOptions& options, const Language& language);
int runExport(const ExportOptions& options, const Language& language);
// The parts of export, each writing its file (runExport calls those asked for).
int exportPieces(const ExportOptions& options, const Language& language);
int exportCuts(const ExportOptions& options, const Language& language);
int exportSvg(const ExportOptions& options, const Language& language);

// optimize --store-offcuts: checkOffcutOption refuses (with its message) a minimum that is not LxW
// before the run; storeRunOffcuts stores and lists each layout's offcut after it.
bool checkOffcutOption(const OptimizeOptions& options, const Language& language);
void storeRunOffcuts(const Session& session, const std::vector<Placement>& records, const OptimizeOptions& options);

// The quote file of a command's job; one without the quote file's signature is refused (IoError).
Job readSignedJob(const std::string& file, const Language& language = programWords());
// Reads the job into the session, with the names of its quote and layout files and its piece types;
// the job's folder becomes the session's working folder.
void loadJob(Session& session, const std::string& jobFile);

// A plan over the stock whose save was cut short (a killed command, a power cut) is settled in the
// job's folder before show and optimize read it, and said in one line on standard error. A repair
// that fails is said the same way and the command goes on: what it could not settle stays set aside.
void repairInterruptedSaves(const std::string& jobFile, const Language& language);

// Keeps Qt from warning that it has no runtime folder: the commands draw without a window and use
// none. Every other Qt message goes to standard error as before.
void quietenQtRuntimeFolderWarning();

}  // namespace qv::cli
