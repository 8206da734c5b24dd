#pragma once

// The drawing surface of the core's pictures on a Qt paint device: the viewer window, a printer, a
// PDF writer or an image. Needs Qt GUI only, so that the batch command prints without the windows.

#include <QFont>
#include <QPainter>

#include "core/viewer/canvas.h"

class QPagedPaintDevice;

namespace qv::print {

class PainterCanvas : public PageCanvas {
 public:
  // `pages` is the paged device behind the painter (printer or PDF writer), or null for a window.
  explicit PainterCanvas(QPainter& painter, QPagedPaintDevice* pages = nullptr);

  void setBrushColor(Rgb colour) override;
  void setPenWidth(int width) override;
  void setFontName(const std::string& name) override;
  void setFontSize(int points) override;
  void setFontStyle(FontStyle style) override;
  void rectangle(int x1, int y1, int x2, int y2) override;
  void textOut(int x, int y, const std::string& text) override;
  int textWidth(const std::string& text) override;
  int textHeight(const std::string& text) override;
  int pageWidth() const override;
  int pageHeight() const override;
  void newPage() override;

 private:
  void applyFont();
  QPainter& painter_;
  QPagedPaintDevice* pages_;
  QColor brush_{Qt::white};
  int penWidth_ = 1;
  QFont font_;
};

}  // namespace qv::print
