/*
 * Exercises the preparation of a job: refusing bad input, merging equal rows, dropping incomplete
 * ones, and building the piece type table from what is left. prepareJob works out the result
 * without touching the session, usePreparedJob stores it and writes the quote file, and
 * prepareSessionJob gives the same outcome in one call, so tests pick the call whose side effects
 * they want to see. The fixture holds one session in a temporary folder; tests type rows into its
 * job, prepare, and compare rows, table and file. The last test goes the other way and asks
 * whether existing layout records still match an edited job.
 */
#include "core/optimizer/prepare.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "test_support.h"

namespace qv {
namespace {

struct Row {
  uint16_t length, width, quantity;
  uint8_t turn;
  const char* description = "";
};

// A signed job in a temporary folder, with its quote file named but not yet written.
class PrepareJobTest : public ::testing::Test {
 protected:
  // messages is declared before session, so it is already constructed when session receives it,
  // and dir outlives both. The signature is stamped because preparation refuses a job without one
  // before a test could reach the rule it is about.
  PrepareJobTest() : session(messages) {
    session.job.stampSignature();
    setJobFileNames(session, dir.file("job.kpz"));
  }

  // Writes to consecutive 1-based rows starting at `first` and leaves the other rows as they were,
  // so a later call overwrites only the rows it reaches. A zero row in the list makes a gap on
  // purpose.
  void setRows(std::initializer_list<Row> rows, int first = 1) {
    int r = first;
    for (const Row& row : rows) {
      PieceRow& p = session.job.row(r++);
      p.length = row.length;
      p.width = row.width;
      p.quantity = row.quantity;
      p.mayTurn = row.turn;
      p.description.set(row.description);
    }
  }

  // Non-empty table entries, in table order.
  std::vector<PieceType> entries() const {
    // Table entries count from 1 and a zero length marks the end, so the vector is shifted by one:
    // entries().at(1) is table entry 2. An entry behind a gap would not be returned.
    std::vector<PieceType> out;
    for (int i = 1; i <= kTableSize && session.pieceTypes[static_cast<std::size_t>(i)].length != 0; ++i)
      out.push_back(session.pieceTypes[static_cast<std::size_t>(i)]);
    return out;
  }

  // A refusal, of prepareJob and of prepareSessionJob alike: the reason and its error box's text,
  // and nothing changed: the same job, no table, no file, no box shown.
  void expectRefused(JobRefusal reason, const std::string& text) {
    // The copy is taken before either call, so the byte comparison below covers both. Call this
    // before anything in the test has been prepared successfully: an earlier success would leave a
    // table and a quote file, and the checks for their absence would fail.
    const Job before = session.job;
    const PreparedJob prepared = prepareJob(session.job);
    EXPECT_FALSE(prepared);
    EXPECT_EQ(prepared.check.refusal, reason);
    EXPECT_EQ(prepared.check.text, text);
    EXPECT_EQ(prepared.check.icon, MsgIcon::Error);
    const JobCheck check = prepareSessionJob(session);
    EXPECT_FALSE(check);
    EXPECT_EQ(check.refusal, reason);
    EXPECT_EQ(check.text, text);
    EXPECT_EQ(check.icon, MsgIcon::Error);
    EXPECT_EQ(session.job.toBytes(), before.toBytes());
    EXPECT_EQ(session.pieceTypes, PieceTypeTable{});
    EXPECT_FALSE(fileExists(session.quoteFileName));
    EXPECT_TRUE(messages.shown.empty());
  }

