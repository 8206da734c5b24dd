// Every printed layout, cut list and drawing names the board its layout is cut from when it is not
// the job's own sheet: a line of its own in the heading under the drawing (bold, between the title
// line and the statistics), in the cut list's title block and in the drawing's heading.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boards_fixture.h"
#include "core/viewer/cutlist.h"
#include "core/viewer/cutlistpages.h"
#include "core/viewer/layoutpicture.h"
#include "core/viewer/printpages.h"
#include "recording_canvas.h"

namespace qv::test {
namespace {

using BoardPagesTest = BoardsFixture;

// The texts of a page in one font, in drawing order.
std::vector<RecordingCanvas::Text> textsOn(const RecordingCanvas& canvas, int page, const std::string& font) {
  // The tests index this result by position (title first, statistics last), so the order in which
  // the canvas recorded the texts must be kept.
  std::vector<RecordingCanvas::Text> out;
  for (const auto& t : canvas.texts)
    if (t.page == page && t.font == font) out.push_back(t);
  return out;
}

// Prints the fixture's four layouts without cut lists, so page n holds layout n, and compares each
// page's heading with the table.
TEST_F(BoardPagesTest, EachLayoutPageNamesItsBoardBetweenTheTitleAndTheStatistics) {
  SheetDrawing d;
  RecordingCanvas canvas(4800, 6600);
  ASSERT_EQ(printLayouts(session, d, canvas), 4);
  // The sheet ranges add up the repeats: layout 3 is cut twice, so it covers sheets 3 to 4 and
  // layout 4 starts at 5. The piece counts are for one sheet: layout 2 has 2 x 2 pieces plus the
  // single 400 x 200, which makes 5.
  const struct {
    int page;
    const char* title;
    std::string board;  // empty: the job's sheet, two heading lines
    const char* statistics;
  } pages[] = {
      {1, "Cocina - Sheet MDF 18mm 3302x2438 mm - Layout 1 of 4, Repeat 1 Sths. (sheets 1 to 1 of 5)", "",
       "Pieces 4 c."},
      {2, "Cocina - Sheet MDF 18mm 1200x800 mm - Layout 2 of 4, Repeat 1 Sths. (sheets 2 to 2 of 5)", kRemainderBoard,
       "Pieces 5 c."},
      {3, "Cocina - Sheet MDF 18mm 2440x1220 mm - Layout 3 of 4, Repeat 2 Sths. (sheets 3 to 4 of 5)", kStandardBoard,
       "Pieces 16 c."},
      {4, "Cocina - Sheet MDF 18mm 1220x1220 mm - Layout 4 of 4, Repeat 1 Sths. (sheets 5 to 5 of 5)", kHalfBoard,
       "Pieces 8 c."},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    // The font picks out the heading, so any other Arial text on the page would change the count
    // below.
    const std::vector<RecordingCanvas::Text> heading = textsOn(canvas, p.page, "Arial");
    // An ASSERT, because the checks below index into the heading and must not run on one that is
    // too short.
    ASSERT_EQ(heading.size(), p.board.empty() ? 2u : 3u);
    EXPECT_EQ(heading[0].text, p.title);
    EXPECT_EQ(heading[0].style, FontStyle::Bold);
    if (!p.board.empty()) {
      EXPECT_EQ(heading[1].text, p.board);
      EXPECT_EQ(heading[1].style, FontStyle::Bold);
      EXPECT_EQ(heading[1].size, kHeadingPoints);
      EXPECT_EQ(heading[1].x, heading[0].x);
      EXPECT_GT(heading[1].y, heading[0].y);
    }
    // With position 0, rfind only tests whether the line starts with the piece count; the rest of
    // the statistics is not compared here.
    EXPECT_EQ(heading.back().text.rfind(p.statistics, 0), 0u) << heading.back().text;
    EXPECT_EQ(heading.back().style, FontStyle::Regular);
    // The line before the last is the board when there is one, otherwise the title, so this covers
    // both heading lengths.
    EXPECT_GT(heading.back().y, heading[heading.size() - 2].y);
    EXPECT_LE(heading.back().y + heading.back().size + 4, 6600);
  }
}

TEST_F(BoardPagesTest, TheHeadingTakesTheBoardAsItsSecondLine) {
  SheetDrawing d;
  d.currentSheet = 2;
  NullCanvas none;
  // Only the returned fields are needed for the heading, so the drawing itself goes to a canvas
  // that is not examined.
  const SheetFields f = d.drawSheet(session, none);
  const std::vector<std::string> two = layoutPageHeading(session, f, d);
  ASSERT_EQ(two.size(), 2u);
  // An empty board must give the same two lines as leaving the argument out, with no blank line
  // between them.
  EXPECT_EQ(layoutPageHeading(session, f, d, ""), two);
  EXPECT_EQ(layoutPageHeading(session, f, d, kRemainderBoard),
            (std::vector<std::string>{two[0], kRemainderBoard, two[1]}));
}

TEST_F(BoardPagesTest, EachCutListNamesItsBoardInItsTitleBlock) {
  const std::string measured =
      "At: from the part's start edge.  Fence: from the last cut or the edge, the size cut off.";
  const struct {
    uint16_t layout;
    std::vector<std::string> title;
  } lists[] = {
      {1,
       {"Cut list: Cocina - Layout 1 of 4", "Sheet: MDF 18mm 3302 x 2438 mm   Sheets: 1   Cut width: 0 mm", measured}},
      {2,
       {"Cut list: Cocina - Layout 2 of 4", "Sheet: MDF 18mm 1200 x 800 mm   Sheets: 1   Cut width: 0 mm",
        kRemainderBoard, measured}},
      {3,
       {"Cut list: Cocina - Layout 3 of 4", "Sheet: MDF 18mm 2440 x 1220 mm   Sheets: 2   Cut width: 0 mm",
        kStandardBoard, measured}},
      {4,
       {"Cut list: Cocina - Layout 4 of 4", "Sheet: MDF 18mm 1220 x 1220 mm   Sheets: 1   Cut width: 0 mm", kHalfBoard,
        measured}},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.layout);
    const CutList list = cutListOf(layoutNumber(records, l.layout), session.job, session.pieceTypes);
    ASSERT_TRUE(list) << list.problem;
    // The list holds the remainder's index counted from 0, while the printed text counts from 1:
    // index 1 reads "record 2". Standard and half sheets give -1, just like the job's own sheet.
    EXPECT_EQ(list.remainder, l.layout == 2 ? 1 : -1);
    EXPECT_EQ(cutListText(session, list, 4).title, l.title);
  }

