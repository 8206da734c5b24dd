#include "core/optimizer/prepare.h"

#include <gtest/gtest.h>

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
  PrepareJobTest() : session(messages) {
    session.Cotizacion.stampSignature();
    setJobFileNames(session, dir.file("job.kpz"));
  }

  void setRows(std::initializer_list<Row> rows, int first = 1) {
    int r = first;
    for (const Row& row : rows) {
      TPieza& p = session.Cotizacion.row(r++);
      p.Length = row.length;
      p.Width = row.width;
      p.Quantity = row.quantity;
      p.Turn = row.turn;
      p.Description.set(row.description);
    }
  }

  // Non-empty table entries, in table order.
  std::vector<TMedida> entries() const {
    std::vector<TMedida> out;
    for (int i = 1; i <= kTableSize && session.Medidas[static_cast<std::size_t>(i)].Largo != 0; ++i)
      out.push_back(session.Medidas[static_cast<std::size_t>(i)]);
    return out;
  }

  // What a refusal must leave behind: the same job, no table, no file.
  void expectUnchanged(const TCotizacion& before) {
    EXPECT_EQ(session.Cotizacion.toBytes(), before.toBytes());
    EXPECT_EQ(session.Medidas, TMedidas{});
    EXPECT_FALSE(fileExists(session.QuoteFileName));
  }

  test::TempDir dir;
  test::RecordingMessenger messages;
  Session session;
};

TEST_F(PrepareJobTest, RefusesAJobWithoutSignature) {
  session.Cotizacion.Signature = {};
  setRows({{500, 300, 2, 1}});
  const TCotizacion before = session.Cotizacion;
  EXPECT_FALSE(PrepareJob(session));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Este no es un archivo valido\r\n");
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Error);
  expectUnchanged(before);
}

TEST_F(PrepareJobTest, RefusesAPieceLargerThanTheSheet) {
  setRows({{500, 300, 2, 1}, {500, 300, 1, 1}, {4000, 100, 1, 1}});
  const TCotizacion before = session.Cotizacion;  // rows 1 and 2 would merge: they must not have
  EXPECT_FALSE(PrepareJob(session));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Esta pieza es más grande que la lámina\r\nPza 3  4000x100");
  expectUnchanged(before);
}

TEST_F(PrepareJobTest, FitCheckIgnoresTurnFlagAndCutWidth) {
  session.Cotizacion.SheetLength = 2500;
  session.Cotizacion.SheetWidth = 3210;
  session.Cotizacion.CutWidth = 4;
  setRows({{3000, 2000, 1, 0}, {2500, 100, 1, 0}});
  EXPECT_TRUE(PrepareJob(session));
  EXPECT_TRUE(messages.shown.empty());
  // The piece as long as the sheet gets an entry longer than the sheet.
  EXPECT_EQ(entries().at(1).Largo, 2504);
}

TEST_F(PrepareJobTest, MergesEqualRowsWithTheSameTurnFlag) {
  setRows({{500, 300, 2, 1, "first"}, {500, 300, 1, 0}, {700, 100, 4, 0}, {500, 300, 3, 1, "second"}});
  ASSERT_TRUE(PrepareJob(session));
  const TCotizacion& job = session.Cotizacion;
  EXPECT_EQ(job.row(1).Quantity, 5);
  EXPECT_EQ(job.row(1).Description.str(), "first");
  EXPECT_EQ(job.row(2).Length, 500);
  EXPECT_EQ(job.row(2).Turn, 0);
  EXPECT_EQ(job.row(3).Length, 700);
  EXPECT_EQ(job.row(4).Length, 0);
  EXPECT_TRUE(job.row(4).Description.empty());
  EXPECT_EQ(job.TotalPieces, 10);
}

TEST_F(PrepareJobTest, IncompleteRowAbsorbsALaterEqualRowAndBothDisappear) {
  setRows({{500, 300, 0, 1, "no quantity"}, {200, 200, 1, 0}, {500, 300, 3, 1}});
  ASSERT_TRUE(PrepareJob(session));
  // Row 1 took row 3's quantity and so stays; nothing is lost.
  EXPECT_EQ(session.Cotizacion.row(1).Quantity, 3);
  EXPECT_EQ(session.Cotizacion.row(1).Description.str(), "no quantity");
  EXPECT_EQ(session.Cotizacion.TotalPieces, 4);
}

