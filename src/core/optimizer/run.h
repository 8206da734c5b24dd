#pragma once

// The optimization run: sheet after sheet it takes a sheet (the job's own, a standard size or a
// stored remainder, by session.OrigenLamina), lays it out with a sheet search, works out on how
// many identical sheets that layout can be cut, and adds it to the layouts and the job's totals,
// until every piece is placed, the user stops, no remainder is left, or no remaining piece can be
// placed on the sheet. At the end the layouts replace the layout file and the job with its totals
// replaces the quote file.
//
// Driving it from a progress window (the run may execute on a worker thread):
//
//   ReferenceSheetSearch search;
//   OptimizerEngine engine(session, search);
//   engine.TargetYield = target;
//   engine.setObserver(&window);            // called on the run's thread: post to the UI thread
//   worker: RunResult r = engine.RunOptimization();
//   Stop button: engine.control().pause(); ask; if OK engine.control().requestStop(); resume().
//   Skip button: the same with requestSkip().
//
// The session (job, table, file names) must not be touched by anyone else while the run works.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/records.h"
#include "core/model/session.h"
#include "core/optimizer/control.h"
#include "core/optimizer/search.h"

namespace qv {

inline constexpr const char* kScratchLayoutFile = "telmare.tmp";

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
  int row = 0;           // piece-list row 1..150
  int64_t quantity = 0;  // pieces of the row not placed
  UnplacedReason reason = UnplacedReason::NotPlaced;
  std::string text;  // the reason in the user's words
};

struct RunResult {
  RunEnd end = RunEnd::AllPlaced;
  bool stopped = false;
  std::vector<Placement> records;  // the layout file's content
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
  bool allPlaced() const { return piecesPlaced == totalPieces; }
};

class OptimizerEngine {
 public:
  OptimizerEngine(Session& session, SheetSearch& search);

  // Target yield in per cent: a sheet's search ends at the first layout whose waste is at most
  // 100 - TargetYield per cent.
  uint16_t TargetYield = 99;

  void setObserver(RunObserver* observer) { state_.setObserver(observer); }
  RunControl& control() { return state_.control; }

  // The whole run on the prepared job (PrepareJob just before). Writes the layout file and the
  // quote file (each replaced safely at the end), telmare.tmp for every sheet, and marks the
  // remainders it cuts as used. File errors raise IoError; the layout and quote files then stay as
  // they were and the remainders this run took are given back.
  RunResult RunOptimization();

  // The parts of the run, for tests.
  // Takes the first available remainder of the job's material and type from the remainder store
  // and marks it used; false when there is none.
  bool TakeRemainder(uint16_t& length, uint16_t& width);
  // Makes remainder `record` available again.
  void GiveBackRemainder(int32_t record);
  // Stores the records of the sheet just laid out (Restantes already lowered by one copy):
  // works out the repeat count, appends the records and adds to the totals. Returns the count.
  int StoreLayout(const std::vector<Placement>& sheetRecords);
  const SearchState& state() const { return state_; }

 private:
  bool anyPieceFits(uint16_t length, uint16_t width) const;
  void describeUnplaced(RunResult& result, uint16_t length, uint16_t width) const;
  void reportProgress();

  Session& session_;
  SheetSearch& search_;
  SearchState state_;
  std::vector<Placement> records_;
  std::vector<int32_t> taken_;  // remainders marked used by this run
  int64_t piecesUsed_ = 0;
  int64_t totalPieces_ = 0;
  int64_t surfaceUsed_ = 0;
  int64_t totalSurface_ = 0;
  int64_t totalSheets_ = 0;
};

// A run with the reference search: prepares nothing, runs, returns the result.
RunResult runReferenceOptimization(Session& session, uint16_t targetYield, RunObserver* observer = nullptr);

// The text of a run end for the user ("All pieces are placed.", ...).
std::string runEndText(const RunResult& result);

}  // namespace qv
