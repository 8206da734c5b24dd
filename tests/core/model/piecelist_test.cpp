#include "core/model/piecelist.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

// Rows given as "length width quantity turn description" texts, from row 1; '|' separates cells.
GridCells grid(std::initializer_list<const char*> rows) {
  // Rows and columns count from 1, so index 0 stays empty in both directions. Cells a text does
  // not reach stay empty too.
  GridCells cells{};
  int r = 1;
  for (const char* row : rows) {
    std::string text = row;
    int c = 1;
    std::size_t pos = 0;
    while (c < kGridColumns) {
      const std::size_t bar = text.find('|', pos);
      // For the last cell bar is npos; npos - pos is still more than what is left, and substr then
      // stops at the end of the text.
      cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c++)] = text.substr(pos, bar - pos);
      if (bar == std::string::npos) break;
      pos = bar + 1;
    }
    ++r;
  }
  return cells;
}

// The rows in use, as "row:length|width|quantity|turn|description" lines.
std::string shown(const GridCells& cells) {
  std::string out;
  for (int r = 1; r <= kMaxRows; ++r) {
    // Skipped rows still use up their number, so an inserted empty row shows as a gap, for example
    // 1 followed by 3.
    if (!rowInUse(cells, r)) continue;
    out += std::to_string(r) + ":";
    for (int c = 1; c < kGridColumns; ++c)
      out += cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] + (c + 1 < kGridColumns ? "|" : "");
    out += "\n";
  }
  return out;
}

