#include "core/labels/labels.h"

#include <gtest/gtest.h>

#include "../viewer/recording_canvas.h"

namespace qv {
namespace {

using test::RecordingCanvas;

Job jobWithRows(int rows, uint16_t quantity = 1) {
  Job job = Job::empty();
  for (int r = 1; r <= rows; ++r) {
    job.row(r).length = static_cast<uint16_t>(100 * r);
    job.row(r).width = 50;
    job.row(r).quantity = quantity;
    job.row(r).mayTurn = r % 2;
    job.row(r).description.set("Puerta " + std::to_string(r));
  }
  return job;
}

// A printable area of 203 x 287 mm at 10 pixels per millimetre.
constexpr uint16_t kPageMmW = 203, kPageMmH = 287;
constexpr int kPagePxW = 2030, kPagePxH = 2870;

TEST(LabelGridTest, SlotsPerPage) {
  LabelSettings s;  // 55 x 30, gaps of 10
  const LabelGrid g = labelGrid(s, kPageMmW, kPageMmH);
  EXPECT_EQ(g.perRow, 3);
  EXPECT_EQ(g.rowsPerPage, 7);
  EXPECT_EQ(g.perPage(), 21);

  struct Case {
    uint16_t L, W, CG, RG, pageW, pageH;
    int perRow, rows;
  };
  for (const Case& c : {
           Case{200, 30, 30, 10, 210, 297, 1, 7},  // the gap does not fit beside the label: one per row
           Case{50, 100, 0, 30, 210, 120, 4, 1},   // likewise down the page
           Case{200, 30, 10, 10, 150, 297, 0, 7},  // the label itself is wider than the page
           Case{55, 30, 10, 10, 0, 0, 0, 0},       // no page size known
       }) {
    LabelSettings t;
    t.labelLength = c.L;
    t.labelWidth = c.W;
    t.columnGap = c.CG;
    t.rowGap = c.RG;
    const LabelGrid x = labelGrid(t, c.pageW, c.pageH);
    EXPECT_EQ(x.perRow, c.perRow) << c.L << " on " << c.pageW;
    EXPECT_EQ(x.rowsPerPage, c.rows) << c.W << " on " << c.pageH;
  }
}

TEST(LabelSlotsTest, PageFillsLeftToRightThenTopToBottomAndBreaksAfter21) {
  const Job job = jobWithRows(22);
  const std::vector<LabelSlot> slots = labelSlots(job, LabelSettings{}, kPageMmW, kPageMmH, kPagePxW, kPagePxH);
  ASSERT_EQ(slots.size(), 22u);
  EXPECT_EQ(slots[0], (LabelSlot{0, 1, 0, 0, 550, 300}));
  EXPECT_EQ(slots[1], (LabelSlot{0, 2, 650, 0, 1200, 300}));
  EXPECT_EQ(slots[3], (LabelSlot{0, 4, 0, 400, 550, 700}));
  EXPECT_EQ(slots[20], (LabelSlot{0, 21, 1300, 2400, 1850, 2700}));
  EXPECT_EQ(slots[21], (LabelSlot{1, 22, 0, 0, 550, 300}));  // the 22nd label starts a new page
}

TEST(LabelSlotsTest, ScaleIsTruncatedToWholePixels) {
  // 2000 pixels over 203 mm: 9.852... pixels per mm.
  const std::vector<LabelSlot> slots = labelSlots(jobWithRows(2), LabelSettings{}, kPageMmW, kPageMmH, 2000, 2870);
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[1].X1, 640);   // trunc(2000 / 203 * 65) = trunc(640.39)
  EXPECT_EQ(slots[1].X2, 1182);  // trunc(2000 / 203 * 120) = trunc(1182.27)
}

TEST(LabelSlotsTest, WhichRowsGetLabels) {
  Job job = jobWithRows(9, 3);
  job.row(5).length = 0;  // rows after the first empty one are not printed
  job.row(2).quantity = 0;
  const auto rowsOf = [](const std::vector<LabelSlot>& slots) {
    std::vector<int> out;
    for (const LabelSlot& s : slots) out.push_back(s.row);
    return out;
  };
  LabelSettings perRow;
  EXPECT_EQ(rowsOf(labelSlots(job, perRow, kPageMmW, kPageMmH, kPagePxW, kPagePxH)), (std::vector<int>{1, 2, 3, 4}));
  LabelSettings perPiece;
  perPiece.onePerPiece = true;
  EXPECT_EQ(rowsOf(labelSlots(job, perPiece, kPageMmW, kPageMmH, kPagePxW, kPagePxH)),
            (std::vector<int>{1, 1, 1, 3, 3, 3, 4, 4, 4}));
  EXPECT_TRUE(labelSlots(Job::empty(), perRow, kPageMmW, kPageMmH, kPagePxW, kPagePxH).empty());
}

TEST(LabelPrintTest, OneLabelCentresItsFourLines) {
  Job job = jobWithRows(3);
  job.row(3).description.set("Una descripción muy larga");
  RecordingCanvas c(kPagePxW, kPagePxH);
  printLabel(c, job, 3, 100, 200, 650, 500, true);
  ASSERT_EQ(c.rects.size(), 1u);
  EXPECT_EQ((std::vector<int>{c.rects[0].x1, c.rects[0].y1, c.rects[0].x2, c.rects[0].y2}),
            (std::vector<int>{100, 200, 650, 500}));
  ASSERT_EQ(c.texts.size(), 4u);
  // Line height from "M" in Courier New 14 bold (18 pixels here); the lines in Times Roman 11.
  const int h = 18;
  const int top = 200 + (300 - 4 * h) / 2;
  const std::vector<std::string> lines{"3", "300mm x 50mm", "Una descripción muy larga", "rotar"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(c.texts[i].text, lines[i]);
    EXPECT_EQ(c.texts[i].font, "Times Roman");
    EXPECT_EQ(c.texts[i].size, 11);
    EXPECT_EQ(c.texts[i].y, top + static_cast<int>(i) * h);
    EXPECT_EQ(c.texts[i].x, 100 + (550 - static_cast<int>(lines[i].size()) * 11) / 2);
  }
  EXPECT_EQ(labelLines(job, 2)[3], "no rotar");
  // A label too short for its four lines starts them above its top edge.
  RecordingCanvas small;
  printLabel(small, job, 1, 0, 100, 300, 150, false);
  EXPECT_TRUE(small.rects.empty());
  EXPECT_EQ(small.texts[0].y, 100 + (50 - 72) / 2);
}

TEST(LabelPrintTest, PrintingStartsPagesOnlyWhenNeeded) {
  RecordingCanvas c(kPagePxW, kPagePxH);
  EXPECT_EQ(printLabels(c, jobWithRows(21), LabelSettings{}, kPageMmW, kPageMmH), 21);
  EXPECT_EQ(c.pages, 1);
  RecordingCanvas c2(kPagePxW, kPagePxH);
  EXPECT_EQ(printLabels(c2, jobWithRows(43), LabelSettings{}, kPageMmW, kPageMmH), 43);
  EXPECT_EQ(c2.pages, 3);
  EXPECT_EQ(c2.texts.back().page, 3);

  LabelSettings tooWide;
  tooWide.labelLength = 200;
  RecordingCanvas c3(1500, 2970);
  EXPECT_EQ(printLabels(c3, jobWithRows(5), tooWide, 150, 297), 0);
  EXPECT_TRUE(c3.texts.empty());
  EXPECT_EQ(c3.pages, 1);
}

TEST(LabelPreviewTest, PreviewShowsTheGridAtHalfAMillimetrePerPixel) {
  RecordingCanvas c;
  drawLabelPreview(c, kPageMmW / 2, kPageMmH / 2, LabelSettings{});
  ASSERT_EQ(c.rects.size(), 1u + 3 * 7);
  EXPECT_EQ((std::vector<int>{c.rects[0].x1, c.rects[0].y1, c.rects[0].x2, c.rects[0].y2}),
            (std::vector<int>{0, 0, 101, 143}));
  const auto& last = c.rects.back();  // row 6, column 2
  EXPECT_EQ((std::vector<int>{last.x1, last.y1, last.x2, last.y2}), (std::vector<int>{65, 120, 92, 135}));
  EXPECT_TRUE(c.texts.empty());
}

// The layouts of a job whose rows 1 and 2 are on the table's entries 1 and 2, row 1 turned on 3.
Placement onLayout(uint16_t layout, uint16_t pieceType, uint16_t perRow, uint16_t rows, uint16_t repeat) {
  Placement r;
  r.layout = layout;
  r.pieceType = pieceType;
  r.piecesPerRow = perRow;
  r.fullRows = rows;
  r.repeat = repeat;
  return r;
}

PieceTypeTable tableOfTwoRows() {
  PieceTypeTable t{};
  t[1] = {100, 50, 1};
  t[2] = {200, 50, 2};
  t[3] = {50, 100, 1};
  return t;
}

TEST(LabelDetailsTest, WhichLayoutsHoldEachRow) {
  Job job = jobWithRows(3);
  job.description.set("Cocina");
  job.material.set("MDF");
  job.sheetType.set("Blanco");
  // Row 1: 2 x 2 on layout 3 (cut once), 3 x 1 on layout 1 cut twice, and turned on layout 3 too;
  // row 2: 4 on layout 2. A record of a piece type outside the table counts for no row.
  const std::vector<Placement> records{onLayout(3, 1, 2, 2, 1), onLayout(1, 1, 3, 1, 2),   onLayout(2, 2, 4, 1, 1),
                                       onLayout(3, 3, 1, 1, 1), onLayout(2, 301, 5, 1, 1), onLayout(2, 9, 5, 1, 1)};
  const LabelDetails d = labelDetails(job, "/jobs/cocina.kpz", records, tableOfTwoRows());
  EXPECT_EQ(d.jobName, "Cocina");
  EXPECT_EQ(d.material, "MDF Blanco");
  EXPECT_EQ(d.layouts[1], (std::vector<LayoutShare>{{1, 6}, {3, 5}}));
  EXPECT_EQ(d.layouts[2], (std::vector<LayoutShare>{{2, 4}}));
  EXPECT_TRUE(d.layouts[3].empty());

  // A job without a description goes by its file's name; a material without a type by itself.
  Job unnamed = jobWithRows(1);
  unnamed.material.set("MDF");
  const LabelDetails u = labelDetails(unnamed, "/jobs/cocina.kpz", {}, tableOfTwoRows());
  EXPECT_EQ(u.jobName, "cocina.kpz");
  EXPECT_EQ(u.material, "MDF");

  // One label per row names every layout of the row; one per piece the layout of that piece, the
  // row's pieces counted out over its layouts in order (6 on layout 1, then 5 on layout 3).
  struct Case {
    int row, piece;
    const char* text;
  };
  for (const Case& c : {
           Case{1, -1, "Distribuciones 1, 3"},
           Case{2, -1, "Distribución 2"},
           Case{3, -1, ""},  // on no layout
           Case{1, 0, "Distribución 1"},
           Case{1, 5, "Distribución 1"},
           Case{1, 6, "Distribución 3"},
           Case{1, 10, "Distribución 3"},
           Case{1, 11, ""},  // more labels than pieces placed
           Case{2, 3, "Distribución 2"},
           Case{0, -1, ""},
       })
    EXPECT_EQ(labelLayoutText(d, c.row, c.piece), c.text) << c.row << "/" << c.piece;
}

TEST(LabelDetailsTest, LabelWithDetailsFitsItsSevenLines) {
  Job job = jobWithRows(2);
  LabelDetails d;
  d.jobName = "Cocina";
  d.material = "MDF Blanco";
  d.layouts[1] = {{2, 4}};
  RecordingCanvas c(kPagePxW, kPagePxH);
  printLabel(c, job, 1, 100, 200, 650, 500, true, d, -1);
  ASSERT_EQ(c.rects.size(), 1u);
  const std::vector<std::string> lines{"1",      "100mm x 50mm", "Puerta 1",      "rotar",
                                       "Cocina", "MDF Blanco",   "Distribución 2"};
  ASSERT_EQ(c.texts.size(), lines.size());
  // Seven lines of 15 pixels (Times Roman 11) fit the 300 pixels of the label, centred.
  const int top = 200 + (300 - 7 * 15) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(c.texts[i].text, lines[i]);
    EXPECT_EQ(c.texts[i].size, 11);
    EXPECT_EQ(c.texts[i].y, top + static_cast<int>(i) * 15);
    EXPECT_EQ(c.texts[i].x, 100 + (550 - static_cast<int>(lines[i].size()) * 11) / 2);
  }

