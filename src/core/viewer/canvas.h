#pragma once

// The drawing surface of the layout pictures, the printed pages and the labels. The window, the
// printer and the PDF writer implement it with a painter; tests record what is drawn.
//
// Coordinates are device pixels. Font sizes are in points, as on the printer: the device turns them
// into pixels. Texts are UTF-8.

#include <cstdint>
#include <string>

namespace qv {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kBlack{0, 0, 0};

enum class FontStyle { Regular, Bold };

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void setBrushColor(Rgb colour) = 0;
  virtual void setPenWidth(int width) = 0;
  virtual void setFontName(const std::string& name) = 0;
  virtual void setFontSize(int points) = 0;
  virtual void setFontStyle(FontStyle style) = 0;

  // A rectangle filled with the brush and outlined with the pen; the right and bottom edges are
  // exclusive: (x1, y1) to (x2 - 1, y2 - 1). Corners may come in any order.
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
  // A text whose top left corner is (x, y), drawn opaque on the brush colour.
  virtual void textOut(int x, int y, const std::string& text) = 0;
  virtual int textWidth(const std::string& text) = 0;
  virtual int textHeight(const std::string& text) = 0;
};

// A printer page or a PDF writer: a canvas with a page size and pages.
class PageCanvas : public Canvas {
 public:
  // Printable width and height of the page, in device pixels.
  virtual int pageWidth() const = 0;
  virtual int pageHeight() const = 0;
  // Ends the page drawn and starts the next one.
  virtual void newPage() = 0;
};

// Keeps the font name, size and style it was given; draws nothing and measures every text as 0.
// For computing a drawing's statistics without drawing it.
class NullCanvas : public PageCanvas {
 public:
  void setBrushColor(Rgb) override {}
  void setPenWidth(int) override {}
  void setFontName(const std::string&) override {}
  void setFontSize(int) override {}
  void setFontStyle(FontStyle) override {}
  void rectangle(int, int, int, int) override {}
  void textOut(int, int, const std::string&) override {}
  int textWidth(const std::string&) override { return 0; }
  int textHeight(const std::string&) override { return 0; }
  int pageWidth() const override { return 0; }
  int pageHeight() const override { return 0; }
  void newPage() override {}
};

}  // namespace qv
