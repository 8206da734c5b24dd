// The pieces of a drawing: which piece is under a point of the window and what it is; the sheet
// drawn to scale; the pictures of the layouts for the drawing files.

#include <gtest/gtest.h>

#include <optional>

#include "core/model/session.h"
#include "core/viewer/layoutpicture.h"
#include "core/viewer/sheetdrawing.h"
#include "drawing_fixture.h"
#include "placements.h"
#include "recording_canvas.h"
#include "test_support.h"

namespace qv {
namespace {

using test::RecordingCanvas;

Placement piecesAt(uint16_t layout, uint16_t pieceType, uint16_t bandStart, uint16_t rowStart, uint16_t pieceLength,
                   uint16_t pieceWidth, uint16_t piecesPerRow, uint16_t fullRows, uint16_t sheetLength,
                   uint16_t sheetWidth) {
  Placement r = test::placement(layout, 1, layout, pieceType, pieceLength, pieceWidth, piecesPerRow, fullRows,
                                sheetLength, sheetWidth);
  r.bandStart = bandStart;
  r.rowStart = rowStart;
  return r;
}

// The piece types are those of rows 4 (turned on type 2) and 6.
class PiecesOnDrawingTest : public test::SheetDrawingFixture {
 protected:
  void SetUp() override {
    SheetDrawingFixture::SetUp();
    Job& job = session.job;
    job.description.set("Cocina");
    job.row(4).length = 500;
    job.row(4).width = 300;
    job.row(4).mayTurn = 1;
    job.row(4).description.set("Puerta");
    job.row(6).length = 503;
    job.row(6).width = 303;
  }