  // On a label 100 pixels high the font goes down to 10 points (seven lines of 14), and a row on no
  // layout has six lines.
  RecordingCanvas low(kPagePxW, kPagePxH);
  printLabel(low, job, 1, 0, 0, 550, 100, false, d, -1);
  ASSERT_EQ(low.texts.size(), 7u);
  EXPECT_EQ(low.texts[0].size, 10);
  EXPECT_EQ(low.texts[0].y, (100 - 7 * 14) / 2);
  RecordingCanvas unplaced(kPagePxW, kPagePxH);
  printLabel(unplaced, job, 2, 0, 0, 550, 300, false, d, -1);
  EXPECT_EQ(unplaced.texts.size(), 6u);
  // A line too wide for the label is written smaller, in its place: 20 characters in 120 pixels.
  d.jobName = "Cocina de la esquina";
  RecordingCanvas narrow(kPagePxW, kPagePxH);
  printLabel(narrow, job, 1, 0, 0, 120, 300, false, d, -1);
  ASSERT_EQ(narrow.texts.size(), 7u);
  EXPECT_EQ(narrow.texts[4].text, "Cocina de la esquina");
  EXPECT_EQ(narrow.texts[4].size, 6);
  EXPECT_EQ(narrow.texts[4].x, 0);
  EXPECT_EQ(narrow.texts[4].y, narrow.texts[3].y + 15 + (15 - 10) / 2);  // in the middle of its line
  EXPECT_EQ(narrow.texts[3].size, 11);  // "rotar" fits
  EXPECT_EQ(narrow.texts[1].size, 10);  // "100mm x 50mm": 12 characters
}

