#include "core/viewer/addsheets.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "test_support.h"
#include "core/viewer/viewercommands.h"

namespace qv {
namespace {

TCorte rec(uint16_t lamina, uint16_t repetir, uint16_t hasta, uint16_t medida, uint16_t largo, uint16_t ancho,
           uint16_t porFila, uint16_t filas) {
  TCorte r;
  r.Lamina = lamina;
  r.Repetir = repetir;
  r.HastaLamina = hasta;
  r.Medida = medida;
  r.Largo = largo;
  r.Ancho = ancho;
  r.PorFila = porFila;
  r.Filas = filas;
  r.LargoLamina = 1000;
  r.AnchoLamina = 600;
  return r;
}

// A job of 10 pieces 500 x 300 (row 1) and 6 pieces 400 x 200 (row 2) on 1000 x 600 sheets; five
// layouts on 9 sheets hold 9 pieces of row 1.
class AddSheetsTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::RecordingMessenger messenger;
  Session session{messenger};

  void SetUp() override {
    session.WorkDir = dir.path().string();
    setJobFileNames(session, "OBRA.KPZ");
    TCotizacion job = TCotizacion::empty();
    job.stampSignature();
    job.SheetLength = 1000;
    job.SheetWidth = 600;
    job.row(1).Length = 500;
    job.row(1).Width = 300;
    job.row(1).Quantity = 10;
    job.row(2).Length = 400;
    job.row(2).Width = 200;
    job.row(2).Quantity = 6;
    session.Cotizacion = job;
    ASSERT_TRUE(PrepareJob(session));
    ASSERT_EQ(session.Medidas[1], (TMedida{500, 300, 1}));
    ASSERT_EQ(session.Medidas[2], (TMedida{400, 200, 2}));
    std::vector<TCorte> records{rec(1, 1, 1, 1, 500, 300, 1, 1)};
    for (uint16_t l = 2; l <= 5; ++l) records.push_back(rec(l, 2, static_cast<uint16_t>(2 * l - 1), 1, 500, 300, 1, 1));
    session.Cotizacion.Layouts = 5;
    session.Cotizacion.TotalSheets = 9;
    RecalcTotals(session.Cotizacion, records);
    writeLayoutFile(session.path(session.LayoutFileName), records);
    writeQuoteFile(session.path(session.QuoteFileName), session.Cotizacion);
    messenger.shown.clear();
  }
};

TEST_F(AddSheetsTest, NewLayoutsFollowTheOldOnesAndTheJobKeepsItsPieceList) {
  const TCotizacion before = session.Cotizacion;
  AddSheetsSteps steps;
  steps.chooseSource = [&] { session.OrigenLamina = kSourceJobSheet; };
  steps.choosePieces = [&] {
    // The left-over quantities, in the scratch quote file's job.
    EXPECT_EQ(session.QuoteFileName, "kpz.tmp");
    EXPECT_EQ(session.Cotizacion.row(1).Quantity, 1);
    EXPECT_EQ(session.Cotizacion.row(2).Quantity, 6);
    EXPECT_TRUE(readLayoutFile(session.path("opt.tmp")).empty());
    session.Cotizacion.row(1).Length = 0;  // only row 2 is chosen
    return true;
  };
  steps.runOptimization = [&] {
    // Prepared: the chosen row is now row 1 of the job that is optimized.
    EXPECT_EQ(session.LayoutFileName, "opt.tmp");
    EXPECT_EQ(session.Medidas[1], (TMedida{400, 200, 1}));
    writeLayoutFile(session.path(session.LayoutFileName),
                    {rec(1, 1, 1, 1, 400, 200, 2, 2), rec(2, 1, 2, 1, 400, 200, 2, 1)});
    session.Cotizacion.Layouts = 2;
    session.Cotizacion.TotalSheets = 2;
    session.Cotizacion.PiecesUsed = 6;
  };
  EXPECT_EQ(AddSheetsForLeftOvers(session, steps), AddSheetsOutcome::Added);

  ASSERT_EQ(messenger.shown.size(), 1u);
  EXPECT_EQ(messenger.shown[0].text, "Optimización Completa\r\nSe añadieron 2 láminas ");
  EXPECT_EQ(session.QuoteFileName, "OBRA.KPZ");
  EXPECT_EQ(session.LayoutFileName, "OBRA.OPT");

  const std::vector<TCorte> merged = readLayoutFile(session.path("OBRA.OPT"));
  ASSERT_EQ(merged.size(), 7u);
  EXPECT_EQ(merged[5].Lamina, 6);
  EXPECT_EQ(merged[5].HastaLamina, 10);
  EXPECT_EQ(merged[6].Lamina, 7);
  EXPECT_EQ(merged[6].HastaLamina, 11);
  EXPECT_EQ(merged[5].Medida, 2);  // the entry of 400 x 200 in the job's own table

  const TCotizacion job = readQuoteFile(session.path("OBRA.KPZ"));
  EXPECT_EQ(job, session.Cotizacion);
  EXPECT_EQ(job.Layouts, 7);
  EXPECT_EQ(job.TotalSheets, 11);
  EXPECT_EQ(job.PiecesUsed, 9 + 6);
  EXPECT_EQ(job.TotalSurface, 600000 * 11);
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(job.row(r).Length, before.row(r).Length);
    EXPECT_EQ(job.row(r).Quantity, before.row(r).Quantity);
  }
  EXPECT_EQ(session.Medidas[2], (TMedida{400, 200, 2}));
}

