/*
 * Works out where the labels of a job fall on the printed pages, gathers the text of each one and
 * draws them. labelGrid gives the labels per page, labelSlots turns that into pixel rectangles in
 * printing order, and printLabelsOn walks those slots, starting pages and calling one of the two
 * printLabel forms. The extra lines come from a LabelDetails built beforehand by labelDetails or
 * labelDetailsFor, which the text functions only read. A row's pieces are matched to layouts
 * purely by counting, so the order of the slots and of the layout shares matters.
 */
#include "core/labels/labels.h"

#include <algorithm>
#include <filesystem>

#include "core/base/format.h"
#include "core/model/jobfiles.h"
#include "core/viewer/layoutsheet.h"

namespace qv {

namespace {
int perExtent(int page, int label, int gap) {
  // The first test keeps the division from running with a zero label and gap. A 210 mm page with
  // 55 mm labels and 10 mm gaps gives 210 / 65 = 3.
  if (label + gap > 0 && page / (label + gap) > 0) return page / (label + gap);
  // The gap after the last label of a row or page does not need to fit.
  return label > 0 && label <= page ? 1 : 0;
}
}  // namespace

LabelGrid labelGrid(const LabelSettings& s, uint16_t pageWidthMm, uint16_t pageHeightMm) {
  LabelGrid g;
  g.perRow = perExtent(pageWidthMm, s.labelLength, s.columnGap);
  g.rowsPerPage = perExtent(pageHeightMm, s.labelWidth, s.rowGap);
  return g;
}

std::vector<LabelSlot> labelSlots(const Job& job, const LabelSettings& s, uint16_t pageWidthMm, uint16_t pageHeightMm,
                                  int pageWidth, int pageHeight) {
  std::vector<LabelSlot> out;
  const LabelGrid g = labelGrid(s, pageWidthMm, pageHeightMm);
  // This return also protects the divisions below: a page side of 0 mm gives a count of 0 and so
  // never fits.
  if (!g.fits()) return out;
  // Pixels per millimetre, kept apart for the two directions because a printer's resolution may
  // differ between them.
  const double sx = static_cast<double>(pageWidth) / pageWidthMm;
  const double sy = static_cast<double>(pageHeight) / pageHeightMm;
  const int L = s.labelLength, W = s.labelWidth, CG = s.columnGap, RG = s.rowGap;
  int j = 0;
  int page = 0;
  for (int n = 1; n <= kMaxRows && job.row(n).length != 0; ++n) {
    // With one label per piece, a row of quantity 0 yields no label but does not end the loop;
    // only a zero length does.
    const int count = s.onePerPiece ? job.row(n).quantity : 1;
    for (int i = 0; i < count; ++i) {
      // The page advances just before a label that needs it, so a last page that is exactly full
      // is not followed by an empty one.
      if (j == g.perPage()) {
        ++page;
        j = 0;
      }
      // With 3 labels per row, j = 4 is row 1, column 1. At 55 x 30 mm with 10 mm gaps it spans 65
      // to 120 mm across and 40 to 70 mm down, before scaling.
      const int r = j / g.perRow;
      const int c = j % g.perRow;
      LabelSlot slot;
      slot.page = page;
      slot.row = n;
      // Scaling the whole distance from the page edge, not adding up rounded steps, keeps the
      // rounding error under a pixel in every column.
      slot.X1 = static_cast<int>(sx * ((L + CG) * c));
      slot.Y1 = static_cast<int>(sy * ((W + RG) * r));
      slot.X2 = static_cast<int>(sx * ((L + CG) * c + L));
      slot.Y2 = static_cast<int>(sy * ((W + RG) * r + W));
      out.push_back(slot);
      ++j;
    }
  }
  return out;
}

// The plain printLabel centres a block of exactly four lines, so adding or removing one here means
// changing the 4 * h there.
std::vector<std::string> labelLines(const Job& job, int n, const Language& language) {
  const PieceRow& p = job.row(n);
  return {std::to_string(n), format("%dmm x %dmm", int{p.length}, int{p.width}), p.description.str(),
          p.mayTurn != 0 ? language.translate("Labels", "rotar") : language.translate("Labels", "no rotar")};
}

LabelDetails labelDetails(const Job& job, const std::string& quoteFileName, const std::vector<Placement>& records,
                          const PieceTypeTable& table) {
  LabelDetails d;
  d.jobName = job.description.str();
  if (d.jobName.empty()) d.jobName = std::filesystem::path(quoteFileName).filename().string();
  d.material = job.material.str();
  if (!job.sheetType.empty()) d.material += (d.material.empty() ? "" : " ") + job.sheetType.str();

  std::vector<const Placement*> ordered;
  for (const Placement& r : records) ordered.push_back(&r);
  // Sorting by layout puts the records of one layout next to each other, which lets the loop below
  // merge by looking at the last share only. Pointers are sorted so the caller's records keep
  // their order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Placement* a, const Placement* b) { return a->layout < b->layout; });
  for (const Placement* r : ordered) {
    // The piece type is checked before it indexes the table, and the row before it indexes
    // d.layouts.
    if (r->pieceType < 1 || r->pieceType > kTableSize) continue;
    const PieceType& type = table[r->pieceType];
    if (type.length == 0 || type.row < 1 || type.row > kMaxRows) continue;
    const int64_t pieces = r->piecesPerSheet() * r->repeat;
    if (pieces <= 0) continue;
    std::vector<LayoutShare>& shares = d.layouts[static_cast<std::size_t>(type.row)];
    // Sorted records for one row with layouts 1, 2, 2 and 3, 4, 1 pieces become the shares {1, 3}
    // and {2, 5}: one share per layout, in rising order.
    if (!shares.empty() && shares.back().layout == r->layout)
      shares.back().pieces += pieces;
    else
      shares.push_back({r->layout, pieces});
  }
  return d;
}

LabelDetails labelDetailsFor(const Session& session, const PieceTypeTable& table) {
  std::vector<Placement> records;
  if (session.job.layouts > 0) records = readLayoutFile(session.path(session.layoutFileName));
  LabelDetails details = labelDetails(session.job, session.quoteFileName, records, table);
  for (const SheetLayout& layout : groupLayouts(records))
    if (std::string board = layoutSheetText(session, layout); !board.empty())
      details.boards.emplace(layout.layout, std::move(board));
  return details;
}

namespace {
// The layout holding piece `piece` (from 0) of a row, its pieces counted out over its layouts in
// layout order; 0 for none.
uint16_t layoutOfPiece(const std::vector<LayoutShare>& shares, int piece) {
  int64_t before = 0;
  for (const LayoutShare& s : shares) {
    // With shares {1, 3} and {2, 5}, pieces 0 to 2 are in layout 1, pieces 3 to 7 in layout 2, and
    // piece 8 gets 0 because the layouts hold fewer pieces than asked for.
    if (piece < before + s.pieces) return s.layout;
    before += s.pieces;
  }
  return 0;
}

std::string boardOf(const LabelDetails& details, uint16_t layout) {
  const auto found = details.boards.find(layout);
  return found == details.boards.end() ? std::string() : found->second;
}
}  // namespace

std::string labelLayoutText(const LabelDetails& details, int n, int piece, const Language& language) {
  // Guards the array index; row 0 is unused and gives no text.
  if (n < 1 || n > kMaxRows) return {};
  const std::vector<LayoutShare>& shares = details.layouts[static_cast<std::size_t>(n)];
  const std::string one = language.translate("Labels", "Distribución %d");
  if (piece >= 0) {
    const uint16_t layout = layoutOfPiece(shares, piece);
    return layout == 0 ? std::string() : format(one.c_str(), int{layout});
  }
  if (shares.empty()) return {};
  if (shares.size() == 1) return format(one.c_str(), int{shares.front().layout});
  std::string numbers;
  for (std::size_t i = 0; i < shares.size(); ++i) numbers += (i > 0 ? ", " : "") + std::to_string(shares[i].layout);
  return format(language.translate("Labels", "Distribuciones %s").c_str(), numbers.c_str());
}

std::string labelBoardText(const LabelDetails& details, int n, int piece) {
  if (n < 1 || n > kMaxRows) return {};
  const std::vector<LayoutShare>& shares = details.layouts[static_cast<std::size_t>(n)];
  if (piece >= 0) {
    const uint16_t layout = layoutOfPiece(shares, piece);
    return layout == 0 ? std::string() : boardOf(details, layout);
  }
  // A single layout needs no number before its board. With several, the number is kept even if
  // only one has a board, so the reader can tell which layout it belongs to.
  if (shares.size() == 1) return boardOf(details, shares.front().layout);
  std::string text;
  for (const LayoutShare& s : shares)
    if (const std::string board = boardOf(details, s.layout); !board.empty())
      text += (text.empty() ? "" : "; ") + std::to_string(s.layout) + ": " + board;
  return text;
}

std::vector<std::string> labelLines(const Job& job, int n, const LabelDetails& details, int piece,
                                    const Language& language) {
  std::vector<std::string> lines = labelLines(job, n, language);
  // Job name and material are added whatever they hold, while layout and board are added only with
  // text, so a label has six to eight lines.
  lines.push_back(details.jobName);
  lines.push_back(details.material);
  const std::string layout = labelLayoutText(details, n, piece, language);
  if (!layout.empty()) lines.push_back(layout);
  const std::string board = labelBoardText(details, n, piece);
  if (!board.empty()) lines.push_back(board);
  return lines;
}

void drawLabelPreview(Canvas& canvas, int boxWidth, int boxHeight, const LabelSettings& s) {
  const int L = s.labelLength, W = s.labelWidth, CG = s.columnGap, RG = s.rowGap;
  canvas.setBrushColor(kWhite);
  canvas.setPenWidth(1);
  canvas.rectangle(0, 0, boxWidth, boxHeight);
  // Avoids dividing by zero; the empty box has already been drawn.
  if (L + CG == 0 || W + RG == 0) return;
  const int rows = (2 * boxHeight) / (W + RG);
  const int columns = (2 * boxWidth) / (L + CG);
  // Positions are halved after multiplying, so the half pixels do not add up: with a 65 mm step
  // the columns start at 0, 32 and 65.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      canvas.rectangle((L + CG) * c / 2, (W + RG) * r / 2, ((L + CG) * c + L) / 2, ((W + RG) * r + W) / 2);
}

void printLabel(Canvas& canvas, const Job& job, int n, int x1, int y1, int x2, int y2, bool border,
                const Language& language) {
  canvas.setBrushColor(kWhite);
  if (border) canvas.rectangle(x1, y1, x2, y2);
  canvas.setFontName("Courier New");
  canvas.setFontSize(14);
  canvas.setFontStyle(FontStyle::Bold);
  // The line pitch is measured in this larger bold font, though the text is drawn in the smaller
  // one set below. Moving the measurement after that change would pull the lines together.
  const int h = canvas.textHeight("M");
  int y = y1 + (y2 - y1 - 4 * h) / 2;
  canvas.setFontName("Times Roman");
  canvas.setFontSize(11);
  canvas.setFontStyle(FontStyle::Regular);
  for (const std::string& line : labelLines(job, n, language)) {
    const int x = x1 + (x2 - x1 - canvas.textWidth(line)) / 2;
    canvas.textOut(x, y, line);
    y += h;
  }
}

void printLabel(Canvas& canvas, const Job& job, int n, int x1, int y1, int x2, int y2, bool border,
                const LabelDetails& details, int piece, const Language& language) {
  canvas.setBrushColor(kWhite);
  if (border) canvas.rectangle(x1, y1, x2, y2);
  const std::vector<std::string> lines = labelLines(job, n, details, piece, language);
  const int count = static_cast<int>(lines.size());
  canvas.setFontName("Times Roman");
  canvas.setFontStyle(FontStyle::Regular);
  // The lines' size: the largest whose lines all fit down the label; a line too long for it is
  // written smaller.
  int points = 11;
  int h = 0;
  // Tries sizes downwards until all lines fit the height and stops at 4 points even if they do
  // not. A label 300 pixels high with 8 lines needs a line height of 37 or less.
  for (;; --points) {
    canvas.setFontSize(points);
    h = canvas.textHeight("M");
    if (h * count <= y2 - y1 || points == 4) break;
  }
  int y = y1 + (y2 - y1 - count * h) / 2;
  for (const std::string& line : lines) {
    int size = points;
    // Set again for each line, because the one before may have left a smaller size on the canvas.
    canvas.setFontSize(size);
    while (size > 4 && canvas.textWidth(line) > x2 - x1) canvas.setFontSize(--size);
    const int x = x1 + (x2 - x1 - canvas.textWidth(line)) / 2;
    // A shrunken line keeps the common pitch h and is centred within it, so the lines after it do
    // not move.
    canvas.textOut(x, y + (size < points ? (h - canvas.textHeight(line)) / 2 : 0), line);
    y += h;
  }
}

namespace {
int printLabelsOn(PageCanvas& canvas, const Job& job, const LabelSettings& s, uint16_t pageWidthMm,
                  uint16_t pageHeightMm, const LabelDetails* details, const Language& language) {
  const std::vector<LabelSlot> slots =
      labelSlots(job, s, pageWidthMm, pageHeightMm, canvas.pageWidth(), canvas.pageHeight());
  // Starts at 0 to match the page that is already begun, so the first slot does not ask for a new
  // one.
  int page = 0;
  int previousRow = 0;
  int piece = 0;  // the label's piece within its row
  for (const LabelSlot& slot : slots) {
    if (slot.page != page) {
      canvas.newPage();
      page = slot.page;
    }
    // Works because labelSlots puts all labels of a row together: the count rises while the row
    // repeats and restarts at 0 for the next. Rows start at 1, so the first slot never equals the
    // initial 0.
    piece = slot.row == previousRow ? piece + 1 : 0;
    previousRow = slot.row;
    if (details)
      printLabel(canvas, job, slot.row, slot.X1, slot.Y1, slot.X2, slot.Y2, s.drawBorder, *details,
                 s.onePerPiece ? piece : -1, language);
    else
      printLabel(canvas, job, slot.row, slot.X1, slot.Y1, slot.X2, slot.Y2, s.drawBorder, language);
  }
  return static_cast<int>(slots.size());
}
}  // namespace

int printLabels(PageCanvas& canvas, const Job& job, const LabelSettings& s, uint16_t pageWidthMm, uint16_t pageHeightMm,
                const Language& language) {
  return printLabelsOn(canvas, job, s, pageWidthMm, pageHeightMm, nullptr, language);
}

int printLabels(PageCanvas& canvas, const Job& job, const LabelSettings& s, uint16_t pageWidthMm, uint16_t pageHeightMm,
                const LabelDetails& details, const Language& language) {
  // Without the setting, a null pointer selects the plain four-line label even though details were
  // passed.
  return printLabelsOn(canvas, job, s, pageWidthMm, pageHeightMm, s.jobDetails ? &details : nullptr, language);
}

std::string labelDocumentTitle(const Language& language) { return language.translate("Labels", "Etiquetas "); }

// A result of 0 from printLabels does not by itself call for this text, since a job whose first
// row is empty gives 0 too; LabelGrid::fits() tells the two apart.
std::string labelDoesNotFitText(const Language& language) {
  return language.translate(
      "Labels", "La etiqueta no cabe en la página.\r\rReduzca el largo, el ancho o los espacios de la etiqueta.");
}

}  // namespace qv
