// Labels that carry the layout also name the board it is cut from, when it is not the job's own
// sheet: the piece's board on a label per piece, the boards of the row's layouts on a label per row.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../viewer/boards_fixture.h"
#include "../viewer/recording_canvas.h"
#include "core/labels/labels.h"

namespace qv::test {
namespace {

using LabelBoardsTest = BoardsFixture;

TEST_F(LabelBoardsTest, TheDetailsHoldTheBoardOfEveryLayoutNotCutFromTheJobsSheet) {
  const LabelDetails details = labelDetailsFor(session, session.pieceTypes);
  EXPECT_EQ(details.boards,
            (std::map<uint16_t, std::string>{{2, kRemainderBoard}, {3, kStandardBoard}, {4, kHalfBoard}}));
  // Made from the records alone, without the stores: no boards.
  EXPECT_TRUE(labelDetails(session.job, session.quoteFileName, records, session.pieceTypes).boards.empty());
}

TEST_F(LabelBoardsTest, EachLabelNamesTheBoardOfItsPieceOrOfItsRowsLayouts) {
  const LabelDetails details = labelDetailsFor(session, session.pieceTypes);
  // Row 1: 4 pieces on layout 1, 4 on layout 2, 32 on layout 3 (two sheets), 8 on layout 4.
  const struct {
    int row;
    int piece;  // -1: one label for the row
    const char* layout;
    std::string board;
  } cases[] = {
      {1, 0, "Distribución 1", ""},
      {1, 3, "Distribución 1", ""},
      {1, 4, "Distribución 2", kRemainderBoard},
      {1, 8, "Distribución 3", kStandardBoard},
      {1, 39, "Distribución 3", kStandardBoard},
      {1, 40, "Distribución 4", kHalfBoard},
      {1, 48, "", ""},  // beyond the pieces placed
      {1, -1, "Distribuciones 1, 2, 3, 4",
       std::string("2: ") + kRemainderBoard + "; 3: " + kStandardBoard + "; 4: " + kHalfBoard},
      {2, -1, "Distribución 2", kRemainderBoard},  // one layout: its board alone
      {2, 0, "Distribución 2", kRemainderBoard},
      {3, -1, "", ""},  // no such row
      {0, 0, "", ""},
      {151, -1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.piece));
    EXPECT_EQ(labelLayoutText(details, c.row, c.piece), c.layout);
    EXPECT_EQ(labelBoardText(details, c.row, c.piece), c.board);
    if (c.row < 1 || c.row > 2) continue;
    std::vector<std::string> want = labelLines(session.job, c.row);
    want.push_back("Cocina");
    want.push_back("MDF 18mm");
    if (*c.layout) want.push_back(c.layout);
    if (!c.board.empty()) want.push_back(c.board);
    EXPECT_EQ(labelLines(session.job, c.row, details, c.piece), want);
  }

  // A row whose layouts are all cut from the job's sheet has no board line.
  LabelDetails own = details;
  own.boards.clear();
  EXPECT_EQ(labelBoardText(own, 1, -1), "");
  EXPECT_EQ(labelLines(session.job, 1, own, 4).size(), 7u);
}

TEST_F(LabelBoardsTest, ThePrintedLabelCarriesTheBoardLine) {
  const LabelDetails details = labelDetailsFor(session, session.pieceTypes);
  RecordingCanvas canvas(2030, 2870);
  LabelSettings s;
  s.onePerPiece = true;
  s.jobDetails = true;
  // Labels of 55 x 30 mm at 10 pixels a mm, 21 a page: the 49 pieces on three pages.
  EXPECT_EQ(printLabels(canvas, session.job, s, 203, 287, details), 49);
  int remainderLabels = 0, standardLabels = 0, halfLabels = 0;
  for (const auto& t : canvas.texts) {
    remainderLabels += t.text == kRemainderBoard;
    standardLabels += t.text == kStandardBoard;
    halfLabels += t.text == kHalfBoard;
    EXPECT_LE(static_cast<int>(t.text.size()) * t.size, 550) << t.text;  // inside its label
  }
  EXPECT_EQ(remainderLabels, 5);  // four of row 1 and the one of row 2
  EXPECT_EQ(standardLabels, 32);
  EXPECT_EQ(halfLabels, 8);
}

// Every word of a label in the language given: the turn, the layout line and the boards (which
// come in the session's language); the job's own words and the sizes as they are.
TEST_F(LabelBoardsTest, EveryWordOfALabelComesThroughTheLanguage) {
  class BracketWords : public Language {
   public:
    std::string translate(const char*, const char* source) const override { return std::string("[") + source + "]"; }
  } brackets;
  session.language = &brackets;
  const LabelDetails details = labelDetailsFor(session, session.pieceTypes);
  EXPECT_EQ(details.boards.at(3), "[Standard sheet 2440 x 1220]");
  LabelSettings s;
  s.jobDetails = true;
  for (const bool onePerPiece : {false, true}) {
    s.onePerPiece = onePerPiece;
    RecordingCanvas canvas(2030, 2870);
    ASSERT_GT(printLabels(canvas, session.job, s, 203, 287, details, brackets), 0);
    for (const auto& t : canvas.texts) {
      const std::string& x = t.text;
      const bool own = x.empty() || x == "1" || x == "2" || x == "500mm x 300mm" || x == "400mm x 200mm" ||
                       x == "Cocina" || x == "MDF 18mm";
      const bool translated = x.starts_with("[") || x.starts_with("2: [");
      EXPECT_TRUE(own || translated) << x;
    }
    EXPECT_FALSE(canvas.textsEqual("[no rotar]").empty());
  }
  EXPECT_EQ(labelLayoutText(details, 1, -1, brackets), "[Distribuciones 1, 2, 3, 4]");
  EXPECT_EQ(labelLayoutText(details, 1, 0, brackets), "[Distribución 1]");
}

}  // namespace
}  // namespace qv::test