TEST(PieceListRows, InsertDeleteMoveAndDuplicate) {
  const GridCells start = grid({"100|10|1|  Yes|a", "200|20|2|  NO|b", "300|30|3|  Yes|c"});
  struct Case {
    const char* name;
    std::function<bool(GridCells&)> edit;  // false when the edit is refused
    // nullptr when the edit must be refused; the grid is then compared with the start instead.
    const char* rows;
  };
  // Row ranges include both ends. Moving rows 1-2 down by one lets row 3 pass above them with
  // their own order kept. A duplicate goes right below its block and pushes the rest down: copies
  // of rows 2-3 land in rows 4-5.
  const Case cases[] = {
      {"insert before row 2", [](GridCells& g) { return !insertRows(g, 2).refused; },
       "1:100|10|1|  Yes|a\n3:200|20|2|  NO|b\n4:300|30|3|  Yes|c\n"},
      {"insert two before row 1", [](GridCells& g) { return !insertRows(g, 1, 2).refused; },
       "3:100|10|1|  Yes|a\n4:200|20|2|  NO|b\n5:300|30|3|  Yes|c\n"},
      {"delete row 1",
       [](GridCells& g) {
         deleteRows(g, 1, 1);
         return true;
       },
       "1:200|20|2|  NO|b\n2:300|30|3|  Yes|c\n"},
      {"delete rows 2 and 3",
       [](GridCells& g) {
         deleteRows(g, 2, 3);
         return true;
       },
       "1:100|10|1|  Yes|a\n"},
      {"move row 3 up", [](GridCells& g) { return moveRows(g, 3, 3, -1); },
       "1:100|10|1|  Yes|a\n2:300|30|3|  Yes|c\n3:200|20|2|  NO|b\n"},
      {"move rows 1-2 down", [](GridCells& g) { return moveRows(g, 1, 2, 1); },
       "1:300|30|3|  Yes|c\n2:100|10|1|  Yes|a\n3:200|20|2|  NO|b\n"},
      {"move row 1 up: refused", [](GridCells& g) { return moveRows(g, 1, 1, -1); }, nullptr},
      {"move row 150 down: refused", [](GridCells& g) { return moveRows(g, 150, 150, 1); }, nullptr},
      {"duplicate row 1", [](GridCells& g) { return !duplicateRows(g, 1, 1).refused; },
       "1:100|10|1|  Yes|a\n2:100|10|1|  Yes|a\n3:200|20|2|  NO|b\n4:300|30|3|  Yes|c\n"},
      {"duplicate rows 2-3", [](GridCells& g) { return !duplicateRows(g, 2, 3).refused; },
       "1:100|10|1|  Yes|a\n2:200|20|2|  NO|b\n3:300|30|3|  Yes|c\n4:200|20|2|  NO|b\n5:300|30|3|  Yes|c\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridCells g = start;
    const bool done = c.edit(g);
    EXPECT_EQ(done, c.rows != nullptr);
    EXPECT_EQ(shown(g), c.rows ? c.rows : shown(start));
  }
}

TEST(PieceListRows, TheLastRowInUseRefusesInsertAndDuplicateWithTheLimit) {
  GridCells g = grid({"100|10|1|  Yes|a"});
  // A description is enough to put row 150 in use. An insert would push it to row 151, so the edit
  // has to be refused rather than lose it.
  g[kMaxRows][kColDescription] = "last";
  g[kMaxRows - 1][kColTurn] = "   ";  // blanks of an empty Turn cell: the row is free
  const GridCells before = g;
  const GridEdit insert = insertRows(g, 1);
  EXPECT_TRUE(insert.refused);
  EXPECT_EQ(insert.message,
            "The list of pieces holds at most 150 rows, and its last row is in use: there is no room for 1 more. "
            "Delete rows first.");
  EXPECT_TRUE(duplicateRows(g, 1, 1).refused);
  EXPECT_EQ(g, before);
  // With row 150 free again, one row fits, two do not.
  deleteRows(g, kMaxRows, kMaxRows);
  EXPECT_FALSE(rowInUse(g, kMaxRows));
  GridCells two = g;
  // Row 150 is free but 149 is not: two new rows would push it to 151. The message speaks of the
  // last 2 rows because that many must be free.
  two[kMaxRows - 1][kColLength] = "5";
  const GridEdit twoRows = insertRows(two, 1, 2);
  EXPECT_TRUE(twoRows.refused);
  EXPECT_NE(twoRows.message.find("its last 2 rows are in use"), std::string::npos) << twoRows.message;
  EXPECT_FALSE(duplicateRows(g, 1, 1).refused);
  EXPECT_EQ(g[2][kColDescription], "a");
}

TEST(PieceListClipboard, CopyGivesTabSeparatedLinesAndPastesBack) {
  const GridCells g = grid({"100|10|1|  Yes|Puerta", "200|20|2|  NO|Caj\xc3\xb3n"});
  // The arguments are first row, first column, last row, last column, both ends included. The
  // blanks that the grid keeps before Yes and NO are trimmed in the copy.
  const std::string copied = copiedCells(g, 1, 1, 2, 5);
  EXPECT_EQ(copied, "100\t10\t1\tYes\tPuerta\n200\t20\t2\tNO\tCaj\xc3\xb3n\n");
  EXPECT_EQ(copiedCells(g, 2, 2, 2, 3), "20\t2\n");
  GridCells target{};
  // Row 5, column 1 is the top left corner of the target. The break that ends the copied text does
  // not open a third row, so lastRow is 6.
  const PasteResult r = pasteCells(target, 5, 1, copied);
  ASSERT_FALSE(r.refused) << r.message;
  EXPECT_TRUE(r.rejects.empty());
  EXPECT_EQ(shown(target), "5:100|10|1|  Yes|Puerta\n6:200|20|2|  NO|Caj\xc3\xb3n\n");
  EXPECT_EQ(r.lastRow, 6);
  EXPECT_EQ(r.lastColumn, 5);
}

TEST(PieceListClipboard, ASpreadsheetBlockWithRefusedValuesLeavesThoseCellsEmpty) {
  GridCells g = grid({"1|1|1|  Yes|keep", "9|9|9|  Yes|old"});
  // CRLF lines as spreadsheets copy them; a number over its limit, a text in a number column, an
  // unknown may-turn word.
  const PasteResult r = pasteCells(g, 2, 1,
                                   " 720 \t560\t8\tsi\tLateral\r\n"
                                   "5000\t300\t4\tno\tTecho\r\n"
                                   "764\t1OO\t2\tmaybe\tEstante\r\n"
                                   "0\t\t3\n");
  // Single bad values do not refuse the block, so callers have to look at rejects as well as at
  // refused.
  ASSERT_FALSE(r.refused);
  // The width in row 4 is spelled with two letters O, hence refused. In row 5 the 0 becomes an
  // empty cell without counting as refused, and the short line fills only the columns it has.
  EXPECT_EQ(shown(g),
            "1:1|1|1|  Yes|keep\n"
            "2:720|560|8|  Yes|Lateral\n"
            "3:|300|4|   |Techo\n"
            "4:764||2|   |Estante\n"
            "5:||3||\n");
  // Row and column on the grid, not within the block: the second pasted line, starting from row 2,
  // is row 3.
  EXPECT_EQ(r.rejects, (std::vector<CellRef>{{3, 1}, {4, 2}, {4, 4}}));
  EXPECT_EQ(r.message,
            "These pasted values were refused and left empty: row 3 Length (\"5000\"), row 4 Width (\"1OO\"), row 4 "
            "Turn (\"maybe\").");
  GridCells one{};
  EXPECT_EQ(pasteCells(one, 1, 3, "abc").message,
            "This pasted value was refused and left empty: row 1 Quantity (\"abc\").");
}

TEST(PieceListClipboard, ABlockThatDoesNotFitChangesNothing) {
  GridCells g = grid({"1|1|1|  Yes|keep"});
  const GridCells before = g;
  // Only rows 149 and 150 are left for three lines.
  const PasteResult tall = pasteCells(g, 149, 1, "1\n2\n3\n");
  EXPECT_TRUE(tall.refused);
  EXPECT_EQ(tall.message,
            "The pasted block has 3 rows, and the list of pieces holds at most 150: from row 149 only 2 fit. Nothing "
            "was pasted.");
  // From column 4 only Turn and Description are left for three cells.
  const PasteResult wide = pasteCells(g, 1, 4, "yes\tdoor\textra\n");
  EXPECT_TRUE(wide.refused);
  EXPECT_EQ(wide.message,
            "The pasted block has 3 columns: from the Turn column only 2 fit (up to Description). Nothing was pasted.");
  EXPECT_TRUE(pasteCells(g, 1, 1, "").refused);
  // Has to come before the next paste, which fits and does change the grid.
  EXPECT_EQ(g, before);
  // Empty cells at the end of a line do not count.
  EXPECT_FALSE(pasteCells(g, 1, 4, "no\tdoor\t\t\n").refused);
}

TEST(PieceListClipboard, EachColumnKeepsItsOwnValues) {
  struct Case {
    int column;
    const char* value;
    const char* cell;  // nullptr: refused
  };
  const Case cases[] = {
      {kColLength, "4000", "4000"},
      {kColLength, "4001", nullptr},
      {kColLength, " 12 ", "12"},
      {kColLength, "0", ""},
      {kColLength, "1 2", nullptr},
      {kColLength, "1.5", nullptr},
      {kColWidth, "3000", "3000"},
      {kColWidth, "3001", nullptr},
      {kColQuantity, "1000", "1000"},
      {kColQuantity, "1001", nullptr},
      {kColQuantity, "", ""},
      {kColTurn, "Yes", "Y"},
      {kColTurn, "NO", "N"},
      {kColTurn, "true", "Y"},
      {kColTurn, "0", "N"},
      {kColTurn, "", ""},
      {kColTurn, "quiz\xc3\xa1", nullptr},
      {kColDescription,
       "Z\xc3\xb3"
       "calo",
       "Z\xc3\xb3"
       "calo"},
      {kColDescription, "123456789012345678901234567890+", "123456789012345678901234567890"},
      {kColDescription, "line\x01", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.value);
    const std::optional<std::string> cell = pastedCellText(c.column, c.value);
    ASSERT_EQ(cell.has_value(), c.cell != nullptr);
    if (c.cell) {
      EXPECT_EQ(*cell, c.cell);
    }
  }
}

}  // namespace
}  // namespace qv
