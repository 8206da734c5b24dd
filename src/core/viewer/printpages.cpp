/*
 * Prints the layouts of a job, with their cut lists if wanted, and its piece list, on a canvas
 * whose first page is already begun. printLayouts draws each layout through the caller's
 * SheetDrawing, whose target fields it overwrites, and writes the heading below from the fields
 * that drawing returned. The piece list goes in two steps: pieceListText collects the lines as
 * plain text, and printPieceList wraps them and lays them out in a PagedText before printing. Text
 * is measured with whatever font the canvas holds, so setting the font comes before wrapping or
 * fitting.
 */
#include "core/viewer/printpages.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/base/format.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/viewer/cutlistpages.h"
#include "core/viewer/layoutpicture.h"
#include "core/viewer/layoutsheet.h"
#include "core/viewer/pagedtext.h"

namespace qv {

namespace {

std::string jobName(const Session& session) {
  const std::string d = session.job.description.str();
  if (!d.empty()) return d;
  const std::string stem = std::filesystem::path(session.quoteFileName).filename().string();
  return stem.empty() ? session.language->translate("PrintPages", "(no name)") : stem;
}

// The columns of the printed piece list; a column is as wide as its heading or its words where
// these are wider than its numbers.
std::vector<TextColumn> pieceListColumns(const Language& language) {
  const std::string yes = language.translate("PrintPages", "yes");
  const std::string no = language.translate("PrintPages", "no");
  std::vector<TextColumn> columns{{language.translate("PrintPages", "Row"), 4, true},
                                  {language.translate("PrintPages", "Length"), 7, true},
                                  {language.translate("PrintPages", "Width"), 7, true},
                                  {language.translate("PrintPages", "Quantity"), 8, true},
                                  {language.translate("PrintPages", "Turn"), 4, false},
                                  {language.translate("PrintPages", "Description"), 0, false}};
  // A heading of 11 characters, say, widens Quantity from 8 to 11. This also widens the last
  // column, which is set back to 0 below because its cells are not padded.
  for (TextColumn& c : columns) c.width = std::max(c.width, characterCount(c.heading));
  columns[4].width = std::max({columns[4].width, characterCount(yes), characterCount(no)});
  columns.back().width = 0;
  return columns;
}

std::string dateText(const Real48& date) {
  if (date.value() == 0.0) return "";
  const CivilDate d = serialToDate(date.value());
  return format("%02d/%02d/%04d", d.day, d.month, d.year);
}

// Sets toPrinter back to false however the printing ends.
struct PrinterTarget {
  SheetDrawing& d;
  explicit PrinterTarget(SheetDrawing& drawing) : d(drawing) { d.toPrinter = true; }
  ~PrinterTarget() { d.toPrinter = false; }
};

// The words of a text, each with the spaces before it.
struct Word {
  std::string gap;
  std::string text;
};

// "a  b " gives "a" with no gap and "b" with a gap of two blanks. Trailing blanks are dropped, and
// a text of blanks alone gives no words.
std::vector<Word> wordsOf(const std::string& text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', i);
    if (start == std::string::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back({text.substr(i, start - i), text.substr(start, end - start)});
    i = end;
  }
  return words;
}

}  // namespace

int printMarginFor(int pageWidth) { return pageWidth / 10; }

std::string sheetKindText(const Job& job) {
  std::string sheet = job.material.str();
  if (!job.sheetType.empty()) sheet += (sheet.empty() ? "" : " ") + job.sheetType.str();
  return sheet;
}

std::vector<std::string> layoutPageHeading(const Session& session, const SheetFields& f, const SheetDrawing& d) {
  const Job& job = session.job;
  // With 7 sheets up to here and a repeat of 3, this layout covers sheets 5 to 7.
  const int first = int{d.sheetsUpToHere} - int{d.repeat} + 1;
  const std::string sheet = sheetKindText(job);
  std::string line1 = format(
      session.language
          ->translate("PrintPages", "%s - Sheet %s %dx%d mm - Layout %d of %d, Repeat %d Sths. (sheets %d to %d of %d)")
          .c_str(),
      jobName(session).c_str(), sheet.c_str(), int{d.sheetLength}, int{d.sheetWidth}, int{d.currentSheet},
      int{job.layouts}, int{d.repeat}, first, int{d.sheetsUpToHere}, int{job.totalSheets});
  std::string line2 = f.pieces + "   " + f.yield + "   " + f.waste + "   " + f.sheetSurface + "   " + f.usedSurface;
  return {line1, line2};
}

std::vector<std::string> layoutPageHeading(const Session& session, const SheetFields& f, const SheetDrawing& d,
                                           const std::string& board) {
  std::vector<std::string> lines = layoutPageHeading(session, f, d);
  // The plain heading has two lines, so begin() + 1 is valid. The board goes between them, which
  // keeps the figures last, where printLayouts sets them in regular type.
  if (!board.empty()) lines.insert(lines.begin() + 1, board);
  return lines;
}

// Breaks at spaces into lines that fit width in the canvas's current font. With room for 10
// characters of equal width, "aaaa  bbbb cc" becomes "aaaa  bbbb" and "cc". A single word that is
// too wide is not split: it gets a line and runs over. At least one line comes back, even for an
// empty text.
std::vector<std::string> wrapText(Canvas& canvas, const std::string& text, int width) {
  if (canvas.textWidth(text) <= width) return {text};
  std::vector<std::string> lines;
  std::string line;
  for (const Word& w : wordsOf(text)) {
    if (line.empty()) {
      line = lines.empty() ? w.gap + w.text : w.text;
      continue;
    }
    std::string longer = line + w.gap + w.text;
    if (canvas.textWidth(longer) <= width) {
      line = std::move(longer);
    } else {
      lines.push_back(line);
      line = w.text;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// Shrinks from points until the widest word fits, since wrapText can break a line but not a word.
// The canvas is left at the size returned, which the caller relies on; 1 is the floor and is taken
// without measuring.
int fitFontSize(Canvas& canvas, const std::string& text, int width, int points) {
  const std::vector<Word> words = wordsOf(text);
  int size = std::max(points, 1);
  for (;; --size) {
    canvas.setFontSize(size);
    if (size == 1) break;
    bool fits = true;
    for (const Word& w : words) fits = fits && canvas.textWidth(w.text) <= width;
    if (fits) break;
  }
  return size;
}

int printLayouts(const Session& session, SheetDrawing& drawing, PageCanvas& canvas) {
  return printLayouts(session, drawing, canvas, false);
}

int printLayouts(const Session& session, SheetDrawing& drawing, PageCanvas& canvas, bool withCutLists) {
  const int pw = canvas.pageWidth();
  const int ph = canvas.pageHeight();
  PrinterTarget target(drawing);
  drawing.printMargin = static_cast<uint16_t>(printMarginFor(pw));
  drawing.targetWidth = pw;
  drawing.targetHeight = ph;
  // The layout file is read once; a job that counts more layouts than its file holds (a damaged or
  // older quote file) prints no empty pages past the file's last layout.
  const std::vector<Placement> records = readLayoutFile(session.path(session.layoutFileName));
  const int last = static_cast<int>(layoutsToDraw(session.job, records).size());
  int pages = 0;
  for (int i = 1; i <= last; ++i) {
    if (pages > 0) canvas.newPage();
    // drawSheet takes no layout number as an argument, so it has to be in the drawing first.
    drawing.currentSheet = static_cast<uint16_t>(i);
    const SheetFields f = drawing.drawSheet(session, records, canvas);
    const SheetLayout layout = layoutNumber(records, static_cast<uint16_t>(i));
    // drawSheet has used the same canvas, so brush and font are set afresh before the line height
    // is taken at the full heading size.
    canvas.setBrushColor(kWhite);
    canvas.setFontName("Arial");
    canvas.setFontSize(kHeadingPoints);
    canvas.setFontStyle(FontStyle::Bold);
    const int lh = canvas.textHeight("M");
    int y = static_cast<int>(std::floor(0.8 * ph)) + lh;
    // From the left margin to the right edge of the printable page.
    const int width = pw - drawing.printMargin;
    const std::vector<std::string> headings = layoutPageHeading(session, f, drawing, layoutSheetText(session, layout));
    for (std::size_t h = 0; h < headings.size(); ++h) {
      const std::string& heading = headings[h];
      // The style goes before the fitting, as bold and regular words differ in width.
      canvas.setFontStyle(h + 1 < headings.size() ? FontStyle::Bold : FontStyle::Regular);
      const int points = fitFontSize(canvas, heading, width, kHeadingPoints);
      // After shrinking, the canvas holds the smaller size, so the height is measured again. Lines
      // advance by a quarter more than it: 20 gives 25.
      const int step = points == kHeadingPoints ? lh : canvas.textHeight("M");
      for (const std::string& line : wrapText(canvas, heading, width)) {
        canvas.textOut(drawing.printMargin, y, line);
        y += step + step / 4;
      }
    }
    ++pages;
    if (withCutLists) {
      canvas.newPage();
      pages +=
          printCutList(session, cutListOf(layout, session.job, session.pieceTypes, *session.language), last, canvas);
    }
  }
  return pages;
}

PieceListText pieceListText(const Session& session) {
  const Job& job = session.job;
  const Language& language = *session.language;
  PieceListText t;
  // Has to stay the first title: printPieceList sets the entry at index 0 in the bold title font.
  t.title.push_back(format(language.translate("PrintPages", "Piece list: %s").c_str(), jobName(session).c_str()));
  const std::string sheet = sheetKindText(job);
  const std::string date = dateText(job.date);
  if (date.empty())
    t.title.push_back(format(language.translate("PrintPages", "Sheet: %s %dmm x %dmm   Cut width: %d mm").c_str(),
                             sheet.c_str(), int{job.sheetLength}, int{job.sheetWidth}, int{job.cutWidth}));
  else
    t.title.push_back(
        format(language.translate("PrintPages", "Date: %s   Sheet: %s %dmm x %dmm   Cut width: %d mm").c_str(),
               date.c_str(), sheet.c_str(), int{job.sheetLength}, int{job.sheetWidth}, int{job.cutWidth}));
  const std::vector<TextColumn> columns = pieceListColumns(language);
  t.heading = tableHeading(columns);
  const std::string yes = language.translate("PrintPages", "yes");
  const std::string no = language.translate("PrintPages", "no");
  int rows = 0;
  long pieces = 0;
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    // A description alone doesn't make a row appear. Skipped rows leave gaps in the numbers: with
    // rows 1 and 4 filled, the list shows 1 and 4 and counts 2.
    if (p.length == 0 && p.width == 0 && p.quantity == 0) continue;
    ++rows;
    pieces += p.quantity;
    t.rows.push_back(tableLine(columns, {std::to_string(r), std::to_string(p.length), std::to_string(p.width),
                                         std::to_string(p.quantity), p.mayTurn ? yes : no, p.description.str()}));
  }
  t.totals.push_back(format(language.translate("PrintPages", "Rows: %d   Pieces: %ld").c_str(), rows, pieces));
  t.totals.push_back(format(
      language.translate("PrintPages", "Last optimization: %d sheets, %d layouts, %d of %d pieces placed, yield %s%%")
          .c_str(),
      int{job.totalSheets}, int{job.layouts}, int{job.piecesUsed}, int{job.totalPieces},
      language.decimal(job.totalYield.value(), 2).c_str()));
  t.totals.push_back(format(language.translate("PrintPages", "Surface of the sheets %sm2, surface used %sm2").c_str(),
                            language.decimal(job.totalSurface * 0.000001, 2).c_str(),
                            language.decimal(job.surfaceUsed * 0.000001, 2).c_str()));
  return t;
}

int printPieceList(const Session& session, PageCanvas& canvas) {
  const PieceListText t = pieceListText(session);
  const int pw = canvas.pageWidth();
  const int ph = canvas.pageHeight();
  const int left = printMarginFor(pw);
  // The right margin is a quarter of the left: a page 4000 wide gives left 400 and width 3500.
  const int width = std::max(1, pw - left - left / 4);
  const int top = ph / 20;

  canvas.setBrushColor(kWhite);
  canvas.setFontName("Arial");
  canvas.setFontSize(14);
  canvas.setFontStyle(FontStyle::Bold);
  const int titleHeight = canvas.textHeight("M");
  // The line font is set last and stays on the canvas, because the wrapping below measures with
  // it. Both sizes must agree with the 14 and 10 handed to print.
  canvas.setFontName("Courier New");
  canvas.setFontSize(10);
  canvas.setFontStyle(FontStyle::Regular);
  const int lh = std::max(1, canvas.textHeight("M"));
  // With a page height of 7000 and lines of 100, the footer stands at 6550 and lines may start
  // down to 6350.
  const int footerY = ph - ph / 20 - lh;
  const int lastLineY = footerY - 2 * lh;  // lines must start above this

  // Lay the lines out on pages first, so that the page count is known for the footers.
  // A line wider than the page (the header and the totals, longer in some languages) goes on under
  // itself.
  PagedText text{top, lastLineY, lh, t.heading};
  for (std::size_t i = 0; i < t.title.size(); ++i) {
    // The first title is placed whole, since the canvas holds the line font and not the one it is
    // printed in. These lines go through place, which makes no page break, so y is moved by hand.
    const std::vector<std::string> parts =
        i == 0 ? std::vector<std::string>{t.title[i]} : wrapText(canvas, t.title[i], width);
    for (std::size_t j = 0; j < parts.size(); ++j) {
      if (j > 0) text.y += lh;
      text.place(parts[j], i == 0);
    }
    text.y += (i == 0 ? titleHeight : lh) + lh / 2;
  }
  text.y += lh;
  // Page one gets its column heading here; on later pages addLine puts it there.
  text.addHeading();
  for (const std::string& r : t.rows) text.addLine(r);
  // This may move y past lastLineY; the next addLine then opens a new page, with the column
  // heading above the totals.
  text.y += lh;
  for (const std::string& r : t.totals)
    for (const std::string& part : wrapText(canvas, r, width)) text.addLine(part);
  return text.print(canvas, left, footerY, 14, 10, *session.language);
}

}  // namespace qv
