#pragma once

// The optimization run: sheet after sheet it takes a sheet (the job's own, a standard size or a
// stored remainder, by the sheet source), lays it out with a sheet search, works out on how many
// identical sheets that layout can be cut, and adds it to the layouts and the job's totals, until
// every piece is placed, the user stops, no remainder is left, or no remaining piece can be placed
// on the sheet.
//
// A run is two steps.
//
//  1. Optimizer::run(input) works out the layouts. It copies its input (the prepared job and its
//     table, the sheet source, the target yield, the working folder, the rows' numbers) and never
//     touches the session, so it may execute on a worker thread. Its own file effects, all in the
//     working folder:
//       - telmare.tmp is made anew, empty, as every sheet begins, and holds that sheet's records once
//         its search has ended;
//       - MoreUsed.db is read for a standard sheet;
//       - residuo.db: a remainder is marked used (and dated) as its sheet begins, and given back when
//         that sheet is not stored (nothing fits it, the run was stopped, nothing was placed).
//     A file error raises IoError, after the remainders the run took have been given back.
//  2. applyRun(session, result), on the session's (the window's) thread, keeps the result: it
//     replaces the layout file with the run's records, then the quote file with the job and its
//     totals (each file replaced safely), then puts that job and the remaining quantities into the
//     session and keeps the result as the session's lastRun. A file error raises IoError and leaves
//     the session as it was; when the layout file could not be replaced, the remainders of the run
//     are given back as well.
//     A plan that only read the store (remaindersToMark: the plan over the stock) has its remainders
//     checked and marked used here, before the layout file is replaced, and those of the replaced
//     layouts it does not cut (remaindersToRelease) given back after, in an order of writes that a
//     kill at any moment cannot turn into a lost remainder or one cut by two layouts
//     (core/remainders/pendingmarks.h; repairPendingMarks settles a save that was cut short). A
//     remainder that is no longer as the plan read it refuses the result with IoError, nothing written.
//
// Driving it from a progress window:
//
//   ReferenceSheetSearch search;                              // or makeDefaultSheetSearch()
//   Optimizer optimizer(search);
//   optimizer.setObserver(&window);                           // called on the run's thread
//   const RunInput input = runInputFor(session, targetYield); // on the window's thread
//   worker:          const RunResult result = optimizer.run(input);
//   window's thread: applyRun(session, result);
//   Stop button: optimizer.control().pause(); ask; if OK optimizer.control().requestStop(); resume().
//   Skip button: the same with requestSkip().

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/messages.h"
#include "core/model/records.h"
#include "core/model/session.h"
#include "core/optimizer/control.h"
#include "core/optimizer/search.h"
#include "core/remainders/pendingmarks.h"

