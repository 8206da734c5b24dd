/*
 * Runs addSheetsForLeftOvers on a session in a temporary folder and checks the job's files, the
 * session and the message box for its outcomes: sheets added, cancelled, nothing added, refused,
 * or an exception. The dialogs and the optimizer run are callbacks in AddSheetsSteps, so a test
 * can look at the session in the middle of the command, while kpz.tmp and opt.tmp stand in for the
 * job's own files. The choice of pieces comes first, then the preparation of the chosen rows, then
 * the run. Whatever the outcome, the session must end with the job's own file names.
 */
#include "core/viewer/addsheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/catalog/sheetfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/optimizer/search.h"
#include "core/remainders/remainderfile.h"
#include "core/viewer/viewercommands.h"
#include "placements.h"
#include "test_support.h"

namespace qv {
namespace {

using test::placement;

struct Row {
  uint16_t length, width, quantity;
};

// Size, material and type are the parameters because they decide whether a remainder suits the
// job. The code is the same for all records.
Remainder remainder(const char* material, const char* type, uint16_t length, uint16_t width) {
  Remainder r;
  r.length = length;
  r.width = width;
  r.code.set("R");
  r.material.set(material);
  r.type.set(type);
  return r;
}

// A search that finds the user's Stop as the first sheet's search begins.
class StoppedSearch : public SheetSearch {
 public:
  // No placement is added, so a run with this search ends without a layout.
  void fillSheet(SearchState& state, uint16_t, uint16_t, RemainingQuantities&, std::vector<Placement>&) override {
    state.stop = true;
  }
};

// A job of Melamina Blanco: 10 pieces 500 x 300 (row 1) and 6 pieces 400 x 200 (row 2), and any
// further rows, on 1000 x 600 sheets; five layouts on 9 sheets hold 9 pieces of row 1.
class AddSheetsTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::RecordingMessenger messenger;
  Session session{messenger};

  void SetUp() override { reset(); }

  // Can be called again within a test to start a case afresh. It rewrites the job's two files but
  // leaves the remainder store, which tests that loop remove themselves.
  void reset(const std::vector<Row>& furtherRows = {}) {
    session.workDir = dir.path().string();
    setJobFileNames(session, "OBRA.KPZ");
    session.sheetSource = kSourceJobSheet;
    Job job = Job::empty();
    job.stampSignature();
    job.material.set("Melamina");
    job.sheetType.set("Blanco");
    job.sheetLength = 1000;
    job.sheetWidth = 600;
    std::vector<Row> rows{{500, 300, 10}, {400, 200, 6}};
    rows.insert(rows.end(), furtherRows.begin(), furtherRows.end());
    // job.rows counts from 0 while job.row(r) counts from 1: rows[0] here is row(1) in the tests.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      job.rows[i].length = rows[i].length;
      job.rows[i].width = rows[i].width;
      job.rows[i].quantity = rows[i].quantity;
    }
    session.job = job;
    // Preparation fills the piece table that entryOf searches, so it has to come before the
    // records are built.
    ASSERT_TRUE(prepareSessionJob(session));
    const uint16_t entry = entryOf(500, 300);
    ASSERT_EQ(session.pieceTypes[entry], (PieceType{500, 300, 1}));
    // Layout 1 is one sheet, layouts 2 to 5 are two sheets each, one piece of row 1 per sheet. The
    // third argument is the running sheet count, 2 * l - 1: 3, 5, 7, 9. That leaves 10 - 9 = 1
    // piece of row 1 and all 6 of row 2.
    std::vector<Placement> records{placement(1, 1, 1, entry, 500, 300, 1, 1)};
    for (uint16_t l = 2; l <= 5; ++l)
      records.push_back(placement(l, 2, static_cast<uint16_t>(2 * l - 1), entry, 500, 300, 1, 1));
    session.job.layouts = 5;
    session.job.totalSheets = 9;
    // The totals must be right before the quote file is written, as the tests compare that file
    // with the session's job.
    recomputeTotals(session.job, records);
    writeLayoutFile(session.path(session.layoutFileName), records);
    writeQuoteFile(session.path(session.quoteFileName), session.job);
    // From here on the messages counted are those of the command under test.
    messenger.shown.clear();
  }

