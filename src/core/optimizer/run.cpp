#include "core/optimizer/run.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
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
  // For example, sheets of 2440x1830 have 4465200 mm² each: 480 of them make 2143296000 and still
  // fit, while 481 make 2147761200, so the field stays at 2147483647 from there on.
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

RunInput runInputFor(const Session& session, uint16_t targetYield) {
  RunInput input;
  input.job = session.job;
  input.pieceTypes = session.pieceTypes;
  input.sheetSource = session.sheetSource;
  input.targetYield = targetYield;
  input.workDir = session.workDir;
  input.jobRows = session.jobRows;
  input.language = session.language;
  // The remainders the job's layouts cut now: a plan over the stock that replaces those layouts may
  // cut them again, and gives back those it does not.
  try {
    const std::string layouts = session.path(session.layoutFileName);
    if (!session.layoutFileName.empty() && fileExists(layouts))
      for (const Placement& p : readLayoutFile(layouts))
        if (p.remainder >= 0 &&
            std::find(input.ownRemainders.begin(), input.ownRemainders.end(), p.remainder) == input.ownRemainders.end())
          input.ownRemainders.push_back(p.remainder);
  } catch (const std::exception&) {
    input.ownRemainders.clear();  // a layout file that cannot be read frees nothing
  }
  return input;
}

// Only a reference to the search is kept, so the search object must outlive the optimizer.
Optimizer::Optimizer(SheetSearch& search) : search_(search) {}

// ---------------------------------------------------------------------------------------------
// The run

RunResult Optimizer::run(const RunInput& input) {
  start(input);
  RunEnd end = RunEnd::AllPlaced;
  Sheet sheet;  // the last sheet the run took
  try {
    while (piecesUsed_ < totalPieces_) {
      // Tested before the number is raised, so layout 65535 can still be stored and the run ends
      // only when another one would be needed.
      if (state_.layoutNumber >= kMaxLayouts) {
        end = RunEnd::TooManyLayouts;
        break;
      }
      // The number is raised before the sheet is known, so every path that stores nothing lowers
      // it again. After the loop it therefore equals the number of stored layouts, which finish
      // relies on.
      state_.layoutNumber += 1;
      writeScratch(files_.path(kScratchLayoutFile), {});  // telmare.tmp is made anew for every sheet
      state_.remainderRecord = -1;
      const std::optional<Sheet> next = nextSheet();
      if (!next) {
        state_.layoutNumber -= 1;
        end = RunEnd::NoRemainderLeft;
        break;
      }
      // Kept outside the loop because finish needs the size of the last sheet to explain the
      // pieces left over.
      sheet = *next;
      state_.remainderRecord = sheet.remainder;
      if (!anyPieceFits(sheet)) {
        // Searching would place nothing: the sheet stays unused.
        state_.layoutNumber -= 1;
        giveBackRemainder(sheet.remainder);
        end = RunEnd::NothingFits;
        break;
      }
      const SheetEnd sheetEnd = layOutSheet(sheet);
      if (sheetEnd == SheetEnd::Stopped) {
        end = RunEnd::Stopped;
        break;
      }
      if (sheetEnd == SheetEnd::NothingPlaced) {
        if (state_.skipByUser) continue;  // skipped at once: lay the same sheet out again
        end = RunEnd::NothingPlaced;
        break;
      }
    }
  } catch (...) {
    // Nothing of this run is kept: give the remainders it took back.
    try {
      while (!taken_.empty()) giveBackRemainder(taken_.back());
    } catch (...) {
    }
    throw;
  }
  return finish(end, sheet);
}

void Optimizer::start(const RunInput& input) {
  job_ = input.job;
  pieceTypes_ = input.pieceTypes;
  sheetSource_ = input.sheetSource;
  jobRows_ = input.jobRows;
  language_ = input.language != nullptr ? input.language : &programWords();
  files_.workDir = input.workDir;
  state_.pieceTypes = &pieceTypes_;
  state_.targetYield = input.targetYield;
  state_.stop = false;
  state_.skip = false;
  state_.skipByUser = false;
  state_.control.reset();
  state_.layoutNumber = 0;
  state_.remainderRecord = -1;
  state_.countdown = 1;
  state_.startTime = std::chrono::steady_clock::now();
  job_.surfaceUsed = 0;
  job_.totalSurface = 0;
  job_.piecesUsed = 0;
  job_.layouts = 0;
  job_.totalSheets = 0;
  job_.totalYield = Real48{};
  records_.clear();
  taken_.clear();
  piecesUsed_ = 0;
  surfaceUsed_ = 0;
  totalSurface_ = 0;
  totalSheets_ = 0;
  totalPieces_ = 0;
  remaining_ = {};
  for (int r = 1; r <= kMaxRows; ++r) {
    remaining_[r] = job_.row(r).quantity;
    totalPieces_ += job_.row(r).quantity;  // in full width: the job's 16-bit total may have wrapped
  }
  reportProgress();
  state_.observer->runStarted(state_.progress, input.targetYield);
}

