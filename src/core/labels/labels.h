#pragma once

// Adhesive labels for the pieces of a job: the grid of labels on a page, its preview at one pixel per
// two millimetres, and the printing of one label per piece row or per piece. The labels' words are
// in the `language` given (the program's own without one).

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/model/records.h"
#include "core/model/session.h"
#include "core/viewer/canvas.h"

namespace qv {

struct LabelSettings {
  uint16_t labelLength = 55;  // label length across the page, mm
  uint16_t labelWidth = 30;   // label width down the page, mm
  uint16_t columnGap = 10;    // gap between labels side by side, mm
  uint16_t rowGap = 10;       // gap between rows of labels, mm
  bool drawBorder = false;    // draw each label's outline
  bool onePerPiece = false;   // one label per piece instead of one per row
  bool jobDetails = false;    // add the job's name, the material and the layout of the piece
};

// One layout holding pieces of a row, and how many: its pieces per sheet times the sheets cut to it.
struct LayoutShare {
  uint16_t layout = 0;
  int64_t pieces = 0;
  friend bool operator==(const LayoutShare&, const LayoutShare&) = default;
};

// What the labels carry besides the piece when jobDetails is set.
struct LabelDetails {
  std::string jobName;   // the job's description, else its quote file's name without its folder
  std::string material;  // the material and the sheet type
  // The layouts holding each piece-list row's pieces, in layout order (index 1..150; 0 unused).
  std::array<std::vector<LayoutShare>, kMaxRows + 1> layouts;
  // The board each layout is cut from (layoutSheetText, core/viewer/layoutsheet.h), for the layouts
  // that are not cut from the job's own sheet.
  std::map<uint16_t, std::string> boards;
};

// The details for a job from its layout records; a record's piece type is found in `table` (the
// job's piece-type table), and records whose piece type is outside it count for no row. The boards
// are left empty (they need the stores).
LabelDetails labelDetails(const Job& job, const std::string& quoteFileName, const std::vector<Placement>& records,
                          const PieceTypeTable& table);
// The same for the session's job: its layout file is read when the job has layouts (IoError when it
// cannot be), with the boards from the stores of the session's working folder (in the session's
// language); a job without layouts gets no layout numbers.
LabelDetails labelDetailsFor(const Session& session, const PieceTypeTable& table);

// The layout line of a label of row n. One label per row (piece < 0) names every layout holding the
// row: "Distribución 2", "Distribuciones 1, 3". One label per piece (piece counted from 0 within the
// row) names the layout of that piece, the row's pieces counted out over its layouts in layout order.
// Empty when no layout holds the piece.
std::string labelLayoutText(const LabelDetails& details, int n, int piece, const Language& language = programWords());

// The board line of a label of row n: the board the piece's layout is cut from (one label per
// piece), or the boards of the row's layouts (one label per row): the one board of a row on one
// layout, else each layout's number and board, "1: Remainder R-17, 1200 x 800 (record 5); 3: Half
// sheet 1220 x 1220". Empty when every layout concerned is cut from the job's own sheet.
std::string labelBoardText(const LabelDetails& details, int n, int piece);

// How many labels a page of pageWidthMm x pageHeightMm mm holds. A label whose gap does not fit beside
// it still gets a page to itself (one per row, one row per page) as long as the label itself fits.
struct LabelGrid {
  int perRow = 0;
  int rowsPerPage = 0;
  bool fits() const { return perRow > 0 && rowsPerPage > 0; }
  int perPage() const { return perRow * rowsPerPage; }
};
LabelGrid labelGrid(const LabelSettings& s, uint16_t pageWidthMm, uint16_t pageHeightMm);

// One label on the printed pages, in printer pixels.
struct LabelSlot {
  int page = 0;  // counted from 0
  int row = 0;   // piece-list row 1..150
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  friend bool operator==(const LabelSlot&, const LabelSlot&) = default;
};
// Every label of the job, for a page of pageWidth x pageHeight printer pixels whose printable area is
// pageWidthMm x pageHeightMm mm. Rows are taken from row 1 up to the first empty row. Empty when the
// grid does not fit the page.
std::vector<LabelSlot> labelSlots(const Job& job, const LabelSettings& s, uint16_t pageWidthMm, uint16_t pageHeightMm,
                                  int pageWidth, int pageHeight);

// The four lines of the label of row n.
std::vector<std::string> labelLines(const Job& job, int n, const Language& language = programWords());
// The lines of the label of row n with the details: the four lines, the job's name, the material,
// the layout line and the board line (each left out when empty). `piece` as for labelLayoutText.
std::vector<std::string> labelLines(const Job& job, int n, const LabelDetails& details, int piece,
                                    const Language& language = programWords());

// The preview box of boxWidth x boxHeight pixels: the whole box and the empty outlines of the labels.
void drawLabelPreview(Canvas& canvas, int boxWidth, int boxHeight, const LabelSettings& s);

// One label in the rectangle (X1, Y1)-(X2, Y2).
void printLabel(Canvas& canvas, const Job& job, int n, int x1, int y1, int x2, int y2, bool border,
                const Language& language = programWords());
// One label with the details; its lines are centred, in the largest font from 11 points down to 4 at
// which they all fit down the label, a line too long for the label's width in a smaller one.
void printLabel(Canvas& canvas, const Job& job, int n, int x1, int y1, int x2, int y2, bool border,
                const LabelDetails& details, int piece, const Language& language = programWords());

// Prints every label on the pages of an open document (the first page is already begun); a new page
// is started only before a label that needs one. Returns the number of labels printed; prints
// nothing and returns 0 when a label does not fit the page.
int printLabels(PageCanvas& canvas, const Job& job, const LabelSettings& s, uint16_t pageWidthMm, uint16_t pageHeightMm,
                const Language& language = programWords());
// The same with the details on every label when s.jobDetails is set.
int printLabels(PageCanvas& canvas, const Job& job, const LabelSettings& s, uint16_t pageWidthMm, uint16_t pageHeightMm,
                const LabelDetails& details, const Language& language = programWords());

inline constexpr const char* kLabelDocumentTitle = "Etiquetas ";
inline constexpr const char* kLabelDoesNotFit =
    "La etiqueta no cabe en la página.\r\rReduzca el largo, el ancho o los espacios de la etiqueta.";
// The same in `language`.
std::string labelDocumentTitle(const Language& language = programWords());
std::string labelDoesNotFitText(const Language& language = programWords());

}  // namespace qv