  // The table entry of a piece as entered.
  uint16_t entryOf(int32_t length, int32_t width) const {
    // The table is searched from 1, so 0 can mean not found. Length and width are matched in that
    // order: 300 x 500 does not find 500 x 300.
    for (int i = 1; i <= kTableSize; ++i)
      if (session.pieceTypes[static_cast<std::size_t>(i)].length == length &&
          session.pieceTypes[static_cast<std::size_t>(i)].width == width)
        return static_cast<uint16_t>(i);
    return 0;
  }

  // The sheet-source dialog's choice, and a piece selection that keeps these rows of the job.
  void choose(AddSheetsSteps& steps, uint16_t source, std::vector<int> rows) {
    // source and rows are captured by value, because the steps run after choose has returned.
    steps.chooseSource = [this, source] { session.sheetSource = source; };
    steps.choosePieces = [this, rows] {
      // A length of 0 takes a row out of the selection. With rows {2}, row 1 is cleared and row 2
      // becomes the first row of the prepared job.
      for (int r = 1; r <= kMaxRows; ++r)
        if (std::find(rows.begin(), rows.end(), r) == rows.end()) session.job.row(r).length = 0;
      return true;
    };
  }

  // The run as the progress window makes it: the search on the session's prepared job, its result
  // kept.
  std::function<void()> runWith(SheetSearch& search) {
    // The search is held by reference and must outlive the steps. applyRun writes through the
    // session's file names, which are the scratch ones while the command runs.
    return [this, &search] {
      Optimizer optimizer(search);
      applyRun(session, optimizer.run(runInputFor(session, 99)));
    };
  }

  void writeStore(const std::vector<Remainder>& records) {
    // Records are appended, so their order here is the index that RunResult::remaindersTaken
    // reports.
    for (const Remainder& r : records) appendRemainderRecord(session.path(kRemainderFile), r);
  }
  // One flag per record in file order; 0 means the remainder is available.
  std::vector<int> usedFlags() {
    std::vector<int> out;
    for (const Remainder& r : readRemainderFile(session.path(kRemainderFile))) out.push_back(r.used);
    return out;
  }
  void writeStandardSheet(uint16_t slot, uint16_t length, uint16_t width) {
    std::vector<CatalogSheet> slots(9);
    // The other slots stay blank. The slot is the number that the tests also pass as the sheet
    // source.
    slots[slot].material.set("Melamina");
    slots[slot].type.set("Blanco");
    slots[slot].length = length;
    slots[slot].width = width;
    writeSheetFile(session.path(kStandardSheetsFile), slots);
  }
};