  // Printed after each layout's page: the board on the layout's page and on its cut list's.
  SheetDrawing d;
  RecordingCanvas canvas(4800, 6600);
  // Each of the four layouts takes one page and its cut list another, so layout n is on page 2n -
  // 1 and its list on page 2n.
  ASSERT_EQ(printLayouts(session, d, canvas, true), 8);
  // Collects the page and font of every text equal to the board's name. Comparing the whole vector
  // also fails if the name turns up on a further page or twice on one; the font tells the layout's
  // heading (Arial) from the cut list (Courier New).
  auto pagesOf = [&](const std::string& text) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& t : canvas.textsEqual(text)) out.emplace_back(t.page, t.font);
    return out;
  };
  using Pages = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(pagesOf(kRemainderBoard), (Pages{{3, "Arial"}, {4, "Courier New"}}));
  EXPECT_EQ(pagesOf(kStandardBoard), (Pages{{5, "Arial"}, {6, "Courier New"}}));
  EXPECT_EQ(pagesOf(kHalfBoard), (Pages{{7, "Arial"}, {8, "Courier New"}}));
}

TEST_F(BoardPagesTest, TheDrawingsHeadingNamesTheBoardAboveTheSheet) {
  // One layout on the job's sheet and one on a remainder: the heading without and with a board
  // line.
  for (uint16_t layout : {uint16_t{1}, uint16_t{2}}) {
    SCOPED_TRACE(layout);
    RecordingCanvas picture;
    const PictureSize size = layoutPictureSizeFor(records, layout);
    (void)drawLayoutPicture(session, records, layout, picture, size);
    const std::vector<RecordingCanvas::Text> heading = textsOn(picture, 1, "Arial");
    ASSERT_EQ(heading.size(), layout == 1 ? 2u : 3u);
    if (layout == 2) {
      EXPECT_EQ(heading[1].text, kRemainderBoard);
      EXPECT_EQ(heading[1].style, FontStyle::Bold);
      EXPECT_EQ((std::pair{heading[1].x, heading[1].y}), (std::pair{6, 4 + 13 + 2}));
    }
    EXPECT_EQ(heading.back().style, FontStyle::Regular);
    // Every line above the sheet's frame.
    EXPECT_LT(heading.back().y + heading.back().size + 4, picture.rects.front().y1);
  }
}

}  // namespace
}  // namespace qv::test
