#pragma once

// The two searches of the optimizer: the band filling (rows of pieces stacked across one band) and
// the sheet packing (bands one after the other along the sheet). Both are exhaustive depth-first
// searches with bounding; the layouts they choose are what the user gets, so every other search
// (a faster one) must choose exactly the same layouts as the reference searches below, which are
// kept plainly written for that comparison.
//
// The searches are reached through the interfaces BandSearch and SheetSearch, so that the run
// (optimizer/run.h) works with either, and a sheet search can use either band search.

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/model/records.h"
#include "core/model/session.h"
#include "core/optimizer/control.h"

namespace qv {

// One table entry's share of a band: pieces per full row, full rows, pieces in the partial row.
struct BandChoice {
  uint16_t piecesPerRow = 0;
  uint16_t fullRows = 0;
  uint16_t piecesInPartialRow = 0;
  friend bool operator==(const BandChoice&, const BandChoice&) = default;
};
// Entries 0..300, indexed like the piece-type table.
using BandFilling = std::array<BandChoice, kTableSize + 1>;

// The state of a run that the searches share with it: the piece-type table, the target yield, the
// Stop and Skip requests, the layout number and remainder record written into the records, and the
// progress countdown. One per run (the optimizer owns it).
class SearchState {
 public:
  explicit SearchState(const PieceTypeTable& table) : pieceTypes(&table), observer(&quietObserver()) {}
  SearchState(const SearchState&) = delete;
  SearchState& operator=(const SearchState&) = delete;

  const PieceTypeTable* pieceTypes;
  uint16_t targetYield = 99;
  // The requests as the search sees them; they change only at processMessages() (and skip also
  // when a sheet's layout reaches the target yield).
  bool stop = false;
  bool skip = false;
  bool skipByUser = false;  // skip came from the control, not from the target yield
  // A Stop request ends a band filling early (and sets stop), so that a long filling does not keep
  // the run from stopping; off while a sheet's chosen bands are filled again for its records.
  bool stopInBands = true;
  int layoutNumber = 0;  // written into every record as its layout number
  int32_t remainderRecord = -1;
  uint16_t countdown = 1;
  std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
  RunControl control;
  RunObserver* observer;

  // The point at which a search step takes the user's requests: one relaxed load when there is
  // none.
  void processMessages() {
    if (control.pending() != 0) takeRequests();
  }
  // The band search's progress countdown, at every filling evaluated.
  void countDown() {
    if (--countdown == 0) {
      countdown = 1000;
      observer->elapsed(elapsedSeconds());
    }
  }
  double elapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
  }
  // What the observer is told about the run so far (filled by the run).
  RunProgress progress;

  void setObserver(RunObserver* o) { observer = o != nullptr ? o : &quietObserver(); }

 private:
  void takeRequests();
};

// While it lives, band fillings run to their end whatever the Stop request: a sheet search fills
// its chosen bands again for their records.
class RefillingBands {
 public:
  explicit RefillingBands(SearchState& state) : state_(state), was_(state.stopInBands) { state.stopInBands = false; }
  ~RefillingBands() { state_.stopInBands = was_; }
  RefillingBands(const RefillingBands&) = delete;
  RefillingBands& operator=(const RefillingBands&) = delete;

 private:
  SearchState& state_;
  bool was_;
};

// The placement record of one row group: entry `entry`'s rows `c` in the band that starts at
// bandStart, from rowStart across the width, on the sheet of length x width of the layout in work.
Placement rowGroupPlacement(const SearchState& state, int entry, const BandChoice& c, uint16_t bandStart,
                            uint16_t rowStart, uint16_t length, uint16_t width);

class BandSearch {
 public:
  virtual ~BandSearch() = default;
  // Fills a band of length x width with rows of the table's entries from `quantities` (indexed by
  // piece-list row), at least waste. `result` receives each entry's rows; `quantities` is lowered
  // by the pieces placed. Returns the band's waste in mm² (band area less the pieces' area, cut
  // width included); the whole area when nothing fits.
  virtual int64_t fillBand(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& quantities,
                           BandFilling& result) = 0;
};

class SheetSearch {
 public:
  virtual ~SheetSearch() = default;
  // Lays out one sheet of length x width with the pieces of `remaining`: appends one record per
  // row group to `records` (layout = state.layoutNumber, repeat 1, sheetsUpToHere 0, remainder =
  // state.remainderRecord), lowers `remaining` by one copy of the layout. Clears state.skip first;
  // ends early on state.stop / state.skip. No record is written when nothing could be placed.
  virtual void fillSheet(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& remaining,
                         std::vector<Placement>& records) = 0;
};

// The reference band filling.
class ReferenceBandSearch : public BandSearch {
 public:
  int64_t fillBand(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& quantities,
                   BandFilling& result) override;

 private:
  void searchBand(SearchState& state, int level);

  BandFilling choice_{};
  BandFilling* result_ = nullptr;
  int64_t length_ = 0;
  int64_t width_ = 0;
  RemainingQuantities quantities_{};
  int64_t usedWidth_ = 0;
  int64_t accumulatedWaste_ = 0;
  int64_t bestWaste_ = 0;
};

// The reference sheet packing; uses its own reference band filling unless given another.
class ReferenceSheetSearch : public SheetSearch {
 public:
  ReferenceSheetSearch() : band_(&ownBand_) {}
  explicit ReferenceSheetSearch(BandSearch& band) : band_(&band) {}

  void fillSheet(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& remaining,
                 std::vector<Placement>& records) override;

  // The waste of the layout written by the last fillSheet (the sheet's area when nothing fits).
  int64_t bestWaste() const { return bestWaste_; }

 private:
  void searchSheet(SearchState& state, int level);

  ReferenceBandSearch ownBand_;
  BandSearch* band_;
  std::array<uint16_t, kTableSize + 1> bandCount_{};
  std::array<uint16_t, kTableSize + 1> rowsAcross_{};
  std::array<uint16_t, kTableSize + 1> bestBandCount_{};
  RemainingQuantities working_{};
  BandFilling bandResult_{};
  int64_t length_ = 0;
  int64_t width_ = 0;
  int64_t usedLength_ = 0;
  int64_t accumulatedWaste_ = 0;
  int64_t bestWaste_ = 0;
};

}  // namespace qv