// Only refreshes the snapshot in state_.progress. Telling the observer is left to the caller,
// which must call this first or the observer sees old numbers.
void Optimizer::reportProgress() {
  state_.progress.sheetsUsed = totalSheets_;
  state_.progress.piecesUsed = piecesUsed_;
  state_.progress.totalPieces = totalPieces_;
  state_.progress.layoutNumber = state_.layoutNumber;
  state_.progress.elapsedSeconds = state_.elapsedSeconds();
}

// ---------------------------------------------------------------------------------------------
// The next sheet: the job's own, a standard sheet, or a remainder

std::optional<Optimizer::Sheet> Optimizer::nextSheet() {
  if (sheetSource_ == kSourceJobSheet) return Sheet{job_.sheetLength, job_.sheetWidth, -1};
  if (sheetSource_ >= 1 && sheetSource_ <= 8) {
    // The catalog is read again for each sheet. The remainder number -1 marks a sheet that needs
    // no giving back and may be repeated.
    const CatalogSheet standard = readSheet(files_.pathAnyCase(kStandardSheetsFile), sheetSource_);
    return Sheet{standard.length, standard.width, -1};
  }
  if (sheetSource_ == kSourceRemainders) return takeRemainder();
  // Thrown inside the try block of run, so it takes the same clean-up path as a file error.
  throw std::invalid_argument(format("sheet source %d is not one of 1 to 10", int{sheetSource_}));
}

// The first available remainder of the job's material and type, marked used in the store.
std::optional<Optimizer::Sheet> Optimizer::takeRemainder() {
  // The qv:: prefix is required: inside the class the member of the same name hides the free
  // function.
  const std::optional<RemainderEntry> taken =
      qv::takeRemainder(files_, job_.material, job_.sheetType, currentDateTime());
  if (!taken) return std::nullopt;
  const auto record = static_cast<int32_t>(taken->record);
  // Noted as soon as the store has marked it, so that a later exception can still give it back.
  taken_.push_back(record);
  return Sheet{taken->remainder.length, taken->remainder.width, record};
}

// Makes remainder `record` available again (nothing for -1).
void Optimizer::giveBackRemainder(int32_t record) {
  // Lets callers pass the number of any sheet without first asking whether it is a remainder.
  if (record < 0) return;
  qv::giveBackRemainder(files_, static_cast<std::size_t>(record));
  // Removed only after the store call has returned. If that call throws, the record is still
  // listed and the handler in run tries it again.
  std::erase(taken_, record);
}

