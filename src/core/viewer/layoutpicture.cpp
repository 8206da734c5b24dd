/*
 * Works out how large a layout's picture must be, draws it and names its file. The size from
 * layoutPictureSizeFor goes into drawLayoutPicture along with a canvas; the sheet is drawn first,
 * because the heading lines are built from the statistics that drawing returns. The session is
 * copied for each picture, so its language can be replaced without touching the caller's.
 */
#include "core/viewer/layoutpicture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/base/format.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/viewer/layoutsheet.h"
#include "core/viewer/printpages.h"

namespace qv {

namespace {

// The viewer's margins around the drawing area: left and right together, above and below together.
constexpr int kMarginsAcross = 21;
constexpr int kMarginsDown = 97;

// A language's words with the decimal point.
class WordsWithPoint : public Language {
 public:
  explicit WordsWithPoint(const Language& words) : words_(words) {}
  std::string translate(const char* context, const char* source) const override {
    return words_.translate(context, source);
  }
  char decimalPoint() const override { return '.'; }

 private:
  // Held by reference, so the wrapped language must outlive this object.
  const Language& words_;
};

std::string baseName(const std::string& quoteFileName) {
  const std::string stem = std::filesystem::path(quoteFileName).stem().string();
  return stem.empty() ? std::string("layouts") : stem;
}

}  // namespace

PictureSize layoutPictureSize(uint16_t sheetLength, uint16_t sheetWidth, int width) {
  PictureSize size{width, width * 2 / 3};
  if (sheetLength == 0 || sheetWidth == 0) return size;
  const double scale = static_cast<double>(width - kMarginsAcross) / sheetLength;
  // Rounding up keeps the sheet's last fraction of a pixel: 2440 x 1220 at width 1200 gives 1179 /
  // 2440 * 1220 = 589.5, so the height is 590 + 97 = 687.
  size.height = static_cast<int>(std::ceil(scale * sheetWidth)) + kMarginsDown;
  return size;
}

std::vector<uint16_t> layoutsToDraw(const Job& job, const std::vector<Placement>& records) {
  int last = 0;
  for (const Placement& r : records) last = std::max<int>(last, r.layout);
  // Numbers above the job's count are dropped, but gaps stay: records for layouts 1 and 4 in a job
  // of three give 1, 2, 3.
  last = std::min<int>(last, job.layouts);
  std::vector<uint16_t> out;
  // An int counter gets past 65535, where a uint16_t would wrap to 0 and never end the loop.
  for (int i = 1; i <= last; ++i) out.push_back(static_cast<uint16_t>(i));
  return out;
}

PictureSize layoutPictureSizeFor(const std::vector<Placement>& records, uint16_t layout, int width) {
  for (const Placement& r : records)
    if (r.layout == layout) return layoutPictureSize(r.sheetLength, r.sheetWidth, width);
  return layoutPictureSize(0, 0, width);
}

SheetFields drawLayoutPicture(const Session& jobSession, const std::vector<Placement>& records, uint16_t layout,
                              Canvas& canvas, PictureSize size) {
  const WordsWithPoint words(*jobSession.language);
  Session session = jobSession;
  // Points at a local, so this copy of the session must not outlive the function.
  session.language = &words;
  SheetDrawing drawing;
  drawing.currentSheet = layout;
  drawing.toScale = true;
  drawing.targetWidth = size.width;
  drawing.targetHeight = size.height;
  const SheetFields f = drawing.drawSheet(session, records, canvas);

  // The heading lines in the band above the sheet, each in a font small enough to fit on one line.
  canvas.setBrushColor(kWhite);
  canvas.setFontName("Arial");
  const int available = size.width - 2 * kFrameLeft;
  int y = 4;
  const std::vector<std::string> lines =
      layoutPageHeading(session, f, drawing, layoutSheetText(session, layoutNumber(records, layout)));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    canvas.setFontStyle(i + 1 < lines.size() ? FontStyle::Bold : FontStyle::Regular);
    int points = kHeadingPoints;
    // Steps down one point at a time until the line fits. At 4 points it stops, and a line still
    // too wide is drawn as it is.
    for (canvas.setFontSize(points); points > 4 && canvas.textWidth(line) > available; canvas.setFontSize(--points)) {
    }
    canvas.textOut(kFrameLeft, y, line);
    y += canvas.textHeight(line) + 2;
  }
  return f;
}

std::string layoutPictureFileName(const std::string& quoteFileName, int layout) {
  return baseName(quoteFileName) + format("-layout-%02d.svg", layout);
}

std::string allLayoutsPictureFileName(const std::string& quoteFileName) {
  return baseName(quoteFileName) + "-layouts.svg";
}

}  // namespace qv
