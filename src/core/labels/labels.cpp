#include "core/labels/labels.h"

#include "core/base/format.h"

namespace qv {

namespace {
int perExtent(int page, int label, int gap) {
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
  if (!g.fits()) return out;
  const double sx = static_cast<double>(pageWidth) / pageWidthMm;
  const double sy = static_cast<double>(pageHeight) / pageHeightMm;
  const int L = s.labelLength, W = s.labelWidth, CG = s.columnGap, RG = s.rowGap;
  int j = 0;
  int page = 0;
  for (int n = 1; n <= kMaxRows && job.row(n).length != 0; ++n) {
    const int count = s.onePerPiece ? job.row(n).quantity : 1;
    for (int i = 0; i < count; ++i) {
      if (j == g.perPage()) {
        ++page;
        j = 0;
      }
      const int r = j / g.perRow;
      const int c = j % g.perRow;
      LabelSlot slot;
      slot.page = page;
      slot.row = n;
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

std::vector<std::string> labelLines(const Job& job, int n) {
  const PieceRow& p = job.row(n);
  return {std::to_string(n), format("%dmm x %dmm", int{p.length}, int{p.width}), p.description.str(),
          p.mayTurn != 0 ? "rotar" : "no rotar"};
}

void drawLabelPreview(Canvas& canvas, int boxWidth, int boxHeight, const LabelSettings& s) {
  const int L = s.labelLength, W = s.labelWidth, CG = s.columnGap, RG = s.rowGap;
  canvas.setBrushColor(kWhite);
  canvas.setPenWidth(1);
  canvas.rectangle(0, 0, boxWidth, boxHeight);
  if (L + CG == 0 || W + RG == 0) return;
  const int rows = (2 * boxHeight) / (W + RG);
  const int columns = (2 * boxWidth) / (L + CG);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      canvas.rectangle((L + CG) * c / 2, (W + RG) * r / 2, ((L + CG) * c + L) / 2, ((W + RG) * r + W) / 2);
}

void printLabel(Canvas& canvas, const Job& job, int n, int x1, int y1, int x2, int y2, bool border) {
  canvas.setBrushColor(kWhite);
  if (border) canvas.rectangle(x1, y1, x2, y2);
  canvas.setFontName("Courier New");
  canvas.setFontSize(14);
  canvas.setFontStyle(FontStyle::Bold);
  const int h = canvas.textHeight("M");
  int y = y1 + (y2 - y1 - 4 * h) / 2;
  canvas.setFontName("Times Roman");
  canvas.setFontSize(11);
  canvas.setFontStyle(FontStyle::Regular);
  for (const std::string& line : labelLines(job, n)) {
    const int x = x1 + (x2 - x1 - canvas.textWidth(line)) / 2;
    canvas.textOut(x, y, line);
    y += h;
  }
}

int printLabels(PageCanvas& canvas, const Job& job, const LabelSettings& s, uint16_t pageWidthMm,
                uint16_t pageHeightMm) {
  const std::vector<LabelSlot> slots =
      labelSlots(job, s, pageWidthMm, pageHeightMm, canvas.pageWidth(), canvas.pageHeight());
  int page = 0;
  for (const LabelSlot& slot : slots) {
    if (slot.page != page) {
      canvas.newPage();
      page = slot.page;
    }
    printLabel(canvas, job, slot.row, slot.X1, slot.Y1, slot.X2, slot.Y2, s.drawBorder);
  }
  return static_cast<int>(slots.size());
}

}  // namespace qv