namespace qv {

inline constexpr const char* kScratchLayoutFile = "telmare.tmp";

// What a run works on.
struct RunInput {
  Job job{};                               // the prepared job (prepareJob)
  PieceTypeTable pieceTypes{};             // its piece-type table
  uint16_t sheetSource = kSourceJobSheet;  // 1..8 a standard sheet, 9 the remainders, 10 the job's sheet
  uint16_t targetYield = 99;               // per cent: a sheet's search ends at the first layout whose
                                           // waste is at most 100 - targetYield per cent
  std::string workDir;                     // folder of telmare.tmp, MoreUsed.db, residuo.db ("": current)
  RowNumbers jobRows{};                    // the number the user knows each row by (0: its own), for the
                                           // rows the result reports (Session::jobRows)
  std::vector<int32_t> ownRemainders;      // remainders the job's layout file cuts now (marked used)
  // The language of the result's texts (the unplaced rows' reasons); it must outlive the run and
  // be usable from the run's thread.
  const Language* language = &programWords();
};

// The input for a run on the session's prepared job, table, sheet source, working folder, row
// numbers and language.
RunInput runInputFor(const Session& session, uint16_t targetYield);

// Why a run ended.
enum class RunEnd {
  AllPlaced,        // every piece is placed (also: a job without pieces)
  Stopped,          // the user stopped; the sheet in work was not stored
  NoRemainderLeft,  // remainder sheets: no available remainder of the job's material and type
  NothingFits,      // no remaining piece can be placed on the sheet the run would use
  NothingPlaced,    // the sheet's search ended without placing a piece although one would fit
  TooManyLayouts,   // the layout numbers of the layout file are used up (65535)
};

// Why a row's pieces were not placed.
enum class UnplacedReason {
  Stopped,               // the run was stopped
  NoRemainderLeft,       // no remainder was left to cut them from
  TooLarge,              // larger than the sheet in either orientation
  FitsOnlyTurned,        // fits only turned, and the row may not turn
  TooLargeWithCutWidth,  // fits as entered, but not with the cut width added
  NotPlaced,             // fits, but the run ended (see RunEnd)
};

struct UnplacedRow {
  int row = 0;           // piece-list row 1..150 by the number the user knows it (RunInput::jobRows)
  int64_t quantity = 0;  // pieces of the row not placed
  UnplacedReason reason = UnplacedReason::NotPlaced;
  std::string text;  // the reason in the user's words
  int runRow = 0;    // the row in the run's job (RunResult::job, remaining); `row` unless renumbered
};

// Why the pieces of a row that a run left are not placed, against the sheet it used (a remainder when
// `remainder`): too large for it ("it is larger than the sheet 2440x1830"), fitting only turned, or
// not with the cut width; else NotPlaced with `notPlacedText` (already in `language`). Sets the
// row's reason and text, in `language`.
void explainUnplacedRow(UnplacedRow& row, const PieceRow& piece, int sheetLength, int sheetWidth, int cutWidth,
                        bool remainder, const std::string& notPlacedText, const Language& language = programWords());

// A remainder a plan cuts: its record in the store, as it stood when the plan read it.
struct RemainderUse {
  int32_t record = -1;
  std::string code;
  uint16_t length = 0;
  uint16_t width = 0;
};

struct RunResult {
  RunEnd end = RunEnd::AllPlaced;
  bool stopped = false;
  std::vector<Placement> records;        // the layout file's content
  Job job{};                             // the input job with the run's totals: the quote file's content
  RemainingQuantities remaining{};       // pieces of each row left unplaced
  std::vector<int32_t> remaindersTaken;  // remainder records the stored layouts are cut from (marked used)
  int layouts = 0;
  int64_t sheets = 0;
  int64_t piecesPlaced = 0;
  int64_t totalPieces = 0;
  int64_t surfaceUsed = 0;   // mm², cut width included
  int64_t totalSurface = 0;  // mm²
  double yield = 0.0;        // surfaceUsed / totalSurface x 100, 0 without sheets
  double elapsedSeconds = 0.0;
  uint16_t endSheetLength = 0;  // the sheet on which the run found nothing to place (NothingFits)
  uint16_t endSheetWidth = 0;
  int32_t endSheetRemainder = -1;
  std::vector<UnplacedRow> unplaced;  // rows with pieces left, in row order
  // The "fewest sheets" plan (core/planner/fewestsheets.h) only:
  bool fewestSheets = false;  // made by the fewest-sheets planner
  int64_t lowerBound = 0;     // proven fewest sheets any plan needs (0: not known)
  // A plan over the stock (PlanOptions::overStock): remainders and new sheets of one or more sizes.
  // `sheets` counts both; the bound is in new sheets (one size) or in new area (several sizes).
  bool overStock = false;
  bool severalSizes = false;   // its new sheets are of more than one size
  int64_t newSheets = 0;       // new sheets bought (repeat counts included)
  int64_t newArea = 0;         // mm² of the new sheets
  int64_t remainderArea = 0;   // mm² of the remainders the plan cuts
  int64_t areaLowerBound = 0;  // mm²: no plan buys less new area (several sizes; 0: not known)
  // The remainders in remaindersTaken are still available in the store: applyRun marks them used
  // (a plan over the stock); false: the run marked them as it took them.
  bool remaindersToMark = false;
  std::vector<RemainderUse> remaindersUsed;  // per remainder cut: its record, code and size
  // A plan over the stock: the remainders the replaced layouts cut (RunInput::ownRemainders) that
  // this plan does not; applyRun gives them back once the new layouts are stored.
  std::vector<int32_t> remaindersToRelease;
  bool provenFewest() const {
    if (overStock && newSheets == 0 && allPlaced()) return true;  // nothing bought: no plan buys less
    if (overStock && severalSizes) return areaLowerBound > 0 && newArea <= areaLowerBound;
    return lowerBound > 0 && (overStock ? newSheets : sheets) == lowerBound;
  }
  bool allPlaced() const { return piecesPlaced == totalPieces; }
};

// Runs the optimization with one sheet search. One object may make any number of runs, one at a
// time; control() may be used from any thread while a run works.
class Optimizer {
 public:
  explicit Optimizer(SheetSearch& search);
  Optimizer(const Optimizer&) = delete;
  Optimizer& operator=(const Optimizer&) = delete;

