#include "core/optimizer/search.h"

namespace qv {

namespace {
constexpr int kLeafLevel = kTableSize + 1;  // the level behind the last table entry
}

Placement rowGroupPlacement(const SearchState& state, int entry, const BandChoice& c, uint16_t bandStart,
                            uint16_t rowStart, uint16_t length, uint16_t width) {
  const PieceType& m = (*state.pieceTypes)[static_cast<std::size_t>(entry)];
  Placement r;
  r.layout = static_cast<uint16_t>(state.layoutNumber);
  r.sheetsUpToHere = 0;  // filled in when the layout is stored
  r.pieceType = static_cast<uint16_t>(entry);
  r.repeat = 1;
  r.bandStart = bandStart;
  r.rowStart = rowStart;
  r.piecesPerRow = c.piecesPerRow;
  r.fullRows = c.fullRows;
  r.piecesInPartialRow = c.piecesInPartialRow;
  r.pieceLength = static_cast<uint16_t>(m.length);
  r.pieceWidth = static_cast<uint16_t>(m.width);
  r.sheetLength = length;
  r.sheetWidth = width;
  r.remainder = state.remainderRecord;
  return r;
}

void SearchState::takeRequests() {
  uint32_t f = control.pending();
  if ((f & RunControl::kPause) != 0) {
    observer->paused(progress);
    control.waitWhilePaused();
    f = control.pending();
  }
  if ((f & RunControl::kStop) != 0) stop = true;
  if ((f & RunControl::kSkip) != 0) {
    skip = true;
    skipByUser = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Band filling. A band is filled with row groups, one per table entry at most, in table order;
// a row group is some full rows of the entry and at most one partial row with the rest of its
// quantity. The search tries, level by level (one level per table entry), 0 rows, 1 row, 2 rows,
// ... as long as another row fits in the width left, ending with the first count whose pieces
// exceed the quantity, which becomes the full rows the quantity allows plus a partial row. Only a
// strictly better filling replaces the best one, so of two equal fillings the first visited stays.

int64_t ReferenceBandSearch::fillBand(SearchState& state, uint16_t length, uint16_t width,
                                      RemainingQuantities& quantities, BandFilling& result) {
  const PieceTypeTable& m = *state.pieceTypes;
  choice_ = {};
  result = {};
  if (length == 0) return 0;
  for (int k = 1; k <= kTableSize; ++k)
    if (m[k].length > 0) choice_[k].piecesPerRow = static_cast<uint16_t>(length / m[k].length);
  length_ = length;
  width_ = width;
  quantities_ = quantities;
  usedWidth_ = 0;
  accumulatedWaste_ = 0;
  bestWaste_ = length_ * width_;
  result_ = &result;
  searchBand(state, 1);
  for (int k = 1; k <= kTableSize; ++k) {
    const BandChoice& c = result[k];
    if (c.fullRows != 0 || c.piecesInPartialRow != 0)
      quantities[m[k].row] -= int32_t{c.piecesPerRow} * c.fullRows + c.piecesInPartialRow;
  }
  return bestWaste_;
}

void ReferenceBandSearch::searchBand(SearchState& state, int i) {
  if (state.stop && state.stopInBands) return;  // the run is stopping: this filling is not used
  const PieceTypeTable& m = *state.pieceTypes;
  // Height of the row group chosen at the level above.
  int64_t h = 0;
  if (i > 1) {
    const BandChoice& above = choice_[i - 1];
    h = (int64_t{above.fullRows} + (above.piecesInPartialRow > 0 ? 1 : 0)) * m[i - 1].width;
  }
  if (i == kLeafLevel || m[i].length == 0) {
    const int64_t leftover = (width_ - usedWidth_ - h) * length_;
    if (accumulatedWaste_ + leftover < bestWaste_) {
      bestWaste_ = accumulatedWaste_ + leftover;
      *result_ = choice_;
    }
    state.countDown();
    // A long filling must not keep the run from stopping: take a Stop request as the run's next
    // search step would.
    if (state.stopInBands && state.control.stopRequested()) state.stop = true;
    return;
  }

  usedWidth_ += h;
  BandChoice& c = choice_[i];
  const int32_t row = m[i].row;
  const int64_t pieceLength = m[i].length;
  const int64_t pieceWidth = m[i].width;
  c.fullRows = 0;
  for (;;) {
    bool done = false;
    const int32_t available = static_cast<uint16_t>(quantities_[row]);
    int32_t full = int32_t{c.piecesPerRow} * c.fullRows;
    int32_t extra = 0;
    if (available == 0 || c.piecesPerRow == 0) {  // the entry is not used in this band
      c.piecesInPartialRow = 0;
      searchBand(state, i + 1);
      break;
    }
    if (c.fullRows == 0) {
      c.piecesInPartialRow = 0;
      searchBand(state, i + 1);
    } else {
      if (full > available) {  // the last choice: the full rows the quantity allows, and the rest
        c.fullRows -= 1;
        full = int32_t{c.piecesPerRow} * c.fullRows;
        extra = available - full;
        done = true;
      }
      c.piecesInPartialRow = static_cast<uint16_t>(extra);
      int64_t levelWaste = int64_t{c.fullRows} * pieceWidth * (length_ - int64_t{c.piecesPerRow} * pieceLength);
      if (extra > 0) levelWaste += (length_ - extra * pieceLength) * pieceWidth;
      if (accumulatedWaste_ + levelWaste > bestWaste_) {
        done = true;  // pruned: more rows of this entry only waste more
      } else {
        accumulatedWaste_ += levelWaste;
        quantities_[row] -= full + extra;
        searchBand(state, i + 1);
        quantities_[row] += full + extra;
        accumulatedWaste_ -= levelWaste;
      }
    }
    c.piecesInPartialRow = 0;
    if (pieceWidth * (int64_t{c.fullRows} + 1) > width_ - usedWidth_) done = true;
    if (done) break;
    c.fullRows += 1;
  }
  usedWidth_ -= h;
}

// ---------------------------------------------------------------------------------------------
// Sheet packing. The sheet is cut along its length into bands, at most one per table entry, in
// table order; an entry's band is a whole multiple of its length long and is filled by the band
// search. The search tries, level by level, band counts 0, 1, 2, ... (deeper levels varying
// fastest); an equal layout found later replaces the earlier one. It ends early when a layout
// reaches the target yield, or at the user's Stop or Skip.

void ReferenceSheetSearch::fillSheet(SearchState& state, uint16_t length, uint16_t width,
                                     RemainingQuantities& remaining, std::vector<Placement>& records) {
  const PieceTypeTable& m = *state.pieceTypes;
  bandCount_ = {};
  bestBandCount_ = {};
  rowsAcross_ = {};
  length_ = length;
  width_ = width;
  bestWaste_ = length_ * width_;
  accumulatedWaste_ = 0;
  usedLength_ = 0;
  working_ = remaining;
  state.skip = false;
  state.skipByUser = false;
  state.control.clearSkip();
  for (int k = 1; k <= kTableSize; ++k)
    if (m[k].width > 0) rowsAcross_[k] = static_cast<uint16_t>(width / m[k].width);

  searchSheet(state, 1);

  // Fill the bands of the best layout again, in the same order and from the same quantities as
  // when they were evaluated, and write their row groups (in full, also when the run stops).
  const RefillingBands refilling(state);
  uint16_t bandStart = 0;
  for (int k = 1; k <= kTableSize; ++k) {
    const uint16_t count = bestBandCount_[k];
    if (count == 0) continue;
    const uint16_t bandLength = static_cast<uint16_t>(m[k].length * count);
    BandFilling result;
    band_->fillBand(state, bandLength, width, remaining, result);
    uint16_t rowStart = 0;
    for (int l = 1; l <= kTableSize; ++l) {
      const BandChoice& c = result[l];
      if (c.fullRows == 0 && c.piecesInPartialRow == 0) continue;
      const Placement r = rowGroupPlacement(state, l, c, bandStart, rowStart, length, width);
      records.push_back(r);
      rowStart =
          static_cast<uint16_t>(rowStart + m[l].width * c.fullRows + (c.piecesInPartialRow > 0 ? m[l].width : 0));
    }
    bandStart = static_cast<uint16_t>(bandStart + bandLength);
  }
}

void ReferenceSheetSearch::searchSheet(SearchState& state, int i) {
  state.processMessages();
  const PieceTypeTable& m = *state.pieceTypes;
  // Length of the band chosen at the level above.
  const int64_t h = i > 1 ? int64_t{m[i - 1].length} * bandCount_[i - 1] : 0;
  if (i == kLeafLevel || m[i].length == 0) {
    if (h + usedLength_ > 0) {  // the layout has at least one band
      const int64_t leftover = (length_ - usedLength_ - h) * width_;
      const int64_t total = accumulatedWaste_ + leftover;
      if (total <= bestWaste_) {
        bestWaste_ = total;
        bestBandCount_ = bandCount_;
        const double wastePercent = static_cast<double>(bestWaste_) / static_cast<double>(length_ * width_) * 100.0;
        state.observer->bestWaste(wastePercent);
        if (wastePercent <= 100.0 - state.targetYield) state.skip = true;  // the target is reached
      }
    }
    return;
  }

  usedLength_ += h;
  const int32_t row = m[i].row;
  const int64_t pieceLength = m[i].length;
  uint16_t& count = bandCount_[i];
  count = 0;
  for (;;) {
    bool done = false;
    int64_t bandWaste = 0;
    const int32_t available = working_[row];
    if (count <= available) {
      const RemainingQuantities saved = working_;
      if (count > 0)
        bandWaste = band_->fillBand(state, static_cast<uint16_t>(pieceLength * count), static_cast<uint16_t>(width_),
                                    working_, bandResult_);
      if (!state.stop && !state.skip && accumulatedWaste_ + bandWaste <= bestWaste_) {
        accumulatedWaste_ += bandWaste;
        searchSheet(state, i + 1);
        accumulatedWaste_ -= bandWaste;
      }
      working_ = saved;
    }
    // A band this long could already take more pieces of this entry than remain, or a longer band
    // does not fit the length left: this was the last choice.
    if (available - int64_t{count} * rowsAcross_[i] < 0) done = true;
    if (pieceLength * (int64_t{count} + 1) > length_ - usedLength_) done = true;
    if (!done) count += 1;
    if (state.stop || state.skip || done) break;
  }
  usedLength_ -= h;
}

}  // namespace qv