  // The row of the piece at (x, y), 0 for none.
  int rowAt(int x, int y) const {
    const std::optional<DrawnPiece> p = d.pieceAt(x, y);
    return p ? p->row : 0;
  }
};

TEST_F(PiecesOnDrawingTest, ThePieceUnderAPointOfTheWindow) {
  // Two 500 x 300 pieces of row 4 side by side, one 503 x 303 piece of row 6 under the first and a
  // turned piece of row 4 beside it: windows boxes (7,55)-(508,356), (507,55)-(1008,356),
  // (7,355)-(511,659) and (510,355)-(811,856).
  (void)d.drawSheet(session,
                    {piecesAt(1, 1, 0, 0, 500, 300, 2, 1, 1000, 600), piecesAt(1, 3, 0, 300, 503, 303, 1, 1, 1000, 600),
                     piecesAt(1, 2, 503, 300, 300, 500, 1, 1, 1000, 600)},
                    canvas);
  ASSERT_EQ(d.drawnPieces.size(), 4u);
  struct Case {
    int x, y, row;
  };
  for (const Case& c : {
           Case{7, 55, 4},      // the first piece's top left corner
           Case{6, 54, 0},      // the frame around the sheet
           Case{506, 200, 4},   // the first piece, just left of the border it shares
           Case{507, 200, 4},   // on the shared border: the piece drawn later, the second one of row 4
           Case{1007, 355, 4},  // the second piece's last pixel
           Case{1008, 100, 0},  // right of the sheet's last piece
           Case{100, 355, 6},   // the border between the rows: the row drawn later
           Case{100, 658, 6},   // the last line of row 6's piece
           Case{100, 659, 0},   // under it: waste
           Case{700, 500, 4},   // the turned piece
       })
    EXPECT_EQ(rowAt(c.x, c.y), c.row) << c.x << "," << c.y;

  const std::optional<DrawnPiece> turned = d.pieceAt(700, 500);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->placedLength, 300);
  EXPECT_EQ(turned->placedWidth, 500);
}

TEST_F(PiecesOnDrawingTest, TheCutWidthBetweenPiecesIsNoPiece) {
  session.job.cutWidth = 3;
  // Two pieces of 500 + 3 mm: boxes (7,55)-(509,357) and (510,55)-(1012,357).
  (void)d.drawSheet(session, {piecesAt(1, 3, 0, 0, 503, 303, 2, 1, 1000, 600)}, canvas);
  EXPECT_EQ(rowAt(508, 100), 6);
  EXPECT_EQ(rowAt(509, 100), 0);
  EXPECT_EQ(rowAt(510, 100), 6);
  EXPECT_EQ(rowAt(100, 357), 0);
  EXPECT_EQ(d.pieceAt(100, 100)->placedLength, 500);  // the size as placed, without the cut width
}

TEST_F(PiecesOnDrawingTest, EachDrawingReplacesThePiecesOfTheLastOne) {
  (void)d.drawSheet(session, {piecesAt(1, 1, 0, 0, 500, 300, 2, 1, 1000, 600)}, canvas);
  d.currentSheet = 2;  // no records: no pieces
  (void)d.drawSheet(session, {piecesAt(1, 1, 0, 0, 500, 300, 2, 1, 1000, 600)}, canvas);
  EXPECT_TRUE(d.drawnPieces.empty());
  EXPECT_FALSE(d.pieceAt(100, 100));
}

TEST_F(PiecesOnDrawingTest, WhatAPieceIs) {
  struct Case {
    uint16_t row;
    int placedLength, placedWidth;
    const char* text;
  };
  for (const Case& c : {
           Case{4, 500, 300, "Row 4: 500 x 300 mm - Puerta - may turn"},
           Case{4, 300, 500, "Row 4: 500 x 300 mm - Puerta - may turn (turned here)"},
           Case{6, 503, 303, "Row 6: 503 x 303 mm - may not turn"},  // no description
           Case{0, 250, 120, "250 x 120 mm"},                        // a piece type outside the table
       }) {
    DrawnPiece p;
    p.row = c.row;
    p.placedLength = c.placedLength;
    p.placedWidth = c.placedWidth;
    EXPECT_EQ(pieceDescription(session.job, p), c.text);
  }
}

TEST(ScaledSheetTest, OneScaleThatFitsTheSheetAndCentresIt) {
  struct Case {
    int areaW, areaH, length, width;
    double scale;
    int w, h, x, y;
  };
  for (const Case& c : {
           Case{1000, 600, 2000, 600, 0.5, 1000, 300, 0, 150},           // long sheet: fills the width
           Case{1000, 600, 1000, 1200, 0.5, 500, 600, 250, 0},           // wide sheet: fills the height
           Case{1000, 600, 1000, 600, 1.0, 1000, 600, 0, 0},             // the window's proportions
           Case{1000, 600, 2440, 1830, 600.0 / 1830, 800, 600, 100, 0},  // a board: the height decides
           Case{1001, 600, 1000, 1200, 0.5, 500, 600, 250, 0},           // an odd pixel left over: left of centre
           Case{1000, 600, 0, 600, 0, 0, 0, 0, 0},                       // no sheet
           Case{0, 600, 1000, 600, 0, 0, 0, 0, 0},                       // no window
       }) {
    const ScaledSheet s = scaledSheet(c.areaW, c.areaH, c.length, c.width);
    EXPECT_DOUBLE_EQ(s.scale, c.scale) << c.length << "x" << c.width;
    EXPECT_EQ(s.width, c.w) << c.length << "x" << c.width;
    EXPECT_EQ(s.height, c.h) << c.length << "x" << c.width;
    EXPECT_EQ(s.offsetX, c.x) << c.length << "x" << c.width;
    EXPECT_EQ(s.offsetY, c.y) << c.length << "x" << c.width;
  }
}

TEST_F(PiecesOnDrawingTest, ToScaleKeepsTheSheetsProportionsAndCentresIt) {
  // A 2000 x 600 sheet in the 1000 x 600 drawing area: half a pixel per mm both ways, 1000 x 300
  // pixels, 150 pixels down from the top of the area.
  d.toScale = true;
  const std::vector<Placement> records{piecesAt(1, 1, 0, 0, 500, 300, 4, 2, 2000, 600)};
  (void)d.drawSheet(session, records, canvas);
  EXPECT_DOUBLE_EQ(d.scaleX, 0.5);
  EXPECT_DOUBLE_EQ(d.scaleY, 0.5);
  EXPECT_EQ(d.offsetX, 0);
  EXPECT_EQ(d.offsetY, 150);
  ASSERT_EQ(canvas.rects.size(), 9u);
  const auto& frame = canvas.rects[0];
  EXPECT_EQ((std::vector<int>{frame.x1, frame.y1, frame.x2, frame.y2}), (std::vector<int>{6, 204, 1009, 507}));
  EXPECT_EQ(frame.brush, kSilver);
  // Each 500 x 300 piece is 251 x 151 pixels, its corners where they are on the sheet.
  const auto& first = canvas.rects[1];
  EXPECT_EQ((std::vector<int>{first.x1, first.y1, first.x2, first.y2}), (std::vector<int>{7, 205, 258, 356}));
  const auto& last = canvas.rects[8];
  EXPECT_EQ((std::vector<int>{last.x1, last.y1, last.x2, last.y2}), (std::vector<int>{757, 355, 1008, 506}));
  // The pieces are found where they are drawn.
  EXPECT_EQ(rowAt(10, 210), 4);
  EXPECT_EQ(rowAt(10, 200), 0);

  // The same sheet stretched, as by default: the frame fills the window and the scales differ.
  d.toScale = false;
  RecordingCanvas stretched;
  (void)d.drawSheet(session, records, stretched);
  EXPECT_DOUBLE_EQ(d.scaleX, 0.5);
  EXPECT_DOUBLE_EQ(d.scaleY, 1.0);
  EXPECT_EQ(d.offsetY, 0);
  EXPECT_EQ(
      (std::vector<int>{stretched.rects[0].x1, stretched.rects[0].y1, stretched.rects[0].x2, stretched.rects[0].y2}),
      (std::vector<int>{6, 54, 1009, 657}));
}

TEST_F(PiecesOnDrawingTest, ToScaleOnAWideSheetCentresItAcross) {
  d.toScale = true;
  (void)d.drawSheet(session, {piecesAt(1, 1, 0, 0, 500, 300, 1, 1, 1000, 1200)}, canvas);
  EXPECT_DOUBLE_EQ(d.scaleX, 0.5);
  EXPECT_EQ(d.offsetX, 250);
  EXPECT_EQ(d.offsetY, 0);
  const auto& frame = canvas.rects[0];
  EXPECT_EQ((std::vector<int>{frame.x1, frame.y1, frame.x2, frame.y2}), (std::vector<int>{256, 54, 759, 657}));
  EXPECT_EQ(canvas.rects[1].x1, 257);
  EXPECT_EQ(rowAt(257, 55), 4);
  EXPECT_EQ(rowAt(256, 55), 0);
}

TEST_F(PiecesOnDrawingTest, ToScaleIsForTheWindowOnly) {
  d.toScale = true;
  d.toPrinter = true;
  d.printMargin = 100;
  d.targetWidth = 1000;
  d.targetHeight = 1500;
  (void)d.drawSheet(session, {piecesAt(1, 1, 0, 0, 500, 300, 1, 1, 2000, 600)}, canvas);
  EXPECT_DOUBLE_EQ(d.scaleX, 0.6);  // 0.8 of the page height along the sheet's 2000 mm
  EXPECT_DOUBLE_EQ(d.scaleY, 800.0 / 600);
  EXPECT_EQ(d.offsetX, 0);
}

TEST(LayoutPictureTest, SizeNamesAndLayouts) {
  // 1179 pixels across 2440 mm, so 884.25 down 1830 mm: 885 and the margins.
  EXPECT_EQ(layoutPictureSize(2440, 1830), (PictureSize{1200, 982}));
  EXPECT_EQ(layoutPictureSize(1179, 600, 1200), (PictureSize{1200, 697}));
  EXPECT_EQ(layoutPictureSize(0, 1830), (PictureSize{1200, 800}));

  EXPECT_EQ(layoutPictureFileName("/work/jobs/cocina.kpz", 1), "cocina-layout-01.svg");
  EXPECT_EQ(layoutPictureFileName("COCINA.KPZ", 12), "COCINA-layout-12.svg");
  EXPECT_EQ(layoutPictureFileName("cocina.kpz", 123), "cocina-layout-123.svg");
  EXPECT_EQ(layoutPictureFileName("", 2), "layouts-layout-02.svg");
  EXPECT_EQ(allLayoutsPictureFileName("/work/jobs/cocina.kpz"), "cocina-layouts.svg");

  Job job = Job::empty();
  job.layouts = 3;
  const std::vector<Placement> records{piecesAt(2, 1, 0, 0, 500, 300, 1, 1, 1000, 600),
                                       piecesAt(1, 1, 0, 0, 500, 300, 1, 1, 1000, 600)};
  EXPECT_EQ(layoutsToDraw(job, records), (std::vector<uint16_t>{1, 2}));  // the file ends at layout 2
  job.layouts = 1;
  EXPECT_EQ(layoutsToDraw(job, records), (std::vector<uint16_t>{1}));  // the job counts one
  EXPECT_EQ(layoutPictureSizeFor(records, 2), (PictureSize{1200, 805}));
}

TEST_F(PiecesOnDrawingTest, LayoutPictureDrawsTheSheetToScaleUnderItsHeading) {
  const std::vector<Placement> records{piecesAt(1, 1, 0, 0, 500, 300, 4, 2, 2000, 600)};
  const PictureSize size = layoutPictureSizeFor(records, 1);
  // 1179 pixels across 2000 mm: 353.7 down 600 mm, so 354 and the margins.
  EXPECT_EQ(size, (PictureSize{1200, 451}));
  RecordingCanvas picture;
  const SheetFields f = drawLayoutPicture(session, records, 1, picture, size);
  EXPECT_EQ(f.pieces, "Pieces 8 c.");
  const auto& frame = picture.rects[0];
  // 2000 mm at 1179 / 2000 pixels per mm: the sheet is 1179 x 354 pixels from (7, 55).
  EXPECT_EQ((std::vector<int>{frame.x1, frame.y1, frame.x2, frame.y2}), (std::vector<int>{6, 54, 1188, 411}));
  ASSERT_GE(picture.texts.size(), 2u);
  const auto& heading = picture.texts[picture.texts.size() - 2];
  EXPECT_EQ(heading.text.rfind("Cocina - Sheet MDF Blanco 2000x600 mm - Layout 1 of 1", 0), 0u) << heading.text;
  EXPECT_EQ((std::pair{heading.x, heading.y}), (std::pair{6, 4}));
  EXPECT_EQ(heading.style, FontStyle::Bold);
  const auto& statistics = picture.texts.back();
  EXPECT_EQ(statistics.text.rfind("Pieces 8 c.", 0), 0u);
  EXPECT_EQ(statistics.style, FontStyle::Regular);
  EXPECT_LE(static_cast<int>(statistics.text.size()) * statistics.size, 1200 - 12);  // it fits across
  EXPECT_LT(statistics.y + statistics.size + 4, 54);                                 // both lines above the sheet
}

}  // namespace
}  // namespace qv