TEST_F(PrepareJobTest, SquarePiecesNeverTurn) {
  setRows({{400, 400, 2, 1}}, 150);
  ASSERT_TRUE(PrepareJob(session));
  EXPECT_EQ(session.Cotizacion.row(1).Length, 400);
  EXPECT_EQ(session.Cotizacion.row(1).Turn, 0);
  EXPECT_EQ(entries().size(), 1u);
}

TEST_F(PrepareJobTest, DropsIncompleteRowsAndClosesTheGaps) {
  for (int r = 1; r <= 150; ++r) {
    TPieza& p = session.Cotizacion.row(r);
    p.Length = static_cast<uint16_t>(100 + r);  // all different
    p.Width = 50;
    p.Quantity = 1;
    p.Description.set("row " + std::to_string(r));
  }
  session.Cotizacion.row(75).Quantity = 0;
  ASSERT_TRUE(PrepareJob(session));
  const TCotizacion& job = session.Cotizacion;
  EXPECT_EQ(job.row(74).Description.str(), "row 74");
  EXPECT_EQ(job.row(75).Description.str(), "row 76");
  EXPECT_EQ(job.row(149).Description.str(), "row 150");
  EXPECT_EQ(job.row(150).Length, 0);
  EXPECT_TRUE(job.row(150).Description.empty());
  EXPECT_EQ(job.TotalPieces, 149);
}

TEST_F(PrepareJobTest, TableWithCutWidth) {
  session.Cotizacion.CutWidth = 3;
  setRows({{500, 300, 1, 1}, {600, 200, 1, 0}});
  ASSERT_TRUE(PrepareJob(session));
  const std::vector<TMedida> want = {{603, 203, 2}, {503, 303, 1}, {303, 503, 1}};
  EXPECT_EQ(entries(), want);
  EXPECT_EQ(session.Medidas[4].Largo, 0);
  EXPECT_EQ(session.Medidas[0], TMedida{});
}

TEST_F(PrepareJobTest, ExchangeSortIsNotStable) {
  // Row 1's entry is moved behind row 2's equal entry when the longer entry of row 3 is swapped in.
  setRows({{200, 100, 1, 0}, {200, 100, 1, 1}, {300, 100, 1, 0}});
  ASSERT_TRUE(PrepareJob(session));
  const std::vector<TMedida> want = {{300, 100, 3}, {200, 100, 2}, {200, 100, 1}, {100, 200, 2}};
  EXPECT_EQ(entries(), want);
}

TEST_F(PrepareJobTest, WritesThePreparedJobAndIsIdempotent) {
  session.Cotizacion.CutWidth = 2;
  setRows({{800, 400, 3, 1}, {0, 0, 0, 0, "empty"}, {800, 400, 1, 1}, {300, 300, 6, 1}});
  ASSERT_TRUE(PrepareJob(session));
  EXPECT_EQ(test::readBytes(session.QuoteFileName), session.Cotizacion.toBytes());
  const TCotizacion once = session.Cotizacion;
  const TMedidas table = session.Medidas;
  ASSERT_TRUE(PrepareJob(session));
  EXPECT_EQ(session.Cotizacion.toBytes(), once.toBytes());
  EXPECT_EQ(session.Medidas, table);
}

TEST_F(PrepareJobTest, EmptyListPasses) {
  ASSERT_TRUE(PrepareJob(session));
  EXPECT_EQ(session.Cotizacion.TotalPieces, 0);
  EXPECT_TRUE(entries().empty());
  EXPECT_TRUE(fileExists(session.QuoteFileName));
}

TEST_F(PrepareJobTest, MergeBeyond65535PiecesIsRefused) {
  setRows({{500, 300, 40000, 1}, {500, 300, 30000, 1}});
  const TCotizacion before = session.Cotizacion;
  EXPECT_FALSE(PrepareJob(session));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("65535"), std::string::npos);
  expectUnchanged(before);
}

TEST_F(PrepareJobTest, TotalPiecesWrapsInSixteenBits) {
  setRows({{500, 300, 40000, 1}, {600, 300, 40000, 1}});
  ASSERT_TRUE(PrepareJob(session));
  EXPECT_EQ(session.Cotizacion.TotalPieces, (80000 % 65536));
  EXPECT_EQ(session.Cotizacion.row(2).Quantity, 40000);
}

TEST_F(PrepareJobTest, WriteErrorRaisesAfterPreparing) {
  setJobFileNames(session, dir.file("missing-folder/job.kpz"));
  setRows({{500, 300, 2, 1}, {500, 300, 3, 1}});
  EXPECT_THROW(PrepareJob(session), IoError);
  EXPECT_EQ(session.Cotizacion.row(1).Quantity, 5);
}

}  // namespace
}  // namespace qv
