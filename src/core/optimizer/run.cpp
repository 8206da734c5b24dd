#include "core/optimizer/run.h"

#include <limits>
#include <optional>
#include <stdexcept>

#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/catalog/sheetfile.h"
#include "core/model/jobfiles.h"
#include "core/remainders/remainderfile.h"
#include "core/remainders/store.h"

namespace qv {

namespace {

constexpr int kMaxLayouts = 0xFFFF;  // the layout number is a 16-bit field of the records

// The 32-bit fields of the job keep a total that does not fit them at their largest value; the
// yield is worked out from the full totals.
int32_t fit32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

void writeScratch(const std::string& fileName, const std::vector<Placement>& records) {
  RecordFile f(fileName, Placement::kSize, RecordFile::Mode::Create);
  uint8_t buf[Placement::kSize];
  for (const Placement& r : records) {
    r.encode(buf);
    f.write(buf);
  }
  f.close();
}

}  // namespace

OptimizerEngine::OptimizerEngine(Session& session, SheetSearch& search)
    : session_(session), search_(search), state_(session.pieceTypes) {}

void OptimizerEngine::reportProgress() {
  state_.progress.sheetsUsed = totalSheets_;
  state_.progress.piecesUsed = piecesUsed_;
  state_.progress.totalPieces = totalPieces_;
  state_.progress.layoutNumber = state_.layoutNumber;
  state_.progress.elapsedSeconds = state_.elapsedSeconds();
}

bool OptimizerEngine::anyPieceFits(uint16_t length, uint16_t width) const {
  const PieceTypeTable& m = session_.pieceTypes;
  for (int k = 1; k <= kTableSize && m[k].length != 0; ++k)
    if (session_.remaining[m[k].row] > 0 && m[k].length <= length && m[k].width <= width) return true;
  return false;
}

bool OptimizerEngine::TakeRemainder(uint16_t& length, uint16_t& width) {
  const Job& job = session_.job;
  const std::optional<RemainderEntry> taken =
      qv::TakeRemainder(session_, job.material, job.sheetType, CurrentDateTime());
  if (!taken) return false;
  length = taken->remainder.length;
  width = taken->remainder.width;
  state_.remainderRecord = static_cast<int32_t>(taken->record);
  taken_.push_back(state_.remainderRecord);
  return true;
}

void OptimizerEngine::GiveBackRemainder(int32_t record) {
  if (record < 0) return;
  qv::GiveBackRemainder(session_, static_cast<std::size_t>(record));
  std::erase(taken_, record);
}

int OptimizerEngine::StoreLayout(const std::vector<Placement>& sheetRecords) {
  const PieceTypeTable& m = session_.pieceTypes;
  RemainingQuantities& restantes = session_.remaining;
  Job& job = session_.job;

  // The repeat count: as many copies as the quantities before the sheet cover (one already taken
  // off); a remainder exists once.
  int count = 0;
  RemainingQuantities best = restantes;
  if (state_.remainderRecord != -1) {
    count = 1;
  } else if (!sheetRecords.empty()) {
    for (;;) {
      RemainingQuantities candidate = restantes;
      bool covered = true;
      for (const Placement& r : sheetRecords) {
        int32_t& q = candidate[m[r.pieceType].row];
        q -= r.piecesPerSheet() * count;
        if (q < 0) covered = false;
      }
      if (!covered) break;
      count += 1;
      best = candidate;
    }
  }
  restantes = best;

  int64_t pieces = 0;
  int64_t surface = 0;
  const uint16_t sheetsBefore = static_cast<uint16_t>(job.totalSheets);
  for (Placement r : sheetRecords) {
    r.repeat = static_cast<uint16_t>(count);
    r.sheetsUpToHere = static_cast<uint16_t>(sheetsBefore + count);
    records_.push_back(r);
    const int64_t n = int64_t{r.piecesPerSheet()} * count;
    pieces += n;
    surface += int64_t{m[r.pieceType].length} * n * m[r.pieceType].width;
  }
  piecesUsed_ += pieces;
  surfaceUsed_ += surface;
  totalSheets_ += count;
  job.piecesUsed = static_cast<uint16_t>(job.piecesUsed + pieces);  // the field holds 16 bits
  job.surfaceUsed = fit32(surfaceUsed_);
  job.totalSheets = fit32(totalSheets_);
  reportProgress();
  state_.observer->layoutStored(state_.progress);
  return count;
}

RunResult OptimizerEngine::RunOptimization() {
  Session& s = session_;
  Job& job = s.job;
  state_.pieceTypes = &s.pieceTypes;
  state_.targetYield = TargetYield;
  state_.stop = false;
  state_.skip = false;
  state_.skipByUser = false;
  state_.control.reset();
  state_.layoutNumber = 0;
  state_.remainderRecord = -1;
  state_.countdown = 1;
  state_.startTime = std::chrono::steady_clock::now();
  job.surfaceUsed = 0;
  job.totalSurface = 0;
  job.piecesUsed = 0;
  job.layouts = 0;
  job.totalSheets = 0;
  job.totalYield = Real48{};
  records_.clear();
  taken_.clear();
  piecesUsed_ = 0;
  surfaceUsed_ = 0;
  totalSurface_ = 0;
  totalSheets_ = 0;
  totalPieces_ = 0;
  s.remaining = {};
  for (int r = 1; r <= kMaxRows; ++r) {
    s.remaining[r] = job.row(r).quantity;
    totalPieces_ += job.row(r).quantity;  // in full width: the job's 16-bit total may have wrapped
  }
  reportProgress();
  state_.observer->runStarted(state_.progress, TargetYield);

  RunResult result;
  result.end = RunEnd::AllPlaced;
  uint16_t length = 0;
  uint16_t width = 0;
  std::vector<Placement> sheetRecords;
  try {
    while (piecesUsed_ < totalPieces_) {
      if (state_.layoutNumber >= kMaxLayouts) {
        result.end = RunEnd::TooManyLayouts;
        break;
      }
      state_.layoutNumber += 1;
      writeScratch(s.path(kScratchLayoutFile), {});  // telmare.tmp is made anew for every sheet
      state_.remainderRecord = -1;
      bool ok = true;
      const uint16_t source = s.sheetSource;
      if (source == kSourceJobSheet) {
        length = job.sheetLength;
        width = job.sheetWidth;
      } else if (source >= 1 && source <= 8) {
        const CatalogSheet sheet = readSheet(s.pathAnyCase(kMoreUsedFile), source);
        length = sheet.length;
        width = sheet.width;
      } else if (source == kSourceRemainders) {
        ok = TakeRemainder(length, width);
      } else {
        throw std::invalid_argument(format("sheet source %d is not one of 1 to 10", int{source}));
      }
      if (!ok) {
        state_.layoutNumber -= 1;
        result.end = RunEnd::NoRemainderLeft;
        break;
      }
      if (!anyPieceFits(length, width)) {
        // Searching would place nothing: the sheet stays unused.
        state_.layoutNumber -= 1;
        GiveBackRemainder(state_.remainderRecord);
        result.end = RunEnd::NothingFits;
        result.endSheetLength = length;
        result.endSheetWidth = width;
        result.endSheetRemainder = state_.remainderRecord;
        break;
      }
      reportProgress();
      state_.observer->sheetStarted(state_.progress, length, width, state_.remainderRecord);
      const RemainingQuantities before = s.remaining;
      sheetRecords.clear();
      search_.fillSheet(state_, length, width, s.remaining, sheetRecords);
      writeScratch(s.path(kScratchLayoutFile), sheetRecords);
      if (state_.stop) {
        s.remaining = before;  // the sheet in work is not stored: its pieces stay to be placed
        state_.layoutNumber -= 1;
        GiveBackRemainder(state_.remainderRecord);
        result.end = RunEnd::Stopped;
        break;
      }
      if (sheetRecords.empty()) {
        // A piece would fit, but the search ended before it found a layout with one.
        state_.layoutNumber -= 1;
        GiveBackRemainder(state_.remainderRecord);
        if (state_.skipByUser) continue;  // skipped at once: lay the same sheet out again
        result.end = RunEnd::NothingPlaced;
        result.endSheetLength = length;
        result.endSheetWidth = width;
        break;
      }
      const int count = StoreLayout(sheetRecords);
      totalSurface_ += int64_t{length} * width * count;
      job.totalSurface = fit32(totalSurface_);
    }
    job.layouts = static_cast<uint16_t>(state_.layoutNumber);
    writeLayoutFile(s.path(s.layoutFileName), records_);
  } catch (...) {
    // Nothing of this run reaches the layout file: give the remainders it took back.
    try {
      while (!taken_.empty()) GiveBackRemainder(taken_.back());
    } catch (...) {
    }
    throw;
  }

  const double yield =
      totalSurface_ != 0 ? static_cast<double>(surfaceUsed_) / static_cast<double>(totalSurface_) * 100.0 : 0.0;
  job.totalYield = Real48::fromDouble(yield);
  writeQuoteFile(s.path(s.quoteFileName), job);

  result.stopped = result.end == RunEnd::Stopped;
  result.records = records_;
  result.layouts = state_.layoutNumber;
  result.sheets = totalSheets_;
  result.piecesPlaced = piecesUsed_;
  result.totalPieces = totalPieces_;
  result.surfaceUsed = surfaceUsed_;
  result.totalSurface = totalSurface_;
  result.yield = yield;
  result.elapsedSeconds = state_.elapsedSeconds();
  describeUnplaced(result, length, width);
  return result;
}

void OptimizerEngine::describeUnplaced(RunResult& result, uint16_t length, uint16_t width) const {
  const Job& job = session_.job;
  const int k = job.cutWidth;
  for (int r = 1; r <= kMaxRows; ++r) {
    const int32_t left = session_.remaining[r];
    if (left <= 0) continue;
    const PieceRow& p = job.row(r);
    UnplacedRow u;
    u.row = r;
    u.quantity = left;
    const std::string sheet = format("%dx%d", int{length}, int{width});
    switch (result.end) {
      case RunEnd::Stopped:
        u.reason = UnplacedReason::Stopped;
        u.text = "the optimization was stopped";
        break;
      case RunEnd::NoRemainderLeft:
        u.reason = UnplacedReason::NoRemainderLeft;
        u.text = "no remainder of this material and type is left";
        break;
      default: {
        const bool asEntered = p.length <= length && p.width <= width;
        const bool turned = p.width <= length && p.length <= width;
        const bool asEnteredCut = p.length + k <= length && p.width + k <= width;
        const bool turnedCut = p.width + k <= length && p.length + k <= width;
        const std::string what = result.endSheetRemainder >= 0 ? "remainder " + sheet : "sheet " + sheet;
        if (asEnteredCut || (p.mayTurn != 0 && turnedCut)) {
          u.reason = UnplacedReason::NotPlaced;
          u.text = result.end == RunEnd::TooManyLayouts ? "the layout file holds no more layouts"
                                                        : "the search ended before it placed these pieces";
        } else if (asEntered || (p.mayTurn != 0 && turned)) {
          u.reason = UnplacedReason::TooLargeWithCutWidth;
          u.text = format("with the cut width of %d mm it does not fit the ", k) + what;
        } else if (turned) {
          u.reason = UnplacedReason::FitsOnlyTurned;
          u.text = "it fits the " + what + " only turned, and it may not be turned";
        } else {
          u.reason = UnplacedReason::TooLarge;
          u.text = "it is larger than the " + what;
        }
      }
    }
    result.unplaced.push_back(u);
  }
}

RunResult runReferenceOptimization(Session& session, uint16_t targetYield, RunObserver* observer) {
  ReferenceSheetSearch search;
  OptimizerEngine engine(session, search);
  engine.TargetYield = targetYield;
  engine.setObserver(observer);
  return engine.RunOptimization();
}

std::string runEndText(const RunResult& r) {
  switch (r.end) {
    case RunEnd::AllPlaced: return "All pieces are placed.";
    case RunEnd::Stopped: return "The optimization was stopped; the sheet in work was not stored.";
    case RunEnd::NoRemainderLeft: return "No remainder of the job's material and type is left.";
    case RunEnd::NothingFits:
      return format("No remaining piece can be placed on the %s %dx%d.",
                    r.endSheetRemainder >= 0 ? "remainder" : "sheet", int{r.endSheetLength}, int{r.endSheetWidth});
    case RunEnd::NothingPlaced:
      return format("The search of the sheet %dx%d ended before it placed a piece.", int{r.endSheetLength},
                    int{r.endSheetWidth});
    case RunEnd::TooManyLayouts: return "The layout file holds no more layouts.";
  }
  return {};
}

}  // namespace qv
