/*
 * Renders layout pictures into SVG documents in memory and writes them to disk. A shared helper
 * sets up the generator and painter, and its callers supply the drawing, either one picture or all
 * of them stacked. The export reads the placements once and uses them for every file.
 */
#include "print/svgexport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <filesystem>
#include <system_error>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/viewer/layoutpicture.h"
#include "print/paintercanvas.h"

namespace qv::print {

namespace {

// Screen pixels: the fonts' points become pixels as on the viewer's window.
constexpr int kSvgResolution = 96;

// Without a description the title is the quote's file name, extension included but no folders.
QString titleOf(const Session& session) {
  const std::string d = session.job.description.str();
  return QString::fromStdString(d.empty() ? std::filesystem::path(session.quoteFileName).filename().string() : d);
}

// Draws with `draw` on an SVG document of width x height pixels and returns its bytes.
template <typename Draw>
std::vector<uint8_t> svgDocument(const Session& session, int width, int height, Draw draw) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setResolution(kSvgResolution);
  generator.setSize(QSize(width, height));
  // The view box equals the size, so one drawing unit is one pixel.
  generator.setViewBox(QRect(0, 0, width, height));
  generator.setTitle(titleOf(session));
  generator.setDescription(QStringLiteral("Quorvane"));
  {
    QPainter painter;
    if (!painter.begin(&generator))
      throw IoError("SVG", QCoreApplication::translate("SvgExport", "the drawing could not be started").toStdString());
    // An SVG has no background of its own; without this fill the viewer's page colour would show
    // through.
    painter.fillRect(QRect(0, 0, width, height), Qt::white);
    draw(painter);
    // The generator completes its output when painting ends, so the buffer may be read only after
    // this.
    painter.end();
  }
  const QByteArray& bytes = buffer.data();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<uint8_t> layoutSvg(const Session& session, const std::vector<Placement>& records, uint16_t layout) {
  const PictureSize size = layoutPictureSizeFor(records, layout);
  return svgDocument(session, size.width, size.height, [&](QPainter& painter) {
    PainterCanvas canvas(painter);
    (void)drawLayoutPicture(session, records, layout, canvas, size);
  });
}

// Heights are summed first because the document's size must be known before drawing starts.
// Pictures 300 and 200 high give a document 500 high, with the second drawn from y = 300.
std::vector<uint8_t> allLayoutsSvg(const Session& session, const std::vector<Placement>& records,
                                   const std::vector<uint16_t>& layouts) {
  int height = 0;
  for (uint16_t layout : layouts) height += layoutPictureSizeFor(records, layout).height;
  return svgDocument(session, kPictureWidth, height, [&](QPainter& painter) {
    int top = 0;
    for (uint16_t layout : layouts) {
      const PictureSize size = layoutPictureSizeFor(records, layout);
      // Saving and restoring undoes the shift, so `top` is always measured from the document's
      // origin, and the pens and fonts of one picture do not carry over to the next.
      painter.save();
      painter.translate(0, top);
      PainterCanvas canvas(painter);
      (void)drawLayoutPicture(session, records, layout, canvas, size);
      painter.restore();
      top += size.height;
    }
  });
}

std::vector<std::string> exportLayoutsAsSvg(const Session& session, const std::string& folder) {
  std::vector<std::string> written;
  // With nothing to draw it returns before the folder is made, so no empty folder is left.
  if (session.job.layouts == 0) return written;
  const std::vector<Placement> records = readLayoutFile(session.path(session.layoutFileName));
  const std::vector<uint16_t> layouts = layoutsToDraw(session.job, records);
  if (layouts.empty()) return written;

  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An existing folder sets no error, so the code is tested and not the return value, which is
  // false in that case.
  if (error) throw IoError(folder, error.message());
  const std::filesystem::path dir(folder);
  for (uint16_t layout : layouts) {
    const std::string file = (dir / layoutPictureFileName(session.quoteFileName, layout)).string();
    writeFileAtomically(file, layoutSvg(session, records, layout));
    written.push_back(file);
  }
  // The combined file is written for a single layout too: one layout gives two paths, three give
  // four. If a write throws, the files already written stay.
  const std::string all = (dir / allLayoutsPictureFileName(session.quoteFileName)).string();
  writeFileAtomically(all, allLayoutsSvg(session, records, layouts));
  written.push_back(all);
  return written;
}

}  // namespace qv::print