  test::TempDir dir;
  test::RecordingMessenger messages;
  Session session;
};

TEST_F(PrepareJobTest, RefusesAJobWithoutSignature) {
  EXPECT_TRUE(checkSignature(session.job));
  session.job.signature = {};
  // The row is valid by itself, so the signature is the only possible reason for the refusal.
  setRows({{500, 300, 2, 1}});
  const JobCheck check = checkSignature(session.job);
  EXPECT_EQ(check.refusal, JobRefusal::NotAQuoteFile);
  EXPECT_EQ(check.text, "Este no es un archivo valido\r\n");
  EXPECT_EQ(check.icon, MsgIcon::Error);
  expectRefused(JobRefusal::NotAQuoteFile, "Este no es un archivo valido\r\n");
}

TEST_F(PrepareJobTest, RefusesAPieceLargerThanTheSheet) {
  setRows({{500, 300, 2, 1}, {500, 300, 1, 1}, {4000, 100, 1, 1}});  // rows 1 and 2 must not merge
  // The error names row 3 as typed. Had rows 1 and 2 been merged and the gap closed before the
  // size check, the same piece would be reported as row 2.
  expectRefused(JobRefusal::PieceTooLarge, "Esta pieza es más grande que la lámina\r\nPza 3  4000x100");
}

TEST_F(PrepareJobTest, PreparingChangesNothingUntilTheJobIsUsed) {
  session.job.cutWidth = 2;
  // Rows 1 and 3 merge to 3 + 1 = 4 pieces, and the row that has only a description is dropped, so
  // a prepared job clearly differs from the typed one.
  setRows({{800, 400, 3, 1}, {0, 0, 0, 0, "empty"}, {800, 400, 1, 1}, {300, 300, 6, 1}});
  const Job before = session.job;
  const PreparedJob prepared = prepareJob(session.job);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(session.job.toBytes(), before.toBytes());
  EXPECT_EQ(session.pieceTypes, PieceTypeTable{});
  EXPECT_FALSE(fileExists(session.quoteFileName));
  EXPECT_EQ(prepared.job.row(1).quantity, 4);
  EXPECT_EQ(prepared.pieceTypes, buildPieceTypeTable(prepared.job));

  // Only this step changes the session: it takes over job and table and writes the quote file,
  // which until now did not exist.
  usePreparedJob(session, prepared);
  EXPECT_EQ(session.job.toBytes(), prepared.job.toBytes());
  EXPECT_EQ(session.pieceTypes, prepared.pieceTypes);
  EXPECT_EQ(test::readBytes(session.quoteFileName), prepared.job.toBytes());
}

TEST_F(PrepareJobTest, FitCheckIgnoresTurnFlagAndCutWidth) {
  session.job.sheetLength = 2500;
  session.job.sheetWidth = 3210;
  session.job.cutWidth = 4;
  // 3000x2000 fits the 2500x3210 sheet only when turned, yet passes with turn 0. 2500x100 passes
  // although the cut makes it 2500 + 4 = 2504 long, 4 more than the sheet.
  setRows({{3000, 2000, 1, 0}, {2500, 100, 1, 0}});
  EXPECT_TRUE(prepareSessionJob(session));
  EXPECT_TRUE(messages.shown.empty());
  // The piece as long as the sheet gets an entry longer than the sheet.
  EXPECT_EQ(entries().at(1).length, 2504);
}

TEST_F(PrepareJobTest, MergesEqualRowsWithTheSameTurnFlag) {
  // Rows 1 and 4 agree in size and turn flag and become 2 + 3 = 5 pieces under the first
  // description. Row 2 has the same size but another flag, so it stays separate. The total is 5 +
  // 1 + 4 = 10.
  setRows({{500, 300, 2, 1, "first"}, {500, 300, 1, 0}, {700, 100, 4, 0}, {500, 300, 3, 1, "second"}});
  ASSERT_TRUE(prepareSessionJob(session));
  const Job& job = session.job;
  EXPECT_EQ(job.row(1).quantity, 5);
  EXPECT_EQ(job.row(1).description.str(), "first");
  EXPECT_EQ(job.row(2).length, 500);
  EXPECT_EQ(job.row(2).mayTurn, 0);
  EXPECT_EQ(job.row(3).length, 700);
  EXPECT_EQ(job.row(4).length, 0);
  EXPECT_TRUE(job.row(4).description.empty());
  EXPECT_EQ(job.totalPieces, 10);
}

TEST_F(PrepareJobTest, IncompleteRowAbsorbsALaterEqualRowAndBothDisappear) {
  // Merging has to come before incomplete rows are dropped. In the other order row 1 would vanish
  // with its description, and row 3's pieces would end up behind the 200x200 row.
  setRows({{500, 300, 0, 1, "no quantity"}, {200, 200, 1, 0}, {500, 300, 3, 1}});
  ASSERT_TRUE(prepareSessionJob(session));
  // Row 1 took row 3's quantity and so stays; nothing is lost.
  EXPECT_EQ(session.job.row(1).quantity, 3);
  EXPECT_EQ(session.job.row(1).description.str(), "no quantity");
  EXPECT_EQ(session.job.totalPieces, 4);
}

TEST_F(PrepareJobTest, SquarePiecesNeverTurn) {
  // Starting at row 150 also shows the row moving up to row 1. With its turn flag cleared the
  // square gives one entry; a turning row gives two, one for each orientation.
  setRows({{400, 400, 2, 1}}, 150);
  ASSERT_TRUE(prepareSessionJob(session));
  EXPECT_EQ(session.job.row(1).length, 400);
  EXPECT_EQ(session.job.row(1).mayTurn, 0);
  EXPECT_EQ(entries().size(), 1u);
}

TEST_F(PrepareJobTest, DropsIncompleteRowsAndClosesTheGaps) {
  for (int r = 1; r <= 150; ++r) {
    PieceRow& p = session.job.row(r);
    p.length = static_cast<uint16_t>(100 + r);  // all different
    p.width = 50;
    p.quantity = 1;
    p.description.set("row " + std::to_string(r));
  }
  // The lengths 101 to 250 all differ, so nothing merges and this zero quantity is the only reason
  // for a row to go. Rows 76 to 150 each move up by one, and row 150 must be cleared or its piece
  // would count twice.
  session.job.row(75).quantity = 0;
  ASSERT_TRUE(prepareSessionJob(session));
  const Job& job = session.job;
  EXPECT_EQ(job.row(74).description.str(), "row 74");
  EXPECT_EQ(job.row(75).description.str(), "row 76");
  EXPECT_EQ(job.row(149).description.str(), "row 150");
  EXPECT_EQ(job.row(150).length, 0);
  EXPECT_TRUE(job.row(150).description.empty());
  EXPECT_EQ(job.totalPieces, 149);
}

TEST_F(PrepareJobTest, EachPreparedRowKnowsTheRowItCameFrom) {
  // Merged rows count as the first of them; dropped rows leave no trace; behind the last row, 0.
  setRows({{500, 300, 2, 1}, {0, 0, 0, 0}, {700, 100, 0, 0}, {900, 100, 4, 0}, {500, 300, 3, 1}, {200, 200, 1, 0}}, 3);
  const PreparedJob prepared = prepareJob(session.job);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(prepared.job.row(1).quantity, 5);
  EXPECT_EQ(prepared.job.row(2).length, 900);
  EXPECT_EQ(prepared.job.row(3).length, 200);
  // Index is the prepared row, value the typed row. Typed rows 3 and 7 merge under 3, rows 4 and 5
  // are dropped, and rows 6 and 8 become prepared rows 2 and 3.
  RowNumbers expected{};
  expected[1] = 3;
  expected[2] = 6;
  expected[3] = 8;
  EXPECT_EQ(prepared.originalRows, expected);
  // A refusal has none.
  session.job.row(8).length = 4000;
  EXPECT_EQ(prepareJob(session.job).originalRows, RowNumbers{});
}

TEST_F(PrepareJobTest, TableWithCutWidth) {
  session.job.cutWidth = 3;
  setRows({{500, 300, 1, 1}, {600, 200, 1, 0}});
  ASSERT_TRUE(prepareSessionJob(session));
  // Each side grows by the cut width, 3. Row 2 comes first because 603 is the longest, and row 1,
  // which may turn, also has the entry 303x503. The third field is the row the entry belongs to.
  const std::vector<PieceType> want = {{603, 203, 2}, {503, 303, 1}, {303, 503, 1}};
  EXPECT_EQ(entries(), want);
  EXPECT_EQ(session.pieceTypes[4].length, 0);
  EXPECT_EQ(session.pieceTypes[0], PieceType{});
}

TEST_F(PrepareJobTest, ExchangeSortIsNotStable) {
  // Row 1's entry is moved behind row 2's equal entry when the longer entry of row 3 is swapped in.
  setRows({{200, 100, 1, 0}, {200, 100, 1, 1}, {300, 100, 1, 0}});
  ASSERT_TRUE(prepareSessionJob(session));
  // Only the row number tells the two 200x100 entries apart. Layout records refer to pieces by
  // table index, so a stable sort would exchange entries 2 and 3 and make existing records point
  // to the other row.
  const std::vector<PieceType> want = {{300, 100, 3}, {200, 100, 2}, {200, 100, 1}, {100, 200, 2}};
  EXPECT_EQ(entries(), want);
}

TEST_F(PrepareJobTest, WritesThePreparedJobAndIsIdempotent) {
  session.job.cutWidth = 2;
  setRows({{800, 400, 3, 1}, {0, 0, 0, 0, "empty"}, {800, 400, 1, 1}, {300, 300, 6, 1}});
  ASSERT_TRUE(prepareSessionJob(session));
  EXPECT_EQ(test::readBytes(session.quoteFileName), session.job.toBytes());
  const Job once = session.job;
  const PieceTypeTable table = session.pieceTypes;
  // The second run starts from rows already merged, closed up and flagged, and must find nothing
  // left to change.
  ASSERT_TRUE(prepareSessionJob(session));
  EXPECT_EQ(session.job.toBytes(), once.toBytes());
  EXPECT_EQ(session.pieceTypes, table);
}

TEST_F(PrepareJobTest, EmptyListPasses) {
  ASSERT_TRUE(prepareSessionJob(session));
  EXPECT_EQ(session.job.totalPieces, 0);
  EXPECT_TRUE(entries().empty());
  EXPECT_TRUE(fileExists(session.quoteFileName));
}

TEST_F(PrepareJobTest, MergeBeyond65535PiecesIsRefused) {
  // Row quantities have 16 bits: 70000 would wrap to 4464 and lose pieces, so the merge is refused
  // instead.
  setRows({{500, 300, 40000, 1}, {500, 300, 30000, 1}});
  expectRefused(JobRefusal::TooManyEqualPieces,
                "Demasiadas piezas iguales\r\nLas filas 1 y 2 de 500x300 suman 70000 piezas; el máximo por fila es "
                "65535");
}

TEST_F(PrepareJobTest, TotalPiecesWrapsInSixteenBits) {
  // Different lengths keep the rows from merging, so each quantity stays within range and only the
  // sum overflows: 80000 - 65536 = 14464. The wrap is accepted for the total and does not affect
  // the rows.
  setRows({{500, 300, 40000, 1}, {600, 300, 40000, 1}});
  ASSERT_TRUE(prepareSessionJob(session));
  EXPECT_EQ(session.job.totalPieces, (80000 % 65536));
  EXPECT_EQ(session.job.row(2).quantity, 40000);
}

TEST_F(PrepareJobTest, WriteErrorRaisesAfterPreparing) {
  setJobFileNames(session, dir.file("missing-folder/job.kpz"));
  setRows({{500, 300, 2, 1}, {500, 300, 3, 1}});
  // The folder does not exist, so writing the quote file fails. The session has already taken over
  // the merged job by then, 2 + 3 = 5 pieces, and the exception does not roll it back.
  EXPECT_THROW((void)prepareSessionJob(session), IoError);
  EXPECT_EQ(session.job.row(1).quantity, 5);
}

// The layouts of a job, checked against the job as its preparation would leave it, and against the
// job as typed, whose row numbers they must also keep.
TEST(LayoutsOfAPreparedJob, AreCheckedByTheTableTheyNumberTheirPiecesIn) {
  Job made = Job::empty();
  made.stampSignature();
  made.cutWidth = 3;
  made.sheetLength = 2440;
  made.sheetWidth = 1830;
  made.row(1) = PieceRow{1200, 800, 2, 1, {}};
  made.row(2) = PieceRow{600, 400, 1, 1, {}};
  const PreparedJob prepared = prepareJob(made);
  ASSERT_TRUE(prepared.ok());
  // One layout of both rows, numbered by the prepared table.
  std::vector<Placement> records;
  // With the cut the table is 1203x803, 803x1203, 603x403, 403x603. Skipping the entries shorter
  // than wide leaves types 1 and 3, so each row is placed once, with its whole quantity in full
  // rows of one piece.
  for (uint16_t t = 1; t <= kTableSize && prepared.pieceTypes[t].length != 0; ++t) {
    const PieceType& e = prepared.pieceTypes[t];
    if (e.length < e.width) continue;  // as entered
    Placement r{};
    r.layout = 1;
    r.sheetsUpToHere = 1;
    r.repeat = 1;
    r.pieceType = t;
    r.piecesPerRow = 1;
    r.fullRows = static_cast<uint16_t>(prepared.job.row(e.row).quantity);
    r.pieceLength = static_cast<uint16_t>(e.length);
    r.pieceWidth = static_cast<uint16_t>(e.width);
    r.sheetLength = 2440;
    r.sheetWidth = 1830;
    r.remainder = -1;
    records.push_back(r);
  }
  ASSERT_EQ(records.size(), 2u);

  // `change` edits a fresh copy of the prepared job. `prepared` is the answer expected when that
  // copy is prepared again first, `typed` the answer when the records must also fit its row
  // numbers as they stand.
  struct Case {
    const char* what;
    std::function<void(Job&)> change;
    LayoutMismatch prepared, typed;
  };
  const std::vector<Case> cases = {
      {"unchanged", [](Job&) {}, LayoutMismatch::None, LayoutMismatch::None},
      {"a description", [](Job& j) { j.row(2).description.set("balda"); }, LayoutMismatch::None, LayoutMismatch::None},
      {"never saved", [](Job& j) { j.signature = {}; }, LayoutMismatch::None, LayoutMismatch::None},
      {"a quantity raised", [](Job& j) { j.row(2).quantity = 2; }, LayoutMismatch::PieceTotal,
       LayoutMismatch::PieceTotal},
      {"a larger row added and the total counted again",
       [](Job& j) {
         // At 2003 long this piece sorts to the front and shifts the other types by one, so types
         // 1 and 3 now mean other pieces. The total becomes 3 + 1 = 4; left at 3, the mismatch
         // would be the piece total.
         j.row(3) = PieceRow{2000, 900, 1, 0, {}};
         j.totalPieces = 4;
       },
       LayoutMismatch::RowNumbers, LayoutMismatch::RowNumbers},
      {"a smaller row added and the total counted again",
       [](Job& j) {
         // At 203 long it sorts behind the existing entries, so types 1 and 3 keep their meaning.
         // That the records do not place the new piece is no mismatch.
         j.row(3) = PieceRow{200, 100, 1, 0, {}};
         j.totalPieces = 4;
       },
       LayoutMismatch::None, LayoutMismatch::None},
      {"a row that no longer turns", [](Job& j) { j.row(1).mayTurn = 0; }, LayoutMismatch::RowNumbers,
       LayoutMismatch::RowNumbers},
      {"an incomplete row between them",
       [](Job& j) {
         // Row 2 is copied down before it is overwritten. Preparing drops the incomplete row and
         // restores the old numbering, but as typed the 600x400 piece is now in row 3 while the
         // records' table says row 2.
         j.row(3) = j.row(2);
         j.row(2) = PieceRow{700, 0, 1, 1, {}};
       },
       LayoutMismatch::None, LayoutMismatch::RowNumbers},
      {"a length typed after them",
       [](Job& j) {
         j.row(3) = PieceRow{700, 0, 0, 1, {}};
       },
       LayoutMismatch::None, LayoutMismatch::None},
      {"an equal row after them, the total counted again",
       [](Job& j) {
         // Preparing folds this row into row 1, which leaves the table as it was. As typed, row 3
         // has pieces of its own but no row number in that table.
         j.row(3) = PieceRow{1200, 800, 1, 1, {}};
         j.totalPieces = 4;
       },
       LayoutMismatch::None, LayoutMismatch::RowNumbers},
  };
  for (const Case& c : cases) {
    Job job = prepared.job;
    c.change(job);
    EXPECT_EQ(matchLayoutsToPreparedJob(job, records).mismatch, c.prepared) << c.what;
    EXPECT_EQ(matchLayoutsToTypedJob(job, records).mismatch, c.typed) << c.what;
  }
}

}  // namespace
}  // namespace qv
