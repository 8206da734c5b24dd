/*
 * Turns the core's drawing calls into QPainter calls on a painter that the caller owns and has
 * already begun. Brush colour, pen width and font are kept here: the first two are used when a
 * shape or text is drawn, while the font is handed to the painter at each change. Measuring and
 * drawing use the same font and device, so that sizes agree.
 */
#include "print/paintercanvas.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPen>

namespace qv::print {

namespace {
// The hint guides Qt to a similar font when the family is not installed: "courier new" gives a
// typewriter face, "Times" a serif one.
QFont::StyleHint hintFor(const QString& family) {
  if (family.startsWith(QLatin1String("Courier"), Qt::CaseInsensitive)) return QFont::TypeWriter;
  if (family.startsWith(QLatin1String("Times"), Qt::CaseInsensitive)) return QFont::Serif;
  return QFont::SansSerif;
}
}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, QPagedPaintDevice* pages) : painter_(painter), pages_(pages) {
  font_ = QFont(QStringLiteral("Arial"));
  font_.setStyleHint(QFont::SansSerif);
  font_.setPointSize(10);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  applyFont();
}

// The painter holds its own copy of the font, so a change of font_ must be followed by this call,
// or text would be drawn in another font than it is measured in.
void PainterCanvas::applyFont() { painter_.setFont(font_); }

void PainterCanvas::setBrushColor(Rgb c) { brush_ = QColor(c.r, c.g, c.b); }
void PainterCanvas::setPenWidth(int width) { penWidth_ = width; }

void PainterCanvas::setFontName(const std::string& name) {
  const QString family = QString::fromStdString(name);
  if (font_.family() == family) return;
  font_.setFamily(family);
  font_.setStyleHint(hintFor(family));
  applyFont();
}

void PainterCanvas::setFontSize(int points) {
  // Qt accepts point sizes above 0 only, so 0 or -3 becomes 1.
  font_.setPointSize(points > 0 ? points : 1);
  applyFont();
}

void PainterCanvas::setFontStyle(FontStyle style) {
  font_.setBold(style == FontStyle::Bold);
  applyFont();
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // The outline runs along the inside of (x1, y1)-(x2, y2), right and bottom edges exclusive.
  QPen pen(Qt::black);
  pen.setWidth(penWidth_);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
  painter_.setBrush(brush_);
  // drawRect() with a one-pixel pen covers one pixel more than the width given. From x1 = 10 to x2
  // = 20, w is 9 and the pixels 10 to 19 are drawn.
  const int w = x2 - x1 - 1;
  const int h = y2 - y1 - 1;
  // The corners are in order by now, so a negative value means that two edges coincide and there
  // is nothing to draw.
  if (w < 0 || h < 0) return;
  painter_.drawRect(QRect(x1, y1, w, h).adjusted(0, 0, 0, 0));
}

void PainterCanvas::textOut(int x, int y, const std::string& text) {
  const QString s = QString::fromStdString(text);
  const QFontMetrics fm(font_, painter_.device());
  // `y` is the top of the text, whereas drawText() wants the baseline, hence the ascent below. The
  // background must come first, or it would cover the text.
  painter_.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), brush_);
  painter_.setPen(Qt::black);
  painter_.drawText(x, y + fm.ascent(), s);
}

int PainterCanvas::textWidth(const std::string& text) {
  return QFontMetrics(font_, painter_.device()).horizontalAdvance(QString::fromStdString(text));
}

int PainterCanvas::textHeight(const std::string&) { return QFontMetrics(font_, painter_.device()).height(); }

int PainterCanvas::pageWidth() const { return painter_.device() ? painter_.device()->width() : 0; }
int PainterCanvas::pageHeight() const { return painter_.device() ? painter_.device()->height() : 0; }

void PainterCanvas::newPage() {
  if (pages_) pages_->newPage();
}

}  // namespace qv::print
