#include "core/viewer/addsheets.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/viewercommands.h"
#include "test_support.h"

namespace qv {
namespace {

Placement rec(uint16_t layout, uint16_t repeat, uint16_t sheetsUpToHere, uint16_t pieceType, uint16_t pieceLength,
              uint16_t pieceWidth, uint16_t piecesPerRow, uint16_t fullRows) {
  Placement r;
  r.layout = layout;
  r.repeat = repeat;
  r.sheetsUpToHere = sheetsUpToHere;
  r.pieceType = pieceType;
  r.pieceLength = pieceLength;
  r.pieceWidth = pieceWidth;
  r.piecesPerRow = piecesPerRow;
  r.fullRows = fullRows;
  r.sheetLength = 1000;
  r.sheetWidth = 600;
  return r;
}

// A job of 10 pieces 500 x 300 (row 1) and 6 pieces 400 x 200 (row 2) on 1000 x 600 sheets; five
// layouts on 9 sheets hold 9 pieces of row 1.
class AddSheetsTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::RecordingMessenger messenger;
  Session session{messenger};

  void SetUp() override { reset(); }

  void reset() {
    session.workDir = dir.path().string();
    setJobFileNames(session, "OBRA.KPZ");
    Job job = Job::empty();
    job.stampSignature();
    job.sheetLength = 1000;
    job.sheetWidth = 600;
    job.row(1).length = 500;
    job.row(1).width = 300;
    job.row(1).quantity = 10;
    job.row(2).length = 400;
    job.row(2).width = 200;
    job.row(2).quantity = 6;
    session.job = job;
    ASSERT_TRUE(prepareSessionJob(session));
    ASSERT_EQ(session.pieceTypes[1], (PieceType{500, 300, 1}));
    ASSERT_EQ(session.pieceTypes[2], (PieceType{400, 200, 2}));
    std::vector<Placement> records{rec(1, 1, 1, 1, 500, 300, 1, 1)};
    for (uint16_t l = 2; l <= 5; ++l) records.push_back(rec(l, 2, static_cast<uint16_t>(2 * l - 1), 1, 500, 300, 1, 1));
    session.job.layouts = 5;
    session.job.totalSheets = 9;
    recomputeTotals(session.job, records);
    writeLayoutFile(session.path(session.layoutFileName), records);
    writeQuoteFile(session.path(session.quoteFileName), session.job);
    messenger.shown.clear();
  }
};

TEST_F(AddSheetsTest, NewLayoutsFollowTheOldOnesAndTheJobKeepsItsPieceList) {
  const Job before = session.job;
  AddSheetsSteps steps;
  steps.chooseSource = [&] { session.sheetSource = kSourceJobSheet; };
  steps.choosePieces = [&] {
    // The left-over quantities, in the scratch quote file's job.
    EXPECT_EQ(session.quoteFileName, "kpz.tmp");
    EXPECT_EQ(session.job.row(1).quantity, 1);
    EXPECT_EQ(session.job.row(2).quantity, 6);
    EXPECT_TRUE(readLayoutFile(session.path("opt.tmp")).empty());
    session.job.row(1).length = 0;  // only row 2 is chosen
    return true;
  };
  steps.runOptimization = [&] {
    // Prepared: the chosen row is now row 1 of the job that is optimized.
    EXPECT_EQ(session.layoutFileName, "opt.tmp");
    EXPECT_EQ(session.pieceTypes[1], (PieceType{400, 200, 1}));
    writeLayoutFile(session.path(session.layoutFileName),
                    {rec(1, 1, 1, 1, 400, 200, 2, 2), rec(2, 1, 2, 1, 400, 200, 2, 1)});
    session.job.layouts = 2;
    session.job.totalSheets = 2;
    session.job.piecesUsed = 6;
  };
  EXPECT_EQ(AddSheetsForLeftOvers(session, steps), AddSheetsOutcome::Added);

  ASSERT_EQ(messenger.shown.size(), 1u);
  EXPECT_EQ(messenger.shown[0].text, "Optimización Completa\r\nSe añadieron 2 láminas ");
  EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
  EXPECT_EQ(session.layoutFileName, "OBRA.OPT");

  const std::vector<Placement> merged = readLayoutFile(session.path("OBRA.OPT"));
  ASSERT_EQ(merged.size(), 7u);
  EXPECT_EQ(merged[5].layout, 6);
  EXPECT_EQ(merged[5].sheetsUpToHere, 10);
  EXPECT_EQ(merged[6].layout, 7);
  EXPECT_EQ(merged[6].sheetsUpToHere, 11);
  EXPECT_EQ(merged[5].pieceType, 2);  // the entry of 400 x 200 in the job's own table

  const Job job = readQuoteFile(session.path("OBRA.KPZ"));
  EXPECT_EQ(job, session.job);
  EXPECT_EQ(job.layouts, 7);
  EXPECT_EQ(job.totalSheets, 11);
  EXPECT_EQ(job.piecesUsed, 9 + 6);
  EXPECT_EQ(job.totalSurface, 600000 * 11);
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(job.row(r).length, before.row(r).length);
    EXPECT_EQ(job.row(r).quantity, before.row(r).quantity);
  }
  EXPECT_EQ(session.pieceTypes[2], (PieceType{400, 200, 2}));
}

