// Layout files: placement records read from any bytes. A file is refused as a whole or every
// record is sound; what the readers derive from sound records stays within the sheet and the
// totals agree.

#include <algorithm>

#include "core/base/errors.h"
#include "core/model/jobfiles.h"
#include "fuzz_target.h"

namespace qv::fuzz {

int fuzzOne(const uint8_t* data, std::size_t size) {
  const std::string file = scratchFile("job.OPT");
  writeInput(file, data, size);
  std::vector<Placement> records;
  try {
    records = readLayoutFile(file);
  } catch (const IoError& e) {
    FUZZ_CHECK(e.fileName() == file);
    FUZZ_CHECK(e.reason().rfind("record ", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(records.size() == size / Placement::kSize);
  // Written again, the whole records are the same to the byte.
  const std::vector<uint8_t> again = encodeLayout(records);
  FUZZ_CHECK(std::equal(again.begin(), again.end(), data));

  int64_t pieces = 0;
  for (const Placement& r : records) {
    FUZZ_CHECK(!placementFault(r));
    const std::vector<PieceRect> rects = recordPieces(r);
    FUZZ_CHECK(static_cast<int64_t>(rects.size()) == r.piecesPerSheet());
    for (const PieceRect& p : rects) {
      FUZZ_CHECK(p.x >= 0 && p.y >= 0 && p.length == r.pieceLength && p.width == r.pieceWidth);
      FUZZ_CHECK(p.x < r.sheetLength && p.y < r.sheetWidth);  // every piece starts on the sheet
      FUZZ_CHECK(p.x + p.length <= r.sheetLength + kMaxCutWidth);
      FUZZ_CHECK(p.y + p.width <= r.sheetWidth + kMaxCutWidth);
    }
    pieces += r.piecesPerSheet() * r.repeat;
  }
  const LayoutTotals totals = layoutTotals(records);
  FUZZ_CHECK(totals.piecesPlaced == pieces);
  const std::vector<SheetLayout> layouts = groupLayouts(records);
  FUZZ_CHECK(totals.layouts == static_cast<int64_t>(layouts.size()));
  std::size_t grouped = 0;
  for (const SheetLayout& l : layouts) {
    grouped += l.records.size();
    FUZZ_CHECK(layoutNumber(records, l.layout).layout == l.layout);
  }
  FUZZ_CHECK(grouped == records.size());
  return 0;
}

}  // namespace qv::fuzz