  // Receives the run's progress, on the run's thread; nullptr: nothing is reported.
  void setObserver(RunObserver* observer) { state_.setObserver(observer); }
  RunControl& control() { return state_.control; }

  // The whole run (step 1 above). File errors raise IoError, an unknown sheet source
  // std::invalid_argument; the remainders the run took are given back first.
  [[nodiscard]] RunResult run(const RunInput& input);

 private:
  struct Sheet {
    uint16_t length = 0;
    uint16_t width = 0;
    int32_t remainder = -1;  // record in the remainder store, -1 for a standard or the job's sheet
  };
  enum class SheetEnd { Stored, Stopped, NothingPlaced };

  void start(const RunInput& input);
  // The sheet for the next layout, by the sheet source; nothing when no remainder is left.
  std::optional<Sheet> nextSheet();
  std::optional<Sheet> takeRemainder();
  void giveBackRemainder(int32_t record);
  bool anyPieceFits(const Sheet& sheet) const;
  // Searches one sheet and stores its layout, unless the run was stopped or nothing was placed.
  SheetEnd layOutSheet(const Sheet& sheet);
  // Stores the records of the sheet just laid out (the remaining quantities already lowered by one
  // copy): works out the repeat count, appends the records and adds to the totals. Returns the count.
  int storeLayout(const std::vector<Placement>& sheetRecords);
  RunResult finish(RunEnd end, const Sheet& lastSheet) const;
  void describeUnplaced(RunResult& result, const Sheet& lastSheet) const;
  void reportProgress();

  SheetSearch& search_;
  // The run's own copies of its input, and what it has done so far.
  const Language* language_ = &programWords();
  Job job_{};
  PieceTypeTable pieceTypes_{};
  uint16_t sheetSource_ = kSourceJobSheet;
  RowNumbers jobRows_{};
  SilentMessenger quiet_;
  Session files_{quiet_};  // holds only the working folder: the names of the run's files
  RemainingQuantities remaining_{};
  SearchState state_{pieceTypes_};
  std::vector<Placement> records_;
  std::vector<int32_t> taken_;  // remainders marked used by this run and not given back
  int64_t piecesUsed_ = 0;
  int64_t totalPieces_ = 0;
  int64_t surfaceUsed_ = 0;
  int64_t totalSurface_ = 0;
  int64_t totalSheets_ = 0;
};

// Keeps a run's result (step 2 above): the layout file, the quote file, then the session's job,
// remaining quantities and lastRun. For a plan over the stock, the remainders are marked first (see
// core/remainders/pendingmarks.h for the order of writes).
void applyRun(Session& session, const RunResult& result);
// The same, `afterStep` told after each step of the writes of a plan over the stock (a test hook).
void applyRun(Session& session, const RunResult& result, const SaveStepHook& afterStep);

// The text of a run end for the user ("All pieces are placed.", ...), in `language`.
std::string runEndText(const RunResult& result, const Language& language = programWords());

}  // namespace qv