TEST(LabelDetailsTest, PrintedLabelsCarryTheDetailsOnlyWhenAskedFor) {
  const Job job = jobWithRows(2, 3);
  LabelDetails d;
  d.jobName = "Cocina";
  d.material = "MDF";
  d.layouts[1] = {{1, 2}, {2, 1}};
  d.layouts[2] = {{2, 3}};

  // Unchecked: the labels are the ones printed without details, text for text.
  LabelSettings s;
  s.onePerPiece = true;
  RecordingCanvas plain(kPagePxW, kPagePxH);
  RecordingCanvas unasked(kPagePxW, kPagePxH);
  EXPECT_EQ(printLabels(plain, job, s, kPageMmW, kPageMmH), 6);
  EXPECT_EQ(printLabels(unasked, job, s, kPageMmW, kPageMmH, d), 6);
  ASSERT_EQ(plain.texts.size(), unasked.texts.size());
  for (std::size_t i = 0; i < plain.texts.size(); ++i) {
    EXPECT_EQ(plain.texts[i].text, unasked.texts[i].text);
    EXPECT_EQ((std::pair{plain.texts[i].x, plain.texts[i].y}), (std::pair{unasked.texts[i].x, unasked.texts[i].y}));
  }

  // Checked, one label per piece: row 1's three labels are numbered out over layouts 1, 1 and 2.
  s.jobDetails = true;
  RecordingCanvas detailed(kPagePxW, kPagePxH);
  EXPECT_EQ(printLabels(detailed, job, s, kPageMmW, kPageMmH, d), 6);
  std::vector<std::string> layoutLines;
  for (const auto& t : detailed.texts)
    if (t.text.rfind("Distribuci", 0) == 0) layoutLines.push_back(t.text);
  EXPECT_EQ(layoutLines, (std::vector<std::string>{"Distribución 1", "Distribución 1", "Distribución 2",
                                                   "Distribución 2", "Distribución 2", "Distribución 2"}));
  EXPECT_EQ(detailed.textsEqual("Cocina").size(), 6u);

  // One label per row: each names every layout of its row.
  s.onePerPiece = false;
  RecordingCanvas perRow(kPagePxW, kPagePxH);
  EXPECT_EQ(printLabels(perRow, job, s, kPageMmW, kPageMmH, d), 2);
  EXPECT_EQ(perRow.textsEqual("Distribuciones 1, 2").size(), 1u);
  EXPECT_EQ(perRow.textsEqual("Distribución 2").size(), 1u);
}

}  // namespace
}  // namespace qv
