#pragma once

// The stock benchmark's check of every result: its layouts (inside their sheets, no overlaps,
// two-stage guillotine, the job's quantities placed, remainders cut once each on one sheet of their
// own size), its own figures against what its records use, and the files it left once kept (the
// layout and quote files are the result's, the store marks exactly the remainders it cuts and
// every other byte is as generated, MoreUsed.db untouched, no journal of an unfinished save left).
// Each fault is one line of text; a sound result has none.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/jobfiles.h"
#include "core/model/records.h"
#include "core/model/session.h"
#include "core/optimizer/run.h"
#include "stock/jobstock.h"

namespace qv::bench {

// What a result's records use, counted from the records themselves.
struct StockUse {
  int64_t layouts = 0;
  int64_t sheets = 0;  // the layouts' repeat counts added
  int64_t newSheets = 0;
  int64_t newArea = 0;              // mm²
  int64_t remainderArea = 0;        // mm²
  std::vector<int32_t> remainders;  // the remainder records cut, in layout order
  int64_t piecesPlaced = 0;
  int64_t surfaceUsed = 0;   // mm², cut width included
  int64_t totalSurface = 0;  // mm² of every sheet cut
};

struct SheetSize {
  int length = 0;
  int width = 0;
};

// What a result may cut: new sheets of these sizes, and whether the store's remainders.
struct AllowedStock {
  std::vector<SheetSize> newSizes;
  bool remainders = false;
};

// Whether pieces (none overlapping) form a two-stage guillotine layout without trimming: the first
// cuts run right across the sheet, along its width (bands across the length) or along its length
// (bands across the width); the second cuts run right across each band, and every row they leave
// holds pieces of one extent across the row, side by side.
[[nodiscard]] bool twoStageGuillotine(const std::vector<PieceRect>& pieces);

// The faults of a result's layouts against the prepared job and its table, the job's stock and what
// the mode allows; `use` gets what the records use.
[[nodiscard]] std::vector<std::string> layoutFaults(const std::vector<Placement>& records, const Job& job,
                                                    const PieceTypeTable& table, const JobStock& stock,
                                                    const AllowedStock& allowed, StockUse& use);

// The faults of a result's own figures (totals, job fields, remainders taken; over the stock also
// its new sheets and area, remainder area and remainders used) against what its records use.
[[nodiscard]] std::vector<std::string> resultFaults(const RunResult& result, const Job& job, const JobStock& stock,
                                                    const StockUse& use);

// The faults of the files in `folder` once the result is kept (applyRun): the layout and quote
// files against the result, residuo.db marks exactly the remainders in `use` (Usado 1; their other
// bytes but the date, and every byte of the other records, as generated), MoreUsed.db as generated,
// no journal "residuo.pending.*" left.
[[nodiscard]] std::vector<std::string> keptFilesFaults(const std::string& folder, const std::string& layoutFile,
                                                       const std::string& quoteFile, const RunResult& result,
                                                       const JobStock& stock, const StockUse& use);

}  // namespace qv::bench
