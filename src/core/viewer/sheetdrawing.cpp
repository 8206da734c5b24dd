/*
 * Draws the pieces of one layout as labelled rectangles on a window or a printer page and works
 * out the statistics shown with them. drawSheet clears the sums, draws the frame, then takes the
 * records of currentSheet, sets the scale from each and hands their pieces one by one to
 * drawPiece. That method turns millimetres into pixels with pieceBox, paints the piece for the
 * target in use and adds it to drawnPieces, which pieceAt searches later. fields formats the state
 * left behind. Target size, toPrinter and printMargin must be set before drawing.
 */
#include "core/viewer/sheetdrawing.h"

#include <algorithm>
#include <cmath>

#include "core/base/format.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"

namespace qv {

namespace {

int floorToInt(double v) { return static_cast<int>(std::floor(v)); }

void drawWindowPiece(Canvas& canvas, const PieceBox& b, int originX, int originY, const std::string& lengthLabel,
                     const std::string& widthLabel, const std::string& numberText, bool showNumber) {
  auto at = [&](int px, int py, const std::string& text) { canvas.textOut(px + originX, py + originY, text); };
  canvas.setBrushColor(kWhite);
  canvas.rectangle(b.left + originX, b.top + originY, b.right + originX, b.bottom + originY);
  // Set anew for each piece, because the labels of the one before leave the canvas in another size
  // and, with its number shown, in bold.
  canvas.setFontName("Courier New");
  canvas.setFontSize(9);
  canvas.setFontStyle(FontStyle::Regular);

  // Length label, across the top edge.
  const int hw = canvas.textWidth(lengthLabel) / 2;
  int px;
  // Centred when the label is narrower than the box: a box from 0 to 100 and a label 40 wide give
  // px 30.
  if ((b.right - b.left) / 2 > hw) {
    canvas.setFontSize(9);
    px = (b.left + b.right) / 2 - hw;
  } else {
    px = b.left + 1;
    canvas.setFontSize(2);
  }
  at(px, b.top + 2, lengthLabel);

  // Width label, one character under the other along the left edge.
  int hsum = 0;
  for (char ch : widthLabel) hsum += canvas.textHeight(std::string(1, ch));
  int py;
  if (b.bottom - b.top > hsum) {
    canvas.setFontSize(9);
    py = (b.top + b.bottom) / 2 - hsum / 2;
  } else {
    py = b.top - 5;
    canvas.setFontSize(8);
  }
  int y = py + 3;
  for (char ch : widthLabel) {
    const std::string s(1, ch);
    at(b.left + 4, y, s);
    y += canvas.textHeight(s) - 2;
  }

  if (showNumber) {
    const int w = canvas.textWidth(numberText);
    const int h = canvas.textHeight(numberText);
    canvas.setFontStyle(FontStyle::Bold);
    at((b.right + b.left) / 2 - w / 2, (b.bottom + b.top) / 2 - h / 2, numberText);
  }
}

// The sheet turned a quarter turn clockwise: its length runs down the page, its width from right to
// left, its origin at page point (pw - m, 0).
void drawPrinterPiece(Canvas& canvas, const PieceBox& b, int pw, int m, const std::string& lengthLabel,
                      const std::string& widthLabel, const std::string& numberText, bool showNumber) {
  canvas.setBrushColor(kWhite);
  // A point x along the sheet and y across it lands at page point (pw - m - y, x). With pw 1000
  // and m 100, a box 300 long and 200 wide at the origin runs from 900 leftwards to 700 and from 0
  // down to 300, so the box's bottom is its left edge on the page.
  canvas.rectangle(pw - m - b.top, b.left, pw - m - b.bottom, b.right);
  canvas.setFontName("Courier New");
  canvas.setFontSize(11);
  canvas.setFontStyle(FontStyle::Regular);

  // Width label, across the page.
  const int w = canvas.textWidth(widthLabel);
  int px;
  if ((b.bottom - b.top) / 2 > w) {
    canvas.setFontSize(11);
    px = pw - ((b.top + b.bottom) / 2 + m + w / 2);
  } else {
    px = pw - m - b.bottom;
    canvas.setFontSize(9);
  }
  canvas.textOut(px, b.left + 1, widthLabel);

  // Length label, down the page.
  int hsum = 0;
  for (char ch : lengthLabel) hsum += canvas.textHeight(std::string(1, ch));
  int py;
  if (b.right - b.left > hsum) {
    py = (b.left + b.right) / 2 - hsum / 2;
    canvas.setFontSize(11);
  } else {
    canvas.setFontSize(9);
    py = b.left;
  }
  int y = py;
  for (char ch : lengthLabel) {
    const std::string s(1, ch);
    canvas.textOut(pw - m - b.bottom + 4, y, s);
    y += canvas.textHeight(s) - 1;
  }

  if (showNumber) {
    const int nw = canvas.textWidth(numberText);
    const int nh = canvas.textHeight(numberText);
    canvas.setFontStyle(FontStyle::Bold);
    canvas.textOut(pw - m - (b.top + b.bottom) / 2 - nw / 2, (b.right + b.left) / 2 - nh / 2, numberText);
  }
}

}  // namespace

ScaledSheet scaledSheet(int areaWidth, int areaHeight, int sheetLength, int sheetWidth) {
  ScaledSheet s;
  if (sheetLength <= 0 || sheetWidth <= 0 || areaWidth <= 0 || areaHeight <= 0) return s;
  // The smaller ratio is the one at which both directions fit. An area of 1000 x 400 and a sheet
  // of 2000 x 1000 give 0.5 and 0.4, so 0.4 is taken: the sheet is 800 x 400 pixels and offsetX is
  // 100.
  s.scale = std::min(static_cast<double>(areaWidth) / sheetLength, static_cast<double>(areaHeight) / sheetWidth);
  s.width = floorToInt(s.scale * sheetLength + 0.5);
  s.height = floorToInt(s.scale * sheetWidth + 0.5);
  s.offsetX = (areaWidth - s.width) / 2;
  s.offsetY = (areaHeight - s.height) / 2;
  return s;
}

PieceBox pieceBox(double scaleX, double scaleY, int x, int y, int stepX, int stepY, int cutWidth) {
  PieceBox b;
  b.left = floorToInt(scaleX * x);
  b.top = floorToInt(scaleY * y);
  // The far edges reach one millimetre past the piece, so that neighbours share a border line: at
  // scale 0.5 a piece from 0 with step 100 ends at 51, exclusive, while the next starts at 50.
  b.right = floorToInt(scaleX * (x + stepX + 1) + 0.5);
  b.bottom = floorToInt(scaleY * (y + stepY + 1) + 0.5);
  // With a cut width the shared line gives way to a gap: the 51 above becomes 49, which leaves
  // pixel 49 free before the neighbour at 50.
  if (cutWidth != 0) {
    b.right -= 2;
    b.bottom -= 2;
  }
  return b;
}

// stepX and stepY include the cut width, which is taken off for the labels: a step of 604 with a
// cut of 4 reads 600. The box is painted first and then stored as it lies on the target, so
// drawnPieces and pieceCount grow together.
void SheetDrawing::drawPiece(Canvas& canvas, uint16_t x, uint16_t y, uint16_t stepX, uint16_t stepY, uint16_t number,
                             uint8_t cutWidth, bool showPieceNumber) {
  const PieceBox b = pieceBox(scaleX, scaleY, x, y, stepX, stepY, cutWidth);
  const std::string lengthLabel = std::to_string(int{stepX} - int{cutWidth});
  const std::string widthLabel = std::to_string(int{stepY} - int{cutWidth});
  const std::string numberText = std::to_string(number);
  DrawnPiece drawn;
  drawn.row = number;
  drawn.placedLength = int{stepX} - int{cutWidth};
  drawn.placedWidth = int{stepY} - int{cutWidth};
  if (toPrinter) {
    drawPrinterPiece(canvas, b, targetWidth, printMargin, lengthLabel, widthLabel, numberText, showPieceNumber);
    const int m = printMargin;
    // The turn puts the box's top on the right, so the edges are sorted here; contains needs left
    // below right.
    drawn.left = std::min(targetWidth - m - b.top, targetWidth - m - b.bottom);
    drawn.right = std::max(targetWidth - m - b.top, targetWidth - m - b.bottom);
    drawn.top = b.left;
    drawn.bottom = b.right;
  } else {
    const int originX = kDrawOriginX + offsetX;
    const int originY = kDrawOriginY + offsetY;
    drawWindowPiece(canvas, b, originX, originY, lengthLabel, widthLabel, numberText, showPieceNumber);
    drawn.left = b.left + originX;
    drawn.top = b.top + originY;
    drawn.right = b.right + originX;
    drawn.bottom = b.bottom + originY;
  }
  drawnPieces.push_back(drawn);
  ++pieceCount;
}

std::optional<DrawnPiece> SheetDrawing::pieceAt(int x, int y) const {
  // Neighbours without a cut width share their border line; the later one is drawn over it.
  for (auto it = drawnPieces.rbegin(); it != drawnPieces.rend(); ++it)
    if (it->contains(x, y)) return *it;
  return std::nullopt;
}

std::string pieceDescription(const Job& job, const DrawnPiece& piece, const Language& language) {
  if (piece.row < 1 || piece.row > kMaxRows) return format("%d x %d mm", piece.placedLength, piece.placedWidth);
  const PieceRow& p = job.row(piece.row);
  std::string text = format(language.translate("SheetDrawing", "Row %d: %d x %d mm").c_str(), int{piece.row},
                            int{p.length}, int{p.width});
  const std::string description = p.description.str();
  if (!description.empty()) text += " - " + description;
  if (p.mayTurn != 0) {
    text += language.translate("SheetDrawing", " - may turn");
    // A 600 x 400 row placed 400 long is marked as turned; a square piece never is, since its
    // length and width are the same.
    if (piece.placedLength != p.length && piece.placedLength == p.width)
      text += language.translate("SheetDrawing", " (turned here)");
  } else {
    text += language.translate("SheetDrawing", " - may not turn");
  }
  return text;
}

SheetFields SheetDrawing::drawSheet(const Session& session, Canvas& canvas) {
  const std::vector<Placement> records = readLayoutFile(session.path(session.layoutFileName));
  return drawSheet(session, records, canvas);
}

SheetFields SheetDrawing::drawSheet(const Session& session, const std::vector<Placement>& records, Canvas& canvas) {
  const Job& job = session.job;
  // The loop below adds to these, so without the reset a second drawing would count on from the
  // first.
  pieceCount = 0;
  usedArea = 0;
  drawnPieces.clear();
  offsetX = 0;
  offsetY = 0;

  // The frame; its silver inside is the sheet, and whatever no piece covers is waste.
  const int w = targetWidth;
  const int h = targetHeight;
  const bool scaled = toScale && !toPrinter;
  if (scaled) {
    // The sheet of the layout to draw, or the one drawn last when the layout has no records.
    for (const Placement& r : records) {
      if (r.layout != currentSheet) continue;
      sheetLength = r.sheetLength;
      sheetWidth = r.sheetWidth;
      break;
    }
  }
  if (toPrinter) {
    canvas.setBrushColor(kWhite);
    // The frame covers 0.8 of the page from printMargin on, while the pieces are measured from the
    // other side. With w 1000 and a margin of 100 both span 100 to 900; a margin other than a
    // tenth of the width would push them apart.
    canvas.rectangle(printMargin, 0, floorToInt(0.8 * w) + printMargin, floorToInt(0.8 * h));
  } else if (scaled && sheetLength != 0 && sheetWidth != 0) {
    const ScaledSheet s = scaledSheet(w - 21, h - 97, sheetLength, sheetWidth);
    offsetX = s.offsetX;
    offsetY = s.offsetY;
    canvas.setBrushColor(kSilver);
    canvas.setPenWidth(3);
    // At full size this equals the stretched frame below: s.width of w - 21 puts the right edge at
    // w - 12, and s.height of h - 97 the bottom at h - 40.
    canvas.rectangle(kFrameLeft + offsetX, kFrameTop + offsetY, kFrameLeft + offsetX + s.width + 3,
                     kFrameTop + offsetY + s.height + 3);
    canvas.setPenWidth(1);
  } else {
    canvas.setBrushColor(kSilver);
    canvas.setPenWidth(3);
    canvas.rectangle(kFrameLeft, kFrameTop, w - 12, h - 40);
    canvas.setPenWidth(1);
  }

  for (const Placement& r : records) {
    if (r.layout != currentSheet) continue;
    sheetLength = r.sheetLength;
    sheetWidth = r.sheetWidth;
    caption = format(session.language->translate("SheetDrawing", "Layout: Sheet %s %s %dx%d mm").c_str(),
                     job.material.str().c_str(), job.sheetType.str().c_str(), int{sheetLength}, int{sheetWidth});
    // A record without a sheet size (a damaged file) draws its pieces on a point instead of failing.
    const double spanX = toPrinter ? 0.8 * h : static_cast<double>(w - 21);
    // The spans are swapped on the printer, since the turned sheet has its length down the page.
    const double spanY = toPrinter ? 0.8 * w : static_cast<double>(h - 97);
    scaleX = sheetLength != 0 ? spanX / sheetLength : 0.0;
    scaleY = sheetWidth != 0 ? spanY / sheetWidth : 0.0;
    // Must take the same area as the frame above, or the pieces would not fill it.
    if (scaled) scaleX = scaleY = scaledSheet(w - 21, h - 97, sheetLength, sheetWidth).scale;
    repeat = r.repeat;
    sheetsUpToHere = r.sheetsUpToHere;
    // 32-bit arithmetic, as the totals stored in the job.
    usedArea =
        static_cast<int32_t>(static_cast<uint32_t>(usedArea) + static_cast<uint32_t>(r.pieceLength) * r.pieceWidth *
                                                                   static_cast<uint32_t>(r.piecesPerSheet()));

    // The row of the record's own size (none for layouts of a piece list without it).
    const uint16_t n = static_cast<uint16_t>(pieceRowOf(session.pieceTypes, r));
    for (int j = 0; j < r.fullRows; ++j)
      for (int k = 0; k < r.piecesPerRow; ++k)
        drawPiece(canvas, static_cast<uint16_t>(r.bandStart + k * r.pieceLength),
                  static_cast<uint16_t>(r.rowStart + j * r.pieceWidth), r.pieceLength, r.pieceWidth, n, job.cutWidth,
                  session.showPieceNumbers);
    // The incomplete row follows the full ones: with rowStart 0, 2 full rows and a pieceWidth of
    // 404 it lies at 808.
    for (int k = 0; k < r.piecesInPartialRow; ++k)
      drawPiece(canvas, static_cast<uint16_t>(r.bandStart + k * r.pieceLength),
                static_cast<uint16_t>(r.rowStart + r.fullRows * r.pieceWidth), r.pieceLength, r.pieceWidth, n,
                job.cutWidth, session.showPieceNumbers);
  }
  // Worked out after the loop, so a layout without records has the kept sheet's area with nothing
  // used: yield 0, waste 100.
  sheetArea = static_cast<int32_t>(uint32_t{sheetLength} * uint32_t{sheetWidth});
  return fields(job, *session.language);
}

SheetFields SheetDrawing::fields(const Job& job, const Language& language) const {
  SheetFields f;
  // The caption before any layout has been drawn is the program's own; a layout's caption was made
  // in the language of its drawing.
  f.caption = caption == kViewerInitialCaption
                  ? language.translate("SheetDrawing", "Distribuición de las piezas en la lámina")
                  : caption;
  if (layoutMismatch != LayoutMismatch::None)
    f.caption += " (" + language.translate("SheetDrawing", "made for an earlier version of the job") + ")";
  f.repeat = format(language.translate("SheetDrawing", "Repeat %d Sths.").c_str(), int{repeat});
  f.sheet =
      format(language.translate("SheetDrawing", "Sheet %d/%d").c_str(), int{sheetsUpToHere}, int{job.totalSheets});
  f.pieces = format(language.translate("SheetDrawing", "Pieces %d c.").c_str(), int{pieceCount});
  // Areas are held in square millimetres: a sheet of 2500 x 2000 is 5000000, which is 5 m2.
  f.sheetSurface = format(language.translate("SheetDrawing", "Surf. Sheet %sm2").c_str(),
                          language.decimal(sheetArea * 0.000001, 2).c_str());
  f.usedSurface = format(language.translate("SheetDrawing", "Surf. Used  %sm2").c_str(),
                         language.decimal(usedArea * 0.000001, 2).c_str());
  // Before any layout has been read there is no sheet: nothing is used and all is waste.
  const double yield = sheetArea != 0 ? static_cast<double>(usedArea) / sheetArea * 100 : 0.0;
  f.yield = format(language.translate("SheetDrawing", "Yield %s%%").c_str(), language.decimal(yield, 2).c_str());
  f.waste = format(language.translate("SheetDrawing", "Waste %s%%").c_str(), language.decimal(100 - yield, 2).c_str());
  f.firstPriorEnabled = currentSheet > 1;
  f.nextLastEnabled = currentSheet != job.layouts;
  f.addSheetsEnabled = job.totalPieces != job.piecesUsed;
  return f;
}

}  // namespace qv
