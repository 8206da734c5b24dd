// Cut lists and offcuts of any layout: the first byte is the cut width, the rest a layout file. A
// sound file's layouts get a cut list that frees every piece exactly once and measures inside the
// sheet, or a reason; the offcut found lies on the sheet, clear of every piece, within the store's
// sizes and at least the minimum.

#include <algorithm>

#include "core/base/errors.h"
#include "core/model/jobfiles.h"
#include "core/viewer/cutlist.h"
#include "core/viewer/offcuts.h"
#include "fuzz_target.h"

namespace qv::fuzz {

int fuzzOne(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int cutWidth = data[0];
  const std::string file = scratchFile("job.OPT");
  writeInput(file, data + 1, size - 1);
  std::vector<Placement> records;
  try {
    records = readLayoutFile(file);
  } catch (const IoError&) {
    return 0;
  }
  Job job = Job::empty();
  job.cutWidth = static_cast<uint8_t>(cutWidth);
  PieceTypeTable types{};
  for (int t = 1; t <= kTableSize; ++t) types[static_cast<std::size_t>(t)].row = (t + 1) / 2;
  const OffcutMinimum minimum{300, 200};
  for (const SheetLayout& l : groupLayouts(records)) {
    const CutList list = cutListOf(l, job, types);
    const LayoutCells cells = layoutCells(l, cutWidth);
    if (list) {
      FUZZ_CHECK(cells.problem.empty());
      int64_t freed = 0;
      for (const SawCut& c : list.cuts) {
        FUZZ_CHECK(c.position >= 0 && c.fence >= 0 && c.fence <= c.position);
        const int extent = c.line == CutLine::Crosswise ? l.sheetLength : l.sheetWidth;
        FUZZ_CHECK(c.position < extent);
        FUZZ_CHECK(c.offcutLength >= 0 && c.offcutLength <= l.sheetLength);
        FUZZ_CHECK(c.offcutWidth >= 0 && c.offcutWidth <= l.sheetWidth);
        for (const FreedPieces& p : c.freed) freed += p.count;
      }
      FUZZ_CHECK(freed == static_cast<int64_t>(cells.cells.size()) || (cells.cells.size() == 1 && freed == 0));
    } else {
      FUZZ_CHECK(!list.problem.empty());
    }
    if (cells.cells.size() > 2000) continue;  // the offcut search is bounded, but slow for a fuzzer
    const std::optional<SheetRect> offcut = largestOffcut(l, cutWidth, minimum);
    if (!offcut) continue;
    const SheetRect& o = *offcut;
    FUZZ_CHECK(o.x >= 0 && o.y >= 0 && o.x + o.length <= l.sheetLength && o.y + o.width <= l.sheetWidth);
    FUZZ_CHECK(o.length >= 100 && o.width >= 100 && o.length <= 4999 && o.width <= 4999);
    FUZZ_CHECK((o.length >= 300 && o.width >= 200) || (o.length >= 200 && o.width >= 300));
    for (const PieceCell& c : cells.cells) {
      const bool apart = c.x + c.length - cutWidth <= o.x || o.x + o.length <= c.x || c.y + c.width - cutWidth <= o.y ||
                         o.y + o.width <= c.y;
      FUZZ_CHECK(apart);
    }
  }
  return 0;
}

}  // namespace qv::fuzz
