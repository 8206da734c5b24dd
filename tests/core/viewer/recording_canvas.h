#pragma once

// A canvas that keeps every rectangle and text with the pen, brush and font it was drawn with.
// Texts are measured by a fixed rule: each character is `size` pixels wide, and every text is
// size + 4 pixels high, so that tests can work the expected positions out by hand.

#include <string>
#include <vector>

#include "core/viewer/canvas.h"

namespace qv::test {

class RecordingCanvas : public PageCanvas {
 public:
  struct Rect {
    int x1, y1, x2, y2;
    Rgb brush;
    int pen;
    int page;
  };
  struct Text {
    int x, y;
    std::string text;
    std::string font;
    int size;
    FontStyle style;
    Rgb brush;
    int page;
  };
  std::vector<Rect> rects;
  std::vector<Text> texts;
  int pages = 1;
  int width = 0;
  int height = 0;

  RecordingCanvas(int pageWidth = 0, int pageHeight = 0) : width(pageWidth), height(pageHeight) {}

  void setBrushColor(Rgb c) override { brush_ = c; }
  void setPenWidth(int w) override { pen_ = w; }
  void setFontName(const std::string& n) override { font_ = n; }
  void setFontSize(int s) override { size_ = s; }
  void setFontStyle(FontStyle s) override { style_ = s; }
  void rectangle(int x1, int y1, int x2, int y2) override { rects.push_back({x1, y1, x2, y2, brush_, pen_, pages}); }
  void textOut(int x, int y, const std::string& t) override {
    texts.push_back({x, y, t, font_, size_, style_, brush_, pages});
  }
  int textWidth(const std::string& t) override { return static_cast<int>(t.size()) * size_; }
  int textHeight(const std::string&) override { return size_ + 4; }
  int pageWidth() const override { return width; }
  int pageHeight() const override { return height; }
  void newPage() override { ++pages; }

  // The texts equal to `t`, in drawing order.
  std::vector<Text> textsEqual(const std::string& t) const {
    std::vector<Text> out;
    for (const Text& x : texts)
      if (x.text == t) out.push_back(x);
    return out;
  }

 private:
  Rgb brush_{};
  int pen_ = 1;
  std::string font_;
  int size_ = 10;
  FontStyle style_ = FontStyle::Regular;
};

}  // namespace qv::test
