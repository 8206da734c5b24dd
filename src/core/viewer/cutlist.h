#pragma once

// The cut list of a sheet layout: the order in which the saw takes the sheet apart. A two-stage
// layout is cut first into bands by straight cuts right across the sheet, each band into strips, and
// each strip into its pieces (and a piece trimmed to size where its strip is longer). The structure
// comes from the placements' geometry alone: the first-stage cuts are the straight lines across the
// whole sheet that cut no piece, in whichever direction they run, and the same inside every part.
// Where lines cross the sheet both ways, the first stage is the way that saws least (the blade's run
// over all the cuts), then the way of fewer cuts, then crosswise.
//
// Distances are what the operator sets on the fence: the distance from the edge left by the previous
// cut of the same part (or from the part's own edge, for its first cut) to the near side of the
// blade, that is the size of what the cut takes off. The position from the part's start edge is
// given beside it for checking against the drawing. Placements hold piece sizes with the cut width
// included (the blade's path after each piece), so a piece of 720 mm with a 4 mm blade takes a
// 724 mm step; the fence is set to 720.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/model/jobfiles.h"
#include "core/model/records.h"
#include "core/model/session.h"

namespace qv {

// One piece of a layout with its cut: its corner and its step (piece size plus the cut width) in mm,
// along the sheet length (x) and across the sheet width (y).
struct PieceCell {
  int x = 0;
  int y = 0;
  int length = 0;  // step along the sheet length, cut width included
  int width = 0;   // step across the sheet width, cut width included
  uint16_t pieceType = 0;
};

// The most pieces a layout may hold for its cut list and offcut (far more than any sheet takes).
inline constexpr int64_t kMaxLayoutPieces = 20000;

// The pieces of one layout, or what is wrong with its records (a piece not larger than the cut width,
// a piece outside the sheet, more than kMaxLayoutPieces pieces, no sheet size), said in `language`.
struct LayoutCells {
  std::vector<PieceCell> cells;
  std::string problem;  // empty when the cells are sound
};
[[nodiscard]] LayoutCells layoutCells(const SheetLayout& layout, int cutWidth,
                                      const Language& language = programWords());

// Which way a cut runs. Crosswise: straight across the sheet width, at a distance along the sheet
// length (the usual first-stage cut of the program's layouts). Lengthwise: along the sheet length,
// at a distance across the width.
enum class CutLine { Crosswise, Lengthwise };

// The pieces of one piece row that a cut frees.
struct FreedPieces {
  int row = 0;     // the piece-list row
  int count = 0;   // how many pieces of it
  int length = 0;  // the piece along the sheet length, mm (cut width not included)
  int width = 0;   // the piece across the sheet width, mm
  std::string description;
  friend bool operator==(const FreedPieces&, const FreedPieces&) = default;
};

struct SawCut {
  int number = 0;  // 1.. in cutting order
  int stage = 0;   // 1: cuts of the whole sheet, 2: cuts within a band, 3: within a strip ...
  CutLine line = CutLine::Crosswise;
  std::vector<int> part;           // the part cut: empty for the sheet, {2} band 2, {2, 3} strip 3 of band 2
  int position = 0;                // mm from the part's start edge to the near side of the blade
  int fence = 0;                   // mm from the previous cut of the part (or the part's edge): the size cut off
  int run = 0;                     // mm: how far the blade runs (the part's other side)
  std::vector<FreedPieces> freed;  // the pieces that are free, at their size, once this cut is made
  int offcutLength = 0;            // the part without pieces that the cut leaves (0 x 0: none),
  int offcutWidth = 0;             // along the sheet length x across the sheet width, mm
};

struct CutList {
  uint16_t layout = 0;
  uint16_t repeat = 0;  // identical sheets cut this way
  int sheetLength = 0;
  int sheetWidth = 0;
  int32_t remainder = -1;  // the remainder record the layout is cut from, -1 for a new sheet
  CutLine firstStage = CutLine::Crosswise;
  std::vector<SawCut> cuts;
  std::string problem;  // why there is no cut list (damaged records, pieces that no straight cut parts)
  explicit operator bool() const { return problem.empty(); }
};

// The cut list of one layout. The pieces' rows and descriptions come from the piece-type table
// (pieceType -> row) and the job; the problem is said in `language`.
[[nodiscard]] CutList cutListOf(const SheetLayout& layout, const Job& job, const PieceTypeTable& types,
                                const Language& language = programWords());
// The cut lists of every layout of a layout file, in layout order.
[[nodiscard]] std::vector<CutList> cutListsOf(const std::vector<Placement>& records, const Job& job,
                                              const PieceTypeTable& types, const Language& language = programWords());

// Texts of a cut for the printout and the CSV: "sheet", "band 2", "band 2, strip 3", "band 2, strip 3,
// part 1"; "across" / "along"; "row 3 x2 Travesaño (764 x 100)" joined by "; ". The printout says
// them in the user's language; the CSV, a file for other programs, in the program's own words.
std::string cutPartText(const SawCut& cut, const Language& language = programWords());
std::string cutLineText(CutLine line, const Language& language = programWords());
std::string freedPiecesText(const SawCut& cut, const Language& language = programWords());

// The CSV of the cut lists: a header row, then one line per cut, the layout number first; comma
// separated, texts quoted where they need it, "\r\n" line ends, UTF-8. Layouts without a cut list
// get one line with their problem in the pieces column. Its column names and words are the program's
// own in every language (other programs read them), its numbers whole millimetres.
std::string cutListCsv(const std::vector<CutList>& lists);

}  // namespace qv