TEST_F(AddSheetsTest, CancelLeavesTheJobsFilesAsTheyWere) {
  const std::vector<uint8_t> layoutBefore = test::readBytes(session.path("OBRA.OPT"));
  const std::vector<uint8_t> quoteBefore = test::readBytes(session.path("OBRA.KPZ"));
  const TCotizacion before = session.Cotizacion;
  bool ran = false;
  AddSheetsSteps steps;
  steps.choosePieces = [] { return false; };
  steps.runOptimization = [&] { ran = true; };
  EXPECT_EQ(AddSheetsForLeftOvers(session, steps), AddSheetsOutcome::Cancelled);
  EXPECT_FALSE(ran);
  EXPECT_EQ(test::readBytes(session.path("OBRA.OPT")), layoutBefore);
  EXPECT_EQ(test::readBytes(session.path("OBRA.KPZ")), quoteBefore);
  EXPECT_EQ(session.Cotizacion, before);
  EXPECT_EQ(session.QuoteFileName, "OBRA.KPZ");
  EXPECT_TRUE(fileExists(session.path("kpz.tmp")));
  EXPECT_TRUE(fileExists(session.path("opt.tmp")));
  EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(AddSheetsTest, ALayoutClaimingMorePiecesThanTheRowHasSaysUps) {
  TCotizacion job = session.Cotizacion;
  TakeAwayPlaced(session, job, {rec(1, 3, 3, 1, 500, 300, 2, 2), rec(2, 1, 4, 2, 400, 200, 1, 1)});
  ASSERT_EQ(messenger.shown.size(), 1u);
  EXPECT_EQ(messenger.shown[0].text, "ups");
  EXPECT_EQ(job.row(1).Quantity, 0);  // 12 taken from 10
  EXPECT_EQ(job.row(2).Quantity, 5);
}

TEST_F(AddSheetsTest, AFailingStepPutsTheFileNamesAndTheJobBack) {
  const TCotizacion before = session.Cotizacion;
  AddSheetsSteps steps;
  steps.choosePieces = [] { return true; };
  steps.runOptimization = [&] { removeFile(session.path("opt.tmp")); };
  EXPECT_THROW(AddSheetsForLeftOvers(session, steps), IoError);
  EXPECT_EQ(session.QuoteFileName, "OBRA.KPZ");
  EXPECT_EQ(session.LayoutFileName, "OBRA.OPT");
  EXPECT_EQ(session.Cotizacion, before);
}

}  // namespace
}  // namespace qv