TEST_F(AddSheetsTest, CancelLeavesTheJobsFilesAsTheyWere) {
  const std::vector<uint8_t> layoutBefore = test::readBytes(session.path("OBRA.OPT"));
  const std::vector<uint8_t> quoteBefore = test::readBytes(session.path("OBRA.KPZ"));
  const Job before = session.job;
  bool ran = false;
  AddSheetsSteps steps;
  steps.choosePieces = [] { return false; };
  steps.runOptimization = [&] { ran = true; };
  EXPECT_EQ(AddSheetsForLeftOvers(session, steps), AddSheetsOutcome::Cancelled);
  EXPECT_FALSE(ran);
  EXPECT_EQ(test::readBytes(session.path("OBRA.OPT")), layoutBefore);
  EXPECT_EQ(test::readBytes(session.path("OBRA.KPZ")), quoteBefore);
  EXPECT_EQ(session.job, before);
  EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
  EXPECT_TRUE(fileExists(session.path("kpz.tmp")));
  EXPECT_TRUE(fileExists(session.path("opt.tmp")));
  EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(AddSheetsTest, ALayoutClaimingMorePiecesThanTheRowHasSaysUps) {
  Job job = session.job;
  TakeAwayPlaced(session, job, {rec(1, 3, 3, 1, 500, 300, 2, 2), rec(2, 1, 4, 2, 400, 200, 1, 1)});
  ASSERT_EQ(messenger.shown.size(), 1u);
  EXPECT_EQ(messenger.shown[0].text, "ups");
  EXPECT_EQ(job.row(1).quantity, 0);  // 12 taken from 10
  EXPECT_EQ(job.row(2).quantity, 5);
}

TEST_F(AddSheetsTest, AFailingStepPutsTheFileNamesAndTheJobBack) {
  const Job before = session.job;
  AddSheetsSteps steps;
  steps.choosePieces = [] { return true; };
  steps.runOptimization = [&] { removeFile(session.path("opt.tmp")); };
  EXPECT_THROW(AddSheetsForLeftOvers(session, steps), IoError);
  EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
  EXPECT_EQ(session.layoutFileName, "OBRA.OPT");
  EXPECT_EQ(session.job, before);
}

TEST_F(AddSheetsTest, ARefusedPreparationIsShownAndEndsTheCommand) {
  // The job cannot be prepared as the command begins (no signature), or with the rows chosen (a
  // piece larger than the sheet): the reason is told, nothing runs, the job and its files stay.
  struct Case {
    const char* name;
    bool unsigned_;
    bool oversizeChoice;
    const char* text;
  };
  const Case cases[] = {
      {"job without signature", true, false, "Este no es un archivo valido\r\n"},
      {"chosen piece larger than the sheet", false, true, "Esta pieza es más grande que la lámina\r\nPza 1  1200x300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    if (c.unsigned_) {
      session.job.signature = {};
      writeQuoteFile(session.path(session.quoteFileName), session.job);
    }
    const std::vector<uint8_t> layoutBefore = test::readBytes(session.path("OBRA.OPT"));
    const std::vector<uint8_t> quoteBefore = test::readBytes(session.path("OBRA.KPZ"));
    const Job before = session.job;
    bool chose = false;
    bool ran = false;
    AddSheetsSteps steps;
    steps.choosePieces = [&] {
      chose = true;
      if (c.oversizeChoice) session.job.row(1).length = 1200;
      return true;
    };
    steps.runOptimization = [&] { ran = true; };
    EXPECT_EQ(AddSheetsForLeftOvers(session, steps), AddSheetsOutcome::Refused);
    EXPECT_EQ(chose, c.oversizeChoice);
    EXPECT_FALSE(ran);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, c.text);
    EXPECT_EQ(messenger.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(messenger.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
    EXPECT_EQ(session.layoutFileName, "OBRA.OPT");
    EXPECT_EQ(session.job, before);
    EXPECT_EQ(test::readBytes(session.path("OBRA.OPT")), layoutBefore);
    EXPECT_EQ(test::readBytes(session.path("OBRA.KPZ")), quoteBefore);
  }
}

}  // namespace
}  // namespace qv
