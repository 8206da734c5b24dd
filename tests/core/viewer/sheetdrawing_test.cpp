/*
 * Draws sheets onto a recording canvas and compares rectangles, texts and header fields with
 * positions worked out by hand, first for the window, then for the printer page. drawSheet takes a
 * layout's placements, sets the scale from the sheet size, draws frame and pieces and returns the
 * fields; some tests set the scale themselves and call drawPiece directly. The drawing object
 * keeps its caption and sheet size between calls, so the order of calls in a test matters. In the
 * window a sheet's length runs across from the corner (7, 55); on the printer page it runs down,
 * and the width runs leftwards from the right margin.
 */
#include "core/viewer/sheetdrawing.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/model/session.h"
#include "core/viewer/printpages.h"
#include "drawing_fixture.h"
#include "placements.h"
#include "recording_canvas.h"
#include "test_support.h"

namespace qv {
namespace {

using test::RecordingCanvas;

// Builds a placement for a layout used once: its repeat is 1 and its running sheet count equals
// the layout number. A test that needs other counts overwrites them afterwards, as
// RepeatAndSheetFields does.
Placement record(uint16_t layout, uint16_t pieceType, uint16_t pieceLength, uint16_t pieceWidth, uint16_t piecesPerRow,
                 uint16_t fullRows, uint16_t piecesInPartialRow, uint16_t sheetLength, uint16_t sheetWidth) {
  Placement r = test::placement(layout, 1, layout, pieceType, pieceLength, pieceWidth, piecesPerRow, fullRows,
                                sheetLength, sheetWidth);
  r.piecesInPartialRow = piecesInPartialRow;
  return r;
}

// Adds nothing to the shared fixture; it gives these tests their suite name and is the base that
// PrinterPageTest extends.
class SheetDrawingTest : public test::SheetDrawingFixture {};

TEST_F(SheetDrawingTest, WindowFrameRectanglesLabelsAndNumber) {
  const SheetFields f = d.drawSheet(session, {record(1, 1, 500, 300, 2, 1, 0, 1000, 600)}, canvas);
  // The window's drawing area is 1000 x 600 pixels, so this sheet gets one pixel per unit and the
  // positions below are sheet sizes counted from the corner (7, 55).
  EXPECT_DOUBLE_EQ(d.scaleX, 1.0);
  EXPECT_DOUBLE_EQ(d.scaleY, 1.0);
  ASSERT_EQ(canvas.rects.size(), 3u);
  const auto& frame = canvas.rects[0];
  EXPECT_EQ((std::vector<int>{frame.x1, frame.y1, frame.x2, frame.y2}), (std::vector<int>{6, 54, 1009, 657}));
  EXPECT_EQ(frame.brush, kSilver);
  EXPECT_EQ(frame.pen, 3);
  // With no cut width neighbours share their border: (0,0)-(501,301), the next one from 500.
  const auto& p1 = canvas.rects[1];
  EXPECT_EQ((std::vector<int>{p1.x1, p1.y1, p1.x2, p1.y2}), (std::vector<int>{7, 55, 508, 356}));
  EXPECT_EQ(p1.brush, kWhite);
  EXPECT_EQ(p1.pen, 1);
  EXPECT_EQ(canvas.rects[2].x1, 507);
  EXPECT_EQ(canvas.rects[2].x2, 1008);

  // Length label centred under the top edge at size 9.
  const auto lengths = canvas.textsEqual("500");
  ASSERT_EQ(lengths.size(), 2u);
  // Three characters at size 9 make 27 pixels; half of that, 13, is taken from the piece's middle:
  // 7 + 250 - 13 = 244.
  EXPECT_EQ(lengths[0].x, 7 + 250 - 13);
  EXPECT_EQ(lengths[0].y, 55 + 2);
  EXPECT_EQ(lengths[0].size, 9);
  EXPECT_EQ(lengths[0].font, "Courier New");
  EXPECT_EQ(lengths[0].style, FontStyle::Regular);
  EXPECT_EQ(lengths[0].brush, kWhite);
  // Width label down the left edge, centred: 3 characters of 13 pixels, each 11 below the last.
  std::vector<RecordingCanvas::Text> width;
  for (const auto& t : canvas.texts)
    if (t.x == 7 + 4) width.push_back(t);
  ASSERT_EQ(width.size(), 3u);
  EXPECT_EQ(width[0].text, "3");
  EXPECT_EQ(width[0].y, 55 + 150 - 19 + 3);
  EXPECT_EQ(width[1].y, width[0].y + 11);
  EXPECT_EQ(width[2].text, "0");
  // Number in bold, centred.
  const auto numbers = canvas.textsEqual("4");
  ASSERT_EQ(numbers.size(), 2u);
  // One character of size 9 is 9 pixels wide and 13 high; the halves, rounded down, are 4 and 6.
  EXPECT_EQ(numbers[0].x, 7 + 250 - 4);
  EXPECT_EQ(numbers[0].y, 55 + 150 - 6);
  EXPECT_EQ(numbers[0].style, FontStyle::Bold);
  // The next piece's labels start regular again.
  EXPECT_EQ(lengths[1].style, FontStyle::Regular);

  EXPECT_EQ(f.caption, "Layout: Sheet MDF Blanco 1000x600 mm");
  EXPECT_EQ(f.pieces, "Pieces 2 c.");
  EXPECT_EQ(f.sheetSurface, "Surf. Sheet 0.60m2");
  EXPECT_EQ(f.usedSurface, "Surf. Used  0.30m2");
  EXPECT_EQ(f.yield, "Yield 50.00%");
  EXPECT_EQ(f.waste, "Waste 50.00%");
  EXPECT_EQ(d.pieceCount, 2);
  EXPECT_EQ(d.usedArea, 300000);
  EXPECT_EQ(d.sheetArea, 600000);
}

// A record's sizes include the cut: 503 x 303 with a cut width of 3 is a piece of 500 x 300, and
// that is what its labels must say.
TEST_F(SheetDrawingTest, CutWidthLeavesAGapAndLabelsTheNominalSize) {
  session.job.cutWidth = 3;
  d.drawSheet(session, {record(1, 3, 503, 303, 2, 1, 0, 1000, 600)}, canvas);
  ASSERT_EQ(canvas.rects.size(), 3u);
  const auto& p1 = canvas.rects[1];
  EXPECT_EQ((std::vector<int>{p1.x1, p1.y1, p1.x2, p1.y2}), (std::vector<int>{7, 55, 7 + 502, 55 + 302}));
  EXPECT_EQ(canvas.rects[2].x1, 7 + 503);
  EXPECT_EQ(canvas.textsEqual("500").size(), 2u);
  EXPECT_TRUE(canvas.textsEqual("503").empty());
  EXPECT_EQ(canvas.textsEqual("6").size(), 2u);
}

TEST_F(SheetDrawingTest, NarrowPieceGetsTinyLengthLabelAtItsLeftEdge) {
  // drawPiece uses the scale as it stands. drawSheet would set it from the sheet, so a direct call
  // needs it set first.
  d.scaleX = d.scaleY = 1;
  d.drawPiece(canvas, 100, 0, 10, 300, 1, 0, false);
  const auto label = canvas.textsEqual("10");
  ASSERT_EQ(label.size(), 1u);
  // At size 9 the label would be 18 pixels wide on a piece of 10; at size 2 it takes 4.
  EXPECT_EQ(label[0].size, 2);
  EXPECT_EQ(label[0].x, 7 + 100 + 1);
  EXPECT_EQ(label[0].y, 55 + 2);
  EXPECT_EQ(d.pieceCount, 1);
}

TEST_F(SheetDrawingTest, ShortPieceInFirstRowStartsItsWidthLabelOnTheFrame) {
  d.scaleX = d.scaleY = 1;
  d.drawPiece(canvas, 0, 0, 500, 20, 1, 0, false);
  std::vector<RecordingCanvas::Text> width;
  for (const auto& t : canvas.texts)
    if (t.x == 7 + 4) width.push_back(t);
  ASSERT_EQ(width.size(), 2u);
  EXPECT_EQ(width[0].text, "2");
  EXPECT_EQ(width[0].y, 55 - 2);  // two pixels above the piece
  // At size 8 a character is 12 pixels high and the second starts 10 below the first, so the label
  // spans 22 pixels on a piece about 20 high.
  EXPECT_EQ(width[0].size, 8);
  EXPECT_EQ(width[1].y, 55 - 2 + 12 - 2);
}

// Length and width have scales of their own, so proportions are not kept: the 2000 x 2000 sheet is
// drawn at 0.5 across and 0.3 down.
TEST_F(SheetDrawingTest, SheetIsStretchedToTheDrawingArea) {
  for (auto [l, w] : {std::pair<uint16_t, uint16_t>{3302, 2438}, {2000, 2000}}) {
    RecordingCanvas c;
    d.drawSheet(session, {record(1, 1, l, w, 1, 1, 0, l, w)}, c);
    EXPECT_DOUBLE_EQ(d.scaleX, 1000.0 / l);
    EXPECT_DOUBLE_EQ(d.scaleY, 600.0 / w);
    ASSERT_EQ(c.rects.size(), 2u);
    EXPECT_NEAR(c.rects[1].x2, 7 + 1000, 1);
    EXPECT_NEAR(c.rects[1].y2, 55 + 600, 1);
  }
}

TEST_F(SheetDrawingTest, RepeatAndSheetFields) {
  session.job.layouts = 3;
  session.job.totalSheets = 9;
  Placement r = record(2, 1, 500, 300, 1, 1, 0, 1000, 600);
  r.repeat = 4;
  // The sheet field shows the number of the layout's last sheet: repeated 4 times and ending at 7,
  // layout 2 covers sheets 4 to 7 of 9.
  r.sheetsUpToHere = 7;
  d.currentSheet = 2;
  const SheetFields f = d.drawSheet(session, {record(1, 1, 500, 300, 1, 1, 0, 1000, 600), r}, canvas);
  EXPECT_EQ(f.repeat, "Repeat 4 Sths.");
  EXPECT_EQ(f.sheet, "Sheet 7/9");
  EXPECT_EQ(f.pieces, "Pieces 1 c.");  // one sheet, not times the repeat count
  EXPECT_TRUE(f.firstPriorEnabled);
  EXPECT_TRUE(f.nextLastEnabled);
}

TEST_F(SheetDrawingTest, PieceNumbersFollowTheSettingAndTheRowAlsoWhenTurned) {
  // Both piece types carry the number 4. The second record has no full row, so its one piece also
  // shows that partial rows are numbered.
  const std::vector<Placement> recs{record(1, 1, 500, 300, 1, 1, 0, 1000, 600),
                                    record(1, 2, 300, 500, 1, 0, 1, 1000, 600)};
  session.showPieceNumbers = true;
  d.drawSheet(session, recs, canvas);
  EXPECT_EQ(canvas.textsEqual("4").size(), 2u);
  session.showPieceNumbers = false;
  RecordingCanvas c2;
  d.drawSheet(session, recs, c2);
  EXPECT_TRUE(c2.textsEqual("4").empty());
  for (const auto& t : c2.texts) EXPECT_EQ(t.style, FontStyle::Regular);
}

TEST_F(SheetDrawingTest, ButtonsFollowTheLayoutShownAndTheLeftOverPieces) {
  session.job.layouts = 3;
  struct Case {
    uint16_t sheet;
    uint16_t total, used;
    bool firstPrior, nextLast, add;
  };
  // The first pair of buttons needs a layout before the current one, the second pair a layout
  // after it, and adding sheets needs pieces left over: 10 of 10 used turns it off, 8 of 10 turns
  // it on.
  for (const Case& c :
       {Case{1, 10, 10, false, true, false}, Case{2, 10, 8, true, true, true}, Case{3, 10, 8, true, false, true}}) {
    session.job.totalPieces = c.total;
    session.job.piecesUsed = c.used;
    d.currentSheet = c.sheet;
    const SheetFields f = d.drawSheet(session, {}, canvas);
    EXPECT_EQ(f.firstPriorEnabled, c.firstPrior) << c.sheet;
    EXPECT_EQ(f.nextLastEnabled, c.nextLast) << c.sheet;
    EXPECT_EQ(f.addSheetsEnabled, c.add) << c.sheet;
  }
}

TEST_F(SheetDrawingTest, LayoutWithoutRecordsDrawsTheFrameAndKeepsTheHeader) {
  SheetFields f = d.drawSheet(session, {}, canvas);
  EXPECT_EQ(f.caption, kViewerInitialCaption);
  EXPECT_EQ(f.yield, "Yield 0.00%");  // no sheet yet: nothing used, all waste
  EXPECT_EQ(f.waste, "Waste 100.00%");

  // This draw leaves a caption and a sheet area in the drawing object. The next one, of a layout
  // without records, keeps both while its piece count and used area start again from zero.
  d.drawSheet(session, {record(1, 1, 500, 300, 2, 2, 0, 1000, 600)}, canvas);
  d.currentSheet = 2;
  RecordingCanvas c2;
  f = d.drawSheet(session, {record(1, 1, 500, 300, 2, 2, 0, 1000, 600)}, c2);
  EXPECT_EQ(c2.rects.size(), 1u);
  EXPECT_EQ(f.caption, "Layout: Sheet MDF Blanco 1000x600 mm");
  EXPECT_EQ(f.repeat, "Repeat 1 Sths.");
  EXPECT_EQ(f.pieces, "Pieces 0 c.");
  EXPECT_EQ(f.sheetSurface, "Surf. Sheet 0.60m2");
  EXPECT_EQ(f.usedSurface, "Surf. Used  0.00m2");
  EXPECT_EQ(f.yield, "Yield 0.00%");
  EXPECT_EQ(f.waste, "Waste 100.00%");
}

TEST_F(SheetDrawingTest, TheCaptionSaysWhenTheLayoutsWereMadeForAnEarlierJob) {
  const std::vector<Placement> records{record(1, 1, 500, 300, 2, 2, 0, 1000, 600)};
  d.layoutMismatch = LayoutMismatch::PieceSize;
  EXPECT_EQ(d.drawSheet(session, records, canvas).caption,
            "Layout: Sheet MDF Blanco 1000x600 mm (made for an earlier version of the job)");
  // Said once, however often the layout is drawn, also with the caption kept from before.
  EXPECT_EQ(d.drawSheet(session, records, canvas).caption,
            "Layout: Sheet MDF Blanco 1000x600 mm (made for an earlier version of the job)");
  d.currentSheet = 2;
  EXPECT_EQ(d.drawSheet(session, records, canvas).caption,
            "Layout: Sheet MDF Blanco 1000x600 mm (made for an earlier version of the job)");
  // Layout 2 is still current and has no records, so the caption comes from the earlier draws. The
  // note must not have been stored with it, or it would remain here.
  d.layoutMismatch = LayoutMismatch::None;
  EXPECT_EQ(d.drawSheet(session, records, canvas).caption, "Layout: Sheet MDF Blanco 1000x600 mm");
}

// This overload reads the placements from the session's layout file. Reading comes first, so a
// failure leaves no half-drawn sheet on the canvas.
TEST_F(SheetDrawingTest, ReadingAMissingLayoutFileRaisesBeforeDrawing) {
  test::TempDir dir;
  session.workDir = dir.path().string();
  session.layoutFileName = "NADA.OPT";
  EXPECT_THROW(d.drawSheet(session, canvas), IoError);
  EXPECT_TRUE(canvas.rects.empty());
}

// The printer page: 4800 x 6600 pixels, margin one tenth of the width.
class PrinterPageTest : public SheetDrawingTest {
 protected:
  // The base SetUp runs first; the printer's values are then set on the drawing it prepared.
  void SetUp() override {
    SheetDrawingTest::SetUp();
    d.toPrinter = true;
    d.printMargin = 480;
    d.targetWidth = 4800;
    d.targetHeight = 6600;
  }
};

TEST_F(PrinterPageTest, FrameAndScaleOfAFullSheet) {
  session.pieceTypes[1] = {500, 300, 7};
  d.drawSheet(session, {record(1, 1, 500, 300, 1, 1, 0, 3302, 2438)}, canvas);
  // The length is fitted to 5280 pixels, eight tenths of the page height, and the width to 3840,
  // the page width less two margins of 480.
  EXPECT_DOUBLE_EQ(d.scaleX, 5280.0 / 3302);
  EXPECT_DOUBLE_EQ(d.scaleY, 3840.0 / 2438);
  ASSERT_EQ(canvas.rects.size(), 2u);
  const auto& frame = canvas.rects[0];
  EXPECT_EQ((std::vector<int>{frame.x1, frame.y1, frame.x2, frame.y2}), (std::vector<int>{480, 0, 4320, 5280}));
  EXPECT_EQ(frame.brush, kWhite);

  // The piece at the sheet's origin: right edge at PW - M, top edge at 0, turned a quarter turn.
  const auto& p = canvas.rects[1];
  EXPECT_EQ((std::vector<int>{p.x1, p.y1, p.x2, p.y2}), (std::vector<int>{4320, 0, 4320 - 474, 801}));
  // Width label across the page, centred at size 11.
  const auto width = canvas.textsEqual("300");
  ASSERT_EQ(width.size(), 1u);
  // The piece's middle is at 4320 - 237 = 4083; less 16, half of three characters of 11 pixels,
  // the label starts at 4067.
  EXPECT_EQ(width[0].x, 4800 - (237 + 480 + 16));
  EXPECT_EQ(width[0].y, 1);
  EXPECT_EQ(width[0].size, 11);
  // Length label down the page, one character under the other.
  std::vector<RecordingCanvas::Text> length;
  for (const auto& t : canvas.texts)
    if (t.x == 4320 - 474 + 4) length.push_back(t);
  ASSERT_EQ(length.size(), 3u);
  EXPECT_EQ(length[0].text, "5");
  // Characters of size 11 are 15 pixels high, so the stack of 45 starts 22 above the middle at
  // 400.
  EXPECT_EQ(length[0].y, 400 - 22);
  EXPECT_EQ(length[1].y, 400 - 22 + 14);
  EXPECT_EQ(length[0].size, 11);
  const auto number = canvas.textsEqual("7");
  ASSERT_EQ(number.size(), 1u);
  EXPECT_EQ(number[0].x, 4800 - 480 - 237 - 5);
  EXPECT_EQ(number[0].y, 400 - 7);
  EXPECT_EQ(number[0].style, FontStyle::Bold);
}

TEST_F(PrinterPageTest, NarrowPieceGetsItsWidthLabelAtSize9AtItsLeftEdge) {
  d.scaleX = 5280.0 / 3302;
  d.scaleY = 3840.0 / 2438;
  d.drawPiece(canvas, 0, 0, 500, 20, 1, 0, false);
  const auto width = canvas.textsEqual("20");
  ASSERT_EQ(width.size(), 1u);
  EXPECT_EQ(width[0].size, 9);
  EXPECT_EQ(width[0].x, 4320 - 33);
  EXPECT_EQ(width[0].y, 1);
}

TEST_F(PrinterPageTest, ShortPieceGetsItsLengthLabelAtSize9FromItsTopEdge) {
  d.scaleX = d.scaleY = 1;
  d.drawPiece(canvas, 100, 0, 20, 300, 1, 0, false);
  std::vector<RecordingCanvas::Text> length;
  for (const auto& t : canvas.texts)
    if (t.x == 4320 - 301 + 4) length.push_back(t);
  ASSERT_EQ(length.size(), 2u);
  // Position 100 along the length becomes y = 100 on the turned page. Two characters of 13 pixels,
  // 12 apart, need 25 pixels, more than this piece has, so the label starts at its top edge.
  EXPECT_EQ(length[0].y, 100);
  EXPECT_EQ(length[0].size, 9);
  EXPECT_EQ(length[1].y, 100 + 13 - 1);
}

}  // namespace
}  // namespace qv