TEST_F(AddSheetsTest, NewLayoutsFollowTheOldOnesAndTheJobKeepsItsPieceList) {
  const Job before = session.job;
  AddSheetsSteps steps;
  steps.chooseSource = [&] { session.sheetSource = kSourceJobSheet; };
  steps.choosePieces = [&] {
    // The left-over quantities, in the scratch quote file's job.
    EXPECT_EQ(session.quoteFileName, "kpz.tmp");
    // 10 entered less 9 placed; row 2 has none placed, so all 6 are left.
    EXPECT_EQ(session.job.row(1).quantity, 1);
    EXPECT_EQ(session.job.row(2).quantity, 6);
    // The scratch layout file already exists, empty, before the run.
    EXPECT_TRUE(readLayoutFile(session.path("opt.tmp")).empty());
    session.job.row(1).length = 0;  // only row 2 is chosen
    return true;
  };
  steps.runOptimization = [&] {
    // Prepared: the chosen row is now row 1 of the job that is optimized, and known as row 2.
    EXPECT_EQ(session.layoutFileName, "opt.tmp");
    EXPECT_EQ(session.pieceTypes[1], (PieceType{400, 200, 1}));
    EXPECT_EQ(session.jobRows[1], 2);
    EXPECT_EQ(session.jobRows[2], 0);
    // 2 x 2 pieces on the first sheet and 2 x 1 on the second make the 6 pieces of the chosen row.
    // Piece type 1 is an entry of the run's table, not of the job's.
    writeLayoutFile(session.path(session.layoutFileName),
                    {placement(1, 1, 1, 1, 400, 200, 2, 2), placement(2, 1, 2, 1, 400, 200, 2, 1)});
    // This step replaces the whole run, so it sets the counts that applyRun would otherwise keep.
    session.job.layouts = 2;
    session.job.totalSheets = 2;
    session.job.piecesUsed = 6;
  };
  EXPECT_EQ(addSheetsForLeftOvers(session, steps), AddSheetsOutcome::Added);
  EXPECT_EQ(session.jobRows, RowNumbers{});

  ASSERT_EQ(messenger.shown.size(), 1u);
  EXPECT_EQ(messenger.shown[0].text, "Optimización Completa\r\nSe añadieron 2 láminas ");
  EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
  EXPECT_EQ(session.layoutFileName, "OBRA.OPT");

  const std::vector<Placement> merged = readLayoutFile(session.path("OBRA.OPT"));
  // Five old records and two new ones. Layouts 1 and 2 of the run become 6 and 7, and their
  // running sheet counts 1 and 2 become 9 + 1 = 10 and 9 + 2 = 11.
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
  // Each sheet is 1000 x 600 = 600000, the new ones included.
  EXPECT_EQ(job.totalSurface, 600000 * 11);
  // The quantities are those entered, 10 and 6, not the left-over ones the run worked with.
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
  EXPECT_EQ(addSheetsForLeftOvers(session, steps), AddSheetsOutcome::Cancelled);
  EXPECT_FALSE(ran);
  EXPECT_EQ(test::readBytes(session.path("OBRA.OPT")), layoutBefore);
  EXPECT_EQ(test::readBytes(session.path("OBRA.KPZ")), quoteBefore);
  EXPECT_EQ(session.job, before);
  EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
  // Cancelling leaves the scratch files on disk; only the job's own files and the session are
  // checked to be unchanged.
  EXPECT_TRUE(fileExists(session.path("kpz.tmp")));
  EXPECT_TRUE(fileExists(session.path("opt.tmp")));
  EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(AddSheetsTest, ALayoutClaimingMorePiecesThanTheRowHasSaysUps) {
  Job job = session.job;
  // 3 sheets of 2 x 2 claim 12 pieces of row 1. The quantity stops at 0, and the next record is
  // still taken away: 6 - 1 = 5.
  takeAwayPlaced(session, job, {placement(1, 3, 3, 1, 500, 300, 2, 2), placement(2, 1, 4, 2, 400, 200, 1, 1)});
  ASSERT_EQ(messenger.shown.size(), 1u);
  EXPECT_EQ(messenger.shown[0].text, "ups");
  EXPECT_EQ(job.row(1).quantity, 0);  // 12 taken from 10
  EXPECT_EQ(job.row(2).quantity, 5);
}

TEST_F(AddSheetsTest, AFailingStepPutsTheFileNamesAndTheJobBack) {
  const Job before = session.job;
  AddSheetsSteps steps;
  steps.choosePieces = [] { return true; };
  // The layout file of the run is gone when the command comes to read it, so the failure falls
  // after the run step.
  steps.runOptimization = [&] { removeFile(session.path("opt.tmp")); };
  EXPECT_THROW(addSheetsForLeftOvers(session, steps), IoError);
  EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
  EXPECT_EQ(session.layoutFileName, "OBRA.OPT");
  EXPECT_EQ(session.job, before);
  EXPECT_EQ(session.jobRows, RowNumbers{});
}

TEST_F(AddSheetsTest, WhenNoSheetIsAddedTheBoxSaysWhyAndTheJobsFilesStay) {
  // Row 2 (6 pieces 400 x 200) is chosen; the run lays out no sheet for it, or its sheets cannot
  // be appended. Nothing is written to the job's files and the remainders are available again.
  ReferenceSheetSearch reference;
  StoppedSearch stopped;
  struct Case {
    const char* name;
    uint16_t source;
    std::function<void()> setUp;
    SheetSearch* search;  // nullptr: the run step keeps no result
    const char* why;
  };
  // Pieces are not turned in these runs: 400 x 200 is too long for the 390x900 remainder, though
  // as 200 x 400 it would fit. On the 350x250 sheet 400 is too long as well.
  const Case cases[] = {
      {"no remainder of the job's material and type", kSourceRemainders,
       [&] {
         // One record misses the job by its material, the other by its type; both have to match.
         writeStore({remainder("Pino", "Blanco", 2000, 1000), remainder("Melamina", "Negro", 2000, 1000)});
       },
       &reference, "No hay residuos disponibles del material y tipo de la Cotización (Melamina Blanco)"},
      {"no remainder store at all", kSourceRemainders, [] {}, &reference,
       "No hay residuos disponibles del material y tipo de la Cotización (Melamina Blanco)"},
      {"the remainder is too small", kSourceRemainders,
       [&] { writeStore({remainder("Melamina", "Blanco", 390, 900)}); }, &reference,
       "Ninguna de las piezas elegidas cabe en el residuo 390x900"},
      {"the standard sheet is too small", 3, [&] { writeStandardSheet(3, 350, 250); }, &reference,
       "Ninguna de las piezas elegidas cabe en la lámina 350x250"},
      {"the run is stopped", kSourceRemainders, [&] { writeStore({remainder("Melamina", "Blanco", 2000, 1000)}); },
       &stopped, "La optimización fue detenida"},
      {"the run did not take place", kSourceJobSheet, [] {}, nullptr, "La optimización no se realizó"},
      {"the layout numbers are used up", kSourceRemainders,
       [&] {
         // 65535 is the largest 16-bit layout number, so the run's layout has none left. The quote
         // file is rewritten to keep it equal to the session's job.
         session.job.layouts = 65535;
         writeQuoteFile(session.path(session.quoteFileName), session.job);
         writeStore({remainder("Melamina", "Blanco", 1000, 600)});
       },
       &reference, "La Cotización no admite más de 65535 láminas distintas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // reset keeps the store, so without this the case with no store would find the remainders of
    // the case before it.
    removeFile(session.path(kRemainderFile));
    reset();
    c.setUp();
    // Taken after setUp, which may itself have rewritten the quote file.
    const std::vector<uint8_t> layoutBefore = test::readBytes(session.path("OBRA.OPT"));
    const std::vector<uint8_t> quoteBefore = test::readBytes(session.path("OBRA.KPZ"));
    const Job before = session.job;
    AddSheetsSteps steps;
    choose(steps, c.source, {2});
    if (c.search) steps.runOptimization = runWith(*c.search);

    EXPECT_EQ(addSheetsForLeftOvers(session, steps), AddSheetsOutcome::NothingAdded);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, std::string("No se añadió ninguna lámina\r\n") + c.why);
    EXPECT_EQ(messenger.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(messenger.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(test::readBytes(session.path("OBRA.OPT")), layoutBefore);
    EXPECT_EQ(test::readBytes(session.path("OBRA.KPZ")), quoteBefore);
    EXPECT_EQ(session.job, before);
    // During the run 400 x 200 belonged to row 1 of the reduced job, so the table has to be
    // rebuilt.
    EXPECT_EQ(session.pieceTypes[entryOf(400, 200)].row, 2);  // the job's own table again
    EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
    EXPECT_EQ(session.layoutFileName, "OBRA.OPT");
    EXPECT_EQ(session.jobRows, RowNumbers{});
    if (fileExists(session.path(kRemainderFile))) {
      // In the case of the used-up layout numbers the run does lay out a remainder, which must be
      // released when its sheet is not appended.
      for (const int used : usedFlags()) EXPECT_EQ(used, 0);
    }
  }
}

TEST_F(AddSheetsTest, TheUnplacedRowsOfTheRunAreTheJobsRows) {
  // Rows 2 and 3 are chosen: they are rows 1 and 2 of the job that is optimized, and the pieces of
  // row 3 are larger than the standard sheet.
  reset({{800, 550, 2}, {300, 100, 4}});
  // 800 x 550 would fit the job's own 1000 x 600 sheet but not this one. Of 400 x 200, two fit
  // across the 500, so 6 pieces need 3 sheets.
  writeStandardSheet(2, 700, 500);
  ReferenceSheetSearch search;
  AddSheetsSteps steps;
  choose(steps, 2, {2, 3});
  steps.runOptimization = runWith(search);
  // A row left unplaced does not spoil the result: the sheets of the other row are still added.
  EXPECT_EQ(addSheetsForLeftOvers(session, steps), AddSheetsOutcome::Added);
  ASSERT_EQ(messenger.shown.size(), 1u);
  EXPECT_EQ(messenger.shown[0].text, "Optimización Completa\r\nSe añadieron 3 láminas ");

  ASSERT_NE(session.lastRun, nullptr);
  EXPECT_EQ(session.lastRun->end, RunEnd::NothingFits);
  ASSERT_EQ(session.lastRun->unplaced.size(), 1u);
  const UnplacedRow& u = session.lastRun->unplaced[0];
  // row is the number in the user's job, runRow the number in the reduced job. Row 1 was not
  // chosen, so 3 became 2.
  EXPECT_EQ(u.row, 3);
  EXPECT_EQ(u.runRow, 2);
  EXPECT_EQ(u.quantity, 2);
  EXPECT_EQ(u.text, "it is larger than the sheet 700x500");
  EXPECT_EQ(session.jobRows, RowNumbers{});

  const Job job = readQuoteFile(session.path("OBRA.KPZ"));
  EXPECT_EQ(job.totalSheets, 9 + 3);
  EXPECT_EQ(job.piecesUsed, 9 + 6);
  const std::vector<Placement> merged = readLayoutFile(session.path("OBRA.OPT"));
  EXPECT_EQ(merged.back().pieceType, entryOf(400, 200));
}

TEST_F(AddSheetsTest, AFailureAfterTheRunGivesTheRemaindersBackAndLeavesTheJobsFiles) {
  // The run takes one remainder for row 2; then the job's quote file cannot be replaced (the layout
  // file, already replaced, is put back), or the run's own scratch quote file cannot be written (its
  // layouts are in the scratch layout file only).
  for (const bool jobsQuoteFile : {true, false}) {
    SCOPED_TRACE(jobsQuoteFile ? "the job's quote file" : "the scratch quote file");
    removeFile(session.path(kRemainderFile));
    reset();
    // Two equal remainders, so that the flags show the one taken given back and the other
    // untouched.
    writeStore({remainder("Melamina", "Blanco", 1000, 600), remainder("Melamina", "Blanco", 1000, 600)});
    const std::vector<uint8_t> layoutBefore = test::readBytes(session.path("OBRA.OPT"));
    const std::vector<uint8_t> quoteBefore = test::readBytes(session.path("OBRA.KPZ"));
    const Job before = session.job;
    const std::string blocked = session.path(jobsQuoteFile ? "OBRA.KPZ" : "kpz.tmp");
    ReferenceSheetSearch search;
    AddSheetsSteps steps;
    choose(steps, kSourceRemainders, {2});
    steps.runOptimization = [&] {
      Optimizer optimizer(search);
      const RunResult r = optimizer.run(runInputFor(session, 99));
      // Index 0 is the first record of the store. Inside a lambda ASSERT_EQ leaves only the
      // lambda, not the test.
      ASSERT_EQ(r.remaindersTaken, std::vector<int32_t>{0});
      // Blocked only now, because the command has to write kpz.tmp itself before the run; blocked
      // earlier, it would fail before any remainder is taken.
      if (!jobsQuoteFile) {
        removeFile(blocked);
        std::filesystem::create_directory(blocked);
      }
      applyRun(session, r);
    };
    if (jobsQuoteFile) {
      removeFile(blocked);
      // A directory under the file's name makes writing the file fail.
      std::filesystem::create_directory(blocked);
    }

    EXPECT_THROW(addSheetsForLeftOvers(session, steps), IoError);
    // The directory must go before the next round, or reset could not write OBRA.KPZ again.
    std::filesystem::remove(blocked);
    EXPECT_EQ(usedFlags(), (std::vector<int>{0, 0}));
    EXPECT_EQ(test::readBytes(session.path("OBRA.OPT")), layoutBefore);
    // In the other case the test itself removed OBRA.KPZ, so there are no old bytes to compare.
    if (!jobsQuoteFile) {
      EXPECT_EQ(test::readBytes(session.path("OBRA.KPZ")), quoteBefore);
    }
    EXPECT_EQ(session.job, before);
    EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
    EXPECT_EQ(session.layoutFileName, "OBRA.OPT");
    EXPECT_TRUE(messenger.shown.empty());
  }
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
      // Written back without its signature, so that the file and the session start out equal.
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
      // 1200 is longer than the 1000 of the sheet. The change is made in the choice, so only the
      // second preparation meets it.
      if (c.oversizeChoice) session.job.row(1).length = 1200;
      return true;
    };
    steps.runOptimization = [&] { ran = true; };
    EXPECT_EQ(addSheetsForLeftOvers(session, steps), AddSheetsOutcome::Refused);
    // The unsigned job is refused before the choice is offered, the oversize piece only after it.
    EXPECT_EQ(chose, c.oversizeChoice);
    EXPECT_FALSE(ran);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, c.text);
    EXPECT_EQ(messenger.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(messenger.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(session.quoteFileName, "OBRA.KPZ");
    EXPECT_EQ(session.layoutFileName, "OBRA.OPT");
    // For the oversize piece this also means that row 1 is back from 1200 to 500.
    EXPECT_EQ(session.job, before);
    EXPECT_EQ(test::readBytes(session.path("OBRA.OPT")), layoutBefore);
    EXPECT_EQ(test::readBytes(session.path("OBRA.KPZ")), quoteBefore);
  }
}

}  // namespace
}  // namespace qv