bool Optimizer::anyPieceFits(const Sheet& sheet) const {
  const PieceTypeTable& types = pieceTypes_;
  // Empty entries are sorted last, so the first zero length ends the scan. Turned pieces have
  // entries of their own and sizes include the cut width: with a cut width of 5, a 2440x600 piece
  // counts as 2445x605 and does not fit a 2440x1830 sheet.
  for (int k = 1; k <= kTableSize && types[k].length != 0; ++k)
    if (remaining_[types[k].row] > 0 && types[k].length <= sheet.length && types[k].width <= sheet.width) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// One sheet: its search, and its layout stored

Optimizer::SheetEnd Optimizer::layOutSheet(const Sheet& sheet) {
  reportProgress();
  state_.observer->sheetStarted(state_.progress, sheet.length, sheet.width, sheet.remainder);
  // The search lowers remaining_ while it places pieces, so a stopped sheet can only be undone
  // from this copy.
  const RemainingQuantities before = remaining_;
  std::vector<Placement> sheetRecords;
  search_.fillSheet(state_, sheet.length, sheet.width, remaining_, sheetRecords);
  writeScratch(files_.path(kScratchLayoutFile), sheetRecords);
  // Tested before the empty check, because a stopped search may already have delivered records and
  // those must be dropped too.
  if (state_.stop) {
    remaining_ = before;  // the sheet in work is not stored: its pieces stay to be placed
    state_.layoutNumber -= 1;
    giveBackRemainder(sheet.remainder);
    return SheetEnd::Stopped;
  }
  // The quantities are not restored on this path, so a search that returns no records must leave
  // them as it found them.
  if (sheetRecords.empty()) {
    // A piece would fit, but the search ended before it found a layout with one.
    state_.layoutNumber -= 1;
    giveBackRemainder(sheet.remainder);
    return SheetEnd::NothingPlaced;
  }
  const int count = storeLayout(sheetRecords);
  // The multiplication starts in 64 bits, so a large sheet times a high count does not overflow an
  // int.
  totalSurface_ += int64_t{sheet.length} * sheet.width * count;
  job_.totalSurface = fit32(totalSurface_);
  return SheetEnd::Stored;
}

int Optimizer::storeLayout(const std::vector<Placement>& sheetRecords) {
  const PieceTypeTable& types = pieceTypes_;

  // The repeat count: as many copies as the quantities before the sheet cover (one already taken
  // off); a remainder exists once.
  int count = 0;
  RemainingQuantities best = remaining_;
  if (state_.remainderRecord != -1) {
    count = 1;
  } else if (!sheetRecords.empty()) {
    // Tries one more copy per pass; the first pass subtracts nothing and counts the copy already
    // taken off. With 10 pieces and 3 per sheet, remaining_ starts at 7: the passes leave 7, 4 and
    // 1, the next gives -2, so the count is 3 and 1 piece stays. The loop ends only because some
    // record takes pieces away, hence the test for an empty list above.
    for (;;) {
      RemainingQuantities candidate = remaining_;
      bool covered = true;
      for (const Placement& r : sheetRecords) {
        // Several records may draw on the same row, as may a piece and its turned form, so the
        // subtraction accumulates per row before the copy counts as covered.
        int32_t& q = candidate[types[r.pieceType].row];
        q -= r.piecesPerSheet() * count;
        if (q < 0) covered = false;
      }
      if (!covered) break;
      count += 1;
      best = candidate;
    }
  }
  remaining_ = best;

  int64_t pieces = 0;
  int64_t surface = 0;
  // Read before the total is raised, so all records of this layout carry the same running number:
  // with 5 sheets before and a count of 3, each says 8.
  const uint16_t sheetsBefore = static_cast<uint16_t>(job_.totalSheets);
  for (Placement r : sheetRecords) {
    r.repeat = static_cast<uint16_t>(count);
    r.sheetsUpToHere = static_cast<uint16_t>(sheetsBefore + count);
    records_.push_back(r);
    const int64_t n = int64_t{r.piecesPerSheet()} * count;
    pieces += n;
    // Uses the table's sizes, cut width included. Nine pieces of 605x405 add 2205225 mm², for
    // instance.
    surface += int64_t{types[r.pieceType].length} * n * types[r.pieceType].width;
  }
  piecesUsed_ += pieces;
  surfaceUsed_ += surface;
  totalSheets_ += count;
  job_.piecesUsed = static_cast<uint16_t>(job_.piecesUsed + pieces);  // the field holds 16 bits
  job_.surfaceUsed = fit32(surfaceUsed_);
  job_.totalSheets = fit32(totalSheets_);
  reportProgress();
  state_.observer->layoutStored(state_.progress);
  return count;
}

// ---------------------------------------------------------------------------------------------
// The result

RunResult Optimizer::finish(RunEnd end, const Sheet& lastSheet) const {
  // Computed from the 64-bit totals, not from the job's fields, which may have been capped.
  const double yield =
      totalSurface_ != 0 ? static_cast<double>(surfaceUsed_) / static_cast<double>(totalSurface_) * 100.0 : 0.0;
  RunResult result;
  result.end = end;
  result.stopped = end == RunEnd::Stopped;
  result.records = records_;
  result.job = job_;
  result.job.layouts = static_cast<uint16_t>(state_.layoutNumber);
  result.job.totalYield = Real48::fromDouble(yield);
  result.remaining = remaining_;
  result.remaindersTaken = taken_;
  result.layouts = state_.layoutNumber;
  result.sheets = totalSheets_;
  result.piecesPlaced = piecesUsed_;
  result.totalPieces = totalPieces_;
  result.surfaceUsed = surfaceUsed_;
  result.totalSurface = totalSurface_;
  result.yield = yield;
  result.elapsedSeconds = state_.elapsedSeconds();
  if (end == RunEnd::NothingFits || end == RunEnd::NothingPlaced) {
    result.endSheetLength = lastSheet.length;
    result.endSheetWidth = lastSheet.width;
  }
  if (end == RunEnd::NothingFits) result.endSheetRemainder = lastSheet.remainder;
  // Must come last: it reads the end reason and the remainder number already set in the result.
  describeUnplaced(result, lastSheet);
  return result;
}

void explainUnplacedRow(UnplacedRow& row, const PieceRow& p, int sheetLength, int sheetWidth, int cutWidth,
                        bool remainder, const std::string& notPlacedText, const Language& language) {
  const int k = cutWidth;
  const bool asEntered = p.length <= sheetLength && p.width <= sheetWidth;
  const bool turned = p.width <= sheetLength && p.length <= sheetWidth;
  const bool asEnteredCut = p.length + k <= sheetLength && p.width + k <= sheetWidth;
  const bool turnedCut = p.width + k <= sheetLength && p.length + k <= sheetWidth;
  if (asEnteredCut || (p.mayTurn != 0 && turnedCut)) {
    row.reason = UnplacedReason::NotPlaced;
    row.text = notPlacedText;
  } else if (asEntered || (p.mayTurn != 0 && turned)) {
    row.reason = UnplacedReason::TooLargeWithCutWidth;
    const std::string sentence =
        remainder ? language.translate("RunTexts", "with the cut width of %d mm it does not fit the remainder %dx%d")
                  : language.translate("RunTexts", "with the cut width of %d mm it does not fit the sheet %dx%d");
    row.text = format(sentence.c_str(), k, sheetLength, sheetWidth);
  } else if (turned) {
    row.reason = UnplacedReason::FitsOnlyTurned;
    const std::string sentence =
        remainder ? language.translate("RunTexts", "it fits the remainder %dx%d only turned, and it may not be turned")
                  : language.translate("RunTexts", "it fits the sheet %dx%d only turned, and it may not be turned");
    row.text = format(sentence.c_str(), sheetLength, sheetWidth);
  } else {
    row.reason = UnplacedReason::TooLarge;
    const std::string sentence = remainder ? language.translate("RunTexts", "it is larger than the remainder %dx%d")
                                           : language.translate("RunTexts", "it is larger than the sheet %dx%d");
    row.text = format(sentence.c_str(), sheetLength, sheetWidth);
  }
}

void Optimizer::describeUnplaced(RunResult& result, const Sheet& lastSheet) const {
  const Job& job = job_;
  const Language& language = *language_;
  const uint16_t length = lastSheet.length;
  const uint16_t width = lastSheet.width;
  for (int r = 1; r <= kMaxRows; ++r) {
    const int32_t left = remaining_[r];
    if (left <= 0) continue;
    const PieceRow& p = job.row(r);
    UnplacedRow u;
    u.runRow = r;
    u.row = jobRows_[r] != 0 ? jobRows_[r] : r;
    u.quantity = left;
    switch (result.end) {
      case RunEnd::Stopped:
        u.reason = UnplacedReason::Stopped;
        u.text = language.translate("RunTexts", "the optimization was stopped");
        break;
      case RunEnd::NoRemainderLeft:
        u.reason = UnplacedReason::NoRemainderLeft;
        u.text = language.translate("RunTexts", "no remainder of this material and type is left");
        break;
      default:
        explainUnplacedRow(u, p, length, width, job.cutWidth, result.endSheetRemainder >= 0,
                           result.end == RunEnd::TooManyLayouts
                               ? language.translate("RunTexts", "the layout file holds no more layouts")
                               : language.translate("RunTexts", "the search ended before it placed these pieces"),
                           language);
    }
    result.unplaced.push_back(u);
  }
}

// ---------------------------------------------------------------------------------------------
// Keeping the result

namespace {

// The remainders a plan over the stock cuts, as it read them. A layout that cuts a remainder the plan
// does not take, or one taken without what was read of it, is a fault of the plan.
std::vector<RemainderToMark> remaindersToMark(const RunResult& result) {
  std::vector<RemainderToMark> out;
  for (const int32_t record : result.remaindersTaken) {
    const auto use = std::find_if(result.remaindersUsed.begin(), result.remaindersUsed.end(),
                                  [record](const RemainderUse& u) { return u.record == record; });
    if (use == result.remaindersUsed.end())
      throw std::invalid_argument(format("the plan takes remainder record %d without what it read of it", record + 1));
    out.push_back({record, use->code, use->length, use->width});
  }
  for (const Placement& p : result.records)
    if (p.remainder >= 0 && std::find(result.remaindersTaken.begin(), result.remaindersTaken.end(), p.remainder) ==
                                result.remaindersTaken.end())
      throw std::invalid_argument(
          format("a layout of the plan cuts remainder record %d, which the plan does not take", p.remainder + 1));
  return out;
}

// Now, to the millisecond: the marks of a save are then told apart from a record that a run takes
// later in the same second (dated in whole seconds), should that happen before a save cut short
// is repaired.
double markDate() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
  return currentDateTime() + static_cast<double>(ms) / 86400000.0;
}

void keepInSession(Session& session, const RunResult& result) {
  session.job = result.job;
  session.remaining = result.remaining;
  session.lastRun = std::make_shared<const RunResult>(result);
}

}  // namespace

