/*
 * Checks the choice of left-over pieces for extra sheets: the grid of rows is filled from a job
 * and a sheet size, rows are switched on and off, and the choice is written back into a job.
 * Filling comes first, since it decides which rows can be chosen at all, and switching then acts
 * on whichever row is current. The sheet size comes from a separate lookup by source number,
 * tested here against a sheet file on disk.
 */
#include "core/viewer/pieceselection.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/catalog/sheetfile.h"
#include "core/model/session.h"
#include "test_support.h"

namespace qv {
namespace {

void setRow(Job& job, int r, uint16_t length, uint16_t width, uint16_t quantity, uint8_t turn = 1) {
  job.row(r).length = length;
  job.row(r).width = width;
  job.row(r).quantity = quantity;
  job.row(r).mayTurn = turn;
  // A different text in each row lets a test notice descriptions that end up in the wrong row.
  job.row(r).description.set("fila " + std::to_string(r));
}

// Each test starts with an unfilled selection and calls fill itself, because the source and sheet
// size decide what the last column says.
class PieceSelectionTest : public ::testing::Test {
 protected:
  Job job = Job::empty();
  PieceSelection s;
  void SetUp() override {
    setRow(job, 1, 1600, 2400, 3);     // fits the half sheet only turned
    setRow(job, 2, 2000, 1800, 2, 0);  // fits neither way
    setRow(job, 3, 500, 400, 0);       // every piece placed
    setRow(job, 4, 700, 300, 5);
    setRow(job, 5, 800, 200, 1);
    setRow(job, 150, 300, 300, 4);
  }
};

TEST_F(PieceSelectionTest, GridShowsLeftOverQuantitiesAndTooBigRows) {
  // Row 1 fits 2438 x 1651 only as 2400 x 1600; row 2 fails both ways, as 1800 and 2000 both
  // exceed 1651.
  s.fill(job, 5, {2438, 1651});
  EXPECT_EQ(s.cells[0], (std::array<std::string, 5>{" #", "Largo", "Ancho", "Cantidad", "Usar"}));
  EXPECT_EQ(s.cells[1], (std::array<std::string, 5>{"1. ", "1600", "2400", "3", " NO"}));
  EXPECT_EQ(s.cells[2], (std::array<std::string, 5>{"2. ", "2000", "1800", "2", "Muy grande"}));
  EXPECT_EQ(s.cells[3], (std::array<std::string, 5>{"3. ", "500", "400", "0", ""}));
  EXPECT_EQ(s.cells[6], (std::array<std::string, 5>{"6. ", "", "", "", ""}));
  EXPECT_EQ(s.cells[150], (std::array<std::string, 5>{"150. ", "300", "300", "4", " NO"}));
  // The total counts row 2's two pieces although that row cannot be chosen.
  EXPECT_EQ(s.availableCount, 3 + 2 + 5 + 1 + 4);
  EXPECT_EQ(s.countLine(), "Pzas. 0 de 15");
  EXPECT_FALSE(s.okEnabled());
  EXPECT_EQ(s.currentRow, 1);
  EXPECT_EQ(s.currentColumn, 4);
}

// The size passed is empty, so a size test would reject every row; instead row 2 can be chosen
// like the others.
TEST_F(PieceSelectionTest, RemaindersMakeNoSizeTest) {
  s.fill(job, kSourceRemainders, {});
  for (int i = 1; i <= kMaxRows; ++i) EXPECT_NE(s.cells[static_cast<std::size_t>(i)][4], kTooLarge) << i;
  EXPECT_EQ(s.cells[2][4], " NO");
}

TEST_F(PieceSelectionTest, SwitchingRowsWithTheMouse) {
  s.fill(job, 5, {2438, 1651});
  struct Step {
    int column, row;
    bool selects;
    std::string choice1, choice2, choice3, choice4, choice5;
    int selected;
  };
  // The steps build on each other: the count goes from 3 to 4 with row 5's single piece and back
  // to 3 when that row is switched off.
  const Step steps[] = {
      {4, 1, true, " SI", "Muy grande", "", " NO", " NO", 3},  // row 1 chosen
      {4, 2, true, " SI", "Muy grande", "", " NO", " NO", 3},  // too big: stays
      {4, 3, true, " SI", "Muy grande", "", " NO", " NO", 3},  // nothing left: nothing changes
      {4, 5, true, " SI", "Muy grande", "", " NO", " SI", 4},
      // A click in another column does not move the current cell: row 5 switches back.
      {1, 4, false, " SI", "Muy grande", "", " NO", " NO", 3},
  };
  for (const Step& st : steps) {
    EXPECT_EQ(s.selectCell(st.column, st.row), st.selects);
    s.toggleCurrentRow();
    EXPECT_EQ(s.cells[1][4], st.choice1) << st.row;
    EXPECT_EQ(s.cells[2][4], st.choice2) << st.row;
    EXPECT_EQ(s.cells[3][4], st.choice3) << st.row;
    EXPECT_EQ(s.cells[4][4], st.choice4) << st.row;
    EXPECT_EQ(s.cells[5][4], st.choice5) << st.row;
    EXPECT_EQ(s.selectedCount, st.selected) << st.row;
  }
  EXPECT_EQ(s.countLine(), "Pzas. 3 de 15");
  EXPECT_TRUE(s.okEnabled());
  // Row 150 adds its 4 pieces to the 3 of row 1.
  s.selectCell(4, 150);
  s.toggleCurrentRow();
  EXPECT_EQ(s.cells[150][4], " SI");
  EXPECT_EQ(s.selectedCount, 7);
}

// A row left out is marked by length 0 alone, its other fields staying as they were. Row 2 is
// toggled too, but being too big it stays out.
TEST_F(PieceSelectionTest, OnlyTheChosenRowsKeepTheirSize) {
  s.fill(job, 5, {2438, 1651});
  s.selectCell(4, 4);
  s.toggleCurrentRow();
  s.selectCell(4, 2);
  s.toggleCurrentRow();
  Job out = job;
  s.writeChoice(out);
  for (int i = 1; i <= kMaxRows; ++i) {
    const PieceRow& p = out.row(i);
    EXPECT_EQ(p.length, i == 4 ? 700 : 0) << i;
    EXPECT_EQ(p.width, job.row(i).width) << i;
    EXPECT_EQ(p.quantity, job.row(i).quantity) << i;
    EXPECT_EQ(p.mayTurn, job.row(i).mayTurn) << i;
    EXPECT_EQ(p.description, job.row(i).description) << i;
  }
}

TEST(SheetSizeForSource, StandardSlotsComeFromTheStandardSheetsAndTenFromTheJob) {
  test::TempDir dir;
  test::RecordingMessenger m;
  Session session(m);
  session.workDir = dir.path().string();
  session.job.sheetLength = 3210;
  session.job.sheetWidth = 2250;
  // Slot numbers index the records directly, so record 0 stays blank and slot 6 holds 1006 x 506.
  std::vector<CatalogSheet> slots(9);
  for (int k = 1; k <= 8; ++k) {
    slots[static_cast<std::size_t>(k)].length = static_cast<uint16_t>(1000 + k);
    slots[static_cast<std::size_t>(k)].width = static_cast<uint16_t>(500 + k);
  }
  writeSheetFile(dir.file("moreused.db"), slots);  // found whatever the case of its name
  EXPECT_EQ(sheetSizeForSource(session, 6), (SheetSize{1006, 506}));
  EXPECT_EQ(sheetSizeForSource(session, kSourceJobSheet), (SheetSize{3210, 2250}));
  EXPECT_EQ(sheetSizeForSource(session, kSourceRemainders), (SheetSize{0, 0}));
  // With three records, 0 to 2, there is no slot 6 to read: the lookup throws instead of returning
  // a zero size.
  writeSheetFile(dir.file("moreused.db"), std::vector<CatalogSheet>(3));
  EXPECT_THROW(sheetSizeForSource(session, 6), IoError);
}

// Leading blanks are skipped and reading stops at the first other character; text without digits
// gives 0, the same as a written 0.
TEST(LeadingNumberTest, ReadsTheLeadingDigits) {
  EXPECT_EQ(leadingNumber("  42x"), 42u);
  EXPECT_EQ(leadingNumber(""), 0u);
  EXPECT_EQ(leadingNumber(" SI"), 0u);
  EXPECT_EQ(leadingNumber("0"), 0u);
}

}  // namespace
}  // namespace qv
