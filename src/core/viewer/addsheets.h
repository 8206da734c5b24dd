#pragma once

// The viewer's command that adds sheets for the pieces no layout holds: the job is worked on as a
// copy with the left-over quantities in scratch files ("kpz.tmp", "opt.tmp"), the user chooses the
// sheet source and the rows, the optimizer runs on them, and the new layouts are appended to the
// job's layout file with the numbers that follow the last one. When the run lays out no sheet, the
// command says why and the job's files stay as they were. The dialogs and the run are given as
// steps, so that the windows (or a test) provide them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/model/records.h"

namespace qv {

struct Session;
struct RunResult;

inline constexpr const char* kAddQuoteFile = "kpz.tmp";
inline constexpr const char* kAddLayoutFile = "opt.tmp";
inline constexpr const char* kUpsMessage = "ups";
inline constexpr const char* kNothingAdded = "No se añadió ninguna lámina\r\n";

struct AddSheetsSteps {
  // The sheet-source dialog, opened on the job's own sheet; it leaves its choice in the session's
  // sheetSource.
  std::function<void()> chooseSource;
  // The piece selection; it writes the chosen rows into the job. False = Cancel.
  std::function<bool()> choosePieces;
  // The optimization run on the prepared job (the progress window), its result applied (applyRun):
  // the layouts in the session's layoutFileName, the job with its totals in the session and its
  // quote file, the result as the session's lastRun (whose end tells why, when it laid out no
  // sheet). The rows of the job it runs on are the chosen ones, closed up; the session's jobRows
  // give the job's number of each. When it leaves no layout (the window could not be shown), no
  // sheet is added.
  std::function<void()> runOptimization;
};

enum class AddSheetsOutcome {
  Cancelled,     // the piece selection was cancelled
  Added,         // the new layouts were appended
  Refused,       // a preparation of the job was refused; its reason has been shown and nothing was added
  NothingAdded,  // the run laid out no sheet (or none could be appended); why has been shown
};

// Lowers every row's quantity by the pieces these layouts hold (each record's pieces times its
// repeat count, row through the piece-type table). A record that claims more pieces than its row has
// left shows "ups" and leaves the row at 0.
void takeAwayPlaced(Session& session, Job& job, const std::vector<Placement>& records);

// The records of the added run renumbered to follow a job of `layouts` layouts on `sheets` sheets,
// each record's piece type set to the first entry of the piece-type table with its length and
// width (0 when there is none).
std::vector<Placement> renumberAddedLayouts(const Session& session, std::vector<Placement> added, uint16_t layouts,
                                            int32_t sheets);

// The box of a command that added no sheet: kNothingAdded and why, by how the run ended (`run`
// nullptr: no run took place); `job` gives the material and type the remainders lacked. In
// `language`; the command itself speaks the session's.
std::string nothingAddedText(const RunResult* run, const Job& job, const Language& language = programWords());
// kNothingAdded in `language`.
std::string nothingAddedHeading(const Language& language = programWords());
// Why a run's layouts cannot be appended: the layout numbers would pass 65535.
inline constexpr const char* kNoMoreLayouts = "La Cotización no admite más de 65535 láminas distintas";
// kNoMoreLayouts in `language`.
std::string noMoreLayoutsText(const Language& language = programWords());

// The whole command. Every preparation of the job is checked: a refusal is shown and ends the
// command. Sheets added end with "Optimización Completa\r\nSe añadieron N láminas "; a run that laid
// out none ends with nothingAddedText. On return (also by an exception) the file names point at the
// job's own files again and the session's jobRows are all 0; unless sheets were added, the job in
// memory is the one from before the command, the job's files are unchanged and
// the remainders the run took are available again.
AddSheetsOutcome addSheetsForLeftOvers(Session& session, const AddSheetsSteps& steps);

}  // namespace qv