void applyRun(Session& session, const RunResult& result) { applyRun(session, result, {}); }

void applyRun(Session& session, const RunResult& result, const SaveStepHook& afterStep) {
  const std::string layoutFile = session.path(session.layoutFileName);
  if (result.remaindersToMark) {
    // A plan over the stock: its remainders are available in the store, or cut by the layouts it
    // replaces. Checked and marked under a journal, then the layout file that backs the marks, the
    // replaced layouts' remainders it does not cut given back, the quote file, the journal removed.
    const std::vector<RemainderToMark> toMark = remaindersToMark(result);
    if (toMark.empty() && result.remaindersToRelease.empty()) {
      writeLayoutFile(layoutFile, result.records);
      writeQuoteFile(session.path(session.quoteFileName), result.job);
      keepInSession(session, result);
      return;
    }
    PendingMarks marks(session, layoutFile, toMark, result.remaindersToRelease, markDate(), afterStep);
    try {
      writeLayoutFile(layoutFile, result.records);
    } catch (...) {
      marks.giveBack();
      throw;
    }
    marks.layoutFileReplaced();
    try {
      writeQuoteFile(session.path(session.quoteFileName), result.job);
    } catch (...) {
      marks.finish();  // the layout file backs the marks
      throw;
    }
    marks.quoteFileReplaced();
    marks.finish();
    keepInSession(session, result);
    return;
  }
  try {
    writeLayoutFile(layoutFile, result.records);
  } catch (...) {
    // Nothing of this run reaches the layout file: give the remainders it took back.
    try {
      for (auto r = result.remaindersTaken.rbegin(); r != result.remaindersTaken.rend(); ++r)
        giveBackRemainder(session, static_cast<std::size_t>(*r));
    } catch (...) {
    }
    throw;
  }
  writeQuoteFile(session.path(session.quoteFileName), result.job);
  keepInSession(session, result);
}

std::string runEndText(const RunResult& r, const Language& language) {
  switch (r.end) {
    case RunEnd::AllPlaced: return language.translate("RunTexts", "All pieces are placed.");
    case RunEnd::Stopped:
      return language.translate("RunTexts", "The optimization was stopped; the sheet in work was not stored.");
    case RunEnd::NoRemainderLeft:
      return language.translate("RunTexts", "No remainder of the job's material and type is left.");
    case RunEnd::NothingFits:
      return format(
          r.endSheetRemainder >= 0
              ? language.translate("RunTexts", "No remaining piece can be placed on the remainder %dx%d.").c_str()
              : language.translate("RunTexts", "No remaining piece can be placed on the sheet %dx%d.").c_str(),
          int{r.endSheetLength}, int{r.endSheetWidth});
    case RunEnd::NothingPlaced:
      return format(
          language.translate("RunTexts", "The search of the sheet %dx%d ended before it placed a piece.").c_str(),
          int{r.endSheetLength}, int{r.endSheetWidth});
    case RunEnd::TooManyLayouts: return language.translate("RunTexts", "The layout file holds no more layouts.");
  }
  return {};
}

}  // namespace qv
