// Standard sheets and remainder sheets in a run.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/catalog/sheetfile.h"
#include "core/remainders/remainderfile.h"
#include "optimizer_fixture.h"

namespace qv::test {
namespace {

// Sets just the four fields that these tests depend on and leaves the rest of the record at its
// defaults.
CatalogSheet catalogRecord(const char* material, const char* type, uint16_t length, uint16_t width) {
  CatalogSheet l;
  l.material.set(material);
  l.type.set(type);
  l.length = length;
  l.width = width;
  return l;
}

// The change time is a fixed 40000.5, so a test can tell a record the run has stamped from one it
// left alone. A `used` of 0 stands for an available remainder and 1 for one already taken.
Remainder remainder(const char* material, const char* type, uint16_t length, uint16_t width, uint8_t used,
                    const char* code = "R") {
  Remainder r;
  r.length = length;
  r.width = width;
  r.code.set(code);
  r.used = used;
  r.changed = Real48::fromDouble(40000.5);
  r.material.set(material);
  r.type.set(type);
  return r;
}

// The old file has to go first because records are appended. After that a record's place in the
// vector is also its zero-based number in the store, which is what the tests compare with the
// `remainder` of a placement or layout.
void writeStore(const std::string& file, const std::vector<Remainder>& records) {
  removeFile(file);
  for (const Remainder& r : records) appendRemainderRecord(file, r);
}

// Record n takes up the bytes from n * kSize up to, but not including, (n + 1) * kSize, so the
// store must hold at least n + 1 records. Comparing raw bytes also catches a change in a field
// that no test looks at by name.
std::vector<uint8_t> recordBytes(const std::string& file, std::size_t n) {
  const std::vector<uint8_t> all = readBytes(file);
  return {all.begin() + static_cast<long>(n * Remainder::kSize),
          all.begin() + static_cast<long>((n + 1) * Remainder::kSize)};
}

TEST(StandardSheets, EverySheetOfTheRunIsTheChosenSlot) {
  JobFixture f;
  // Slots are numbered from 1, so the vector has nine entries and entry 0 stays a default record.
  std::vector<CatalogSheet> slots(9);
  // Each slot gets its own length, 1001 to 1008. Both piece sizes would fit on these neighbours
  // too, so a run that read the wrong slot could still place everything; the size checks on the
  // records are what would show it.
  for (int k = 1; k <= 8; ++k) slots[k] = catalogRecord("MDF", "9 mm", static_cast<uint16_t>(1000 + k), 900);
  slots[5] = catalogRecord("MDF", "9 mm", 2134, 1651);
  writeSheetFile(f.session.path(kStandardSheetsFile), slots);
  // The job's own sheet is 3302 x 2438, unlike any slot, so its size in a record would mean the
  // source was ignored. The pieces cover 9 * 700000 + 7 * 270000 = 8190000 square mm against
  // 3523234 for slot 5, so at least three sheets are needed and the check goes beyond the first
  // one.
  f.prepare(3302, 2438, 3, {{1000, 700, 9, true}, {600, 450, 7, false}});
  f.session.sheetSource = 5;
  const RunResult r = f.run();
  EXPECT_EQ(r.end, RunEnd::AllPlaced);
  ASSERT_FALSE(r.records.empty());
  EXPECT_GT(r.sheets, 1);
  for (const Placement& c : r.records) {
    EXPECT_EQ(c.sheetLength, 2134);
    EXPECT_EQ(c.sheetWidth, 1651);
    EXPECT_EQ(c.remainder, -1);
  }
  EXPECT_EQ(r.totalSurface, int64_t{2134} * 1651 * r.sheets);
}

TEST(StandardSheets, ASmallerStandardSheetLeavesTheLargerPiecesUnplaced) {
  JobFixture f;
  std::vector<CatalogSheet> slots(9, catalogRecord("MDF", "9 mm", 1651, 1067));
  writeSheetFile(f.session.path(kStandardSheetsFile), slots);
  // Row 1 fits, two to a sheet when turned (2 * 700 = 1400 of 1651, 1000 of 1067). Row 2 fits
  // neither way: its 2000 exceeds both 1651 and 1067. The run therefore places the three small
  // pieces and ends at a sheet that can take nothing.
  f.prepare(3302, 2134, 0, {{1000, 700, 3, true}, {2000, 900, 2, true}});
  f.session.sheetSource = 6;
  const RunResult r = f.run();
  EXPECT_EQ(r.end, RunEnd::NothingFits);
  EXPECT_EQ(r.piecesPlaced, 3);
  ASSERT_EQ(r.unplaced.size(), 1u);
  EXPECT_EQ(r.unplaced[0].row, 2);
  // Here `row` and `runRow` agree because the session's row numbers were left as prepared; the
  // next test sets them apart.
  EXPECT_EQ(r.unplaced[0].runRow, 2);
  EXPECT_EQ(r.unplaced[0].quantity, 2);
  EXPECT_EQ(r.unplaced[0].reason, UnplacedReason::TooLarge);
  EXPECT_EQ(r.unplaced[0].text, "it is larger than the sheet 1651x1067");
  EXPECT_EQ(runEndText(r), "No remaining piece can be placed on the sheet 1651x1067.");
}

TEST(StandardSheets, UnplacedRowsCarryTheRowNumbersOfTheSession) {
  // The job in work holds some rows of a larger piece list, closed up: rows 1..3 stand for the
  // list's rows 4, 7 and 9. The unplaced rows are reported by those numbers.
  JobFixture f;
  std::vector<CatalogSheet> slots(9, catalogRecord("MDF", "9 mm", 1651, 1067));
  writeSheetFile(f.session.path(kStandardSheetsFile), slots);
  f.prepare(3302, 2134, 0, {{2000, 900, 1, true}, {1000, 700, 3, true}, {2100, 1000, 2, false}});
  f.session.sheetSource = 6;
  // The index is the row in the run and the value is the row in the larger list.
  f.session.jobRows[1] = 4;
  f.session.jobRows[2] = 7;
  f.session.jobRows[3] = 9;
  const RunResult r = f.run();
  EXPECT_EQ(r.end, RunEnd::NothingFits);
  // Run row 2 is fully placed and so has no entry. The entries for run rows 1 and 3 follow each
  // other, which is why the second one is checked for list row 9.
  ASSERT_EQ(r.unplaced.size(), 2u);
  EXPECT_EQ(r.unplaced[0].row, 4);
  EXPECT_EQ(r.unplaced[0].runRow, 1);
  EXPECT_EQ(r.unplaced[0].quantity, 1);
  EXPECT_EQ(r.unplaced[1].row, 9);
  EXPECT_EQ(r.unplaced[1].runRow, 3);
  EXPECT_EQ(r.unplaced[1].quantity, 2);
  // The rest of the result stays in the run's own rows.
  EXPECT_EQ(r.remaining[1], 1);
  EXPECT_EQ(r.remaining[3], 2);
  EXPECT_EQ(r.job.row(3).length, 2100);
}

TEST(RemainderSheets, TakesTheAvailableRemaindersOfTheJobsMaterialInFileOrder) {
  JobFixture f;
  const std::string store = f.session.path("Residuo.db");  // the dialogs' spelling reaches the same file
  // Records 0 and 1 come first and are larger than the other two, but one is of another material
  // and the other is already used. If either test were dropped from the selection, that record
  // would be taken before record 2.
  writeStore(store, {
                        remainder("Pino", "18 mm", 2500, 1500, 0),
                        remainder("Melamina Blanca", "18 mm", 2500, 1500, 1),
                        remainder("Melamina Blanca", "18 mm", 1200, 800, 0),
                        remainder("Melamina Blanca", "18 mm", 2000, 1000, 0),
                    });
  // These copies must be made before the run, since they are compared with the store as the run
  // leaves it.
  const std::vector<uint8_t> untouched0 = recordBytes(store, 0);
  const std::vector<uint8_t> untouched1 = recordBytes(store, 1);
  f.prepare(3302, 2438, 0, {{1000, 700, 6, true}});
  f.session.sheetSource = kSourceRemainders;
  const RunResult r = f.run();

  EXPECT_EQ(r.end, RunEnd::NoRemainderLeft);
  const std::vector<SheetLayout> layouts = groupLayouts(r.records);
  ASSERT_EQ(layouts.size(), 2u);
  EXPECT_EQ(layouts[0].sheetLength, 1200);
  EXPECT_EQ(layouts[0].sheetWidth, 800);
  EXPECT_EQ(layouts[0].remainder, 2);
  EXPECT_EQ(layouts[1].sheetLength, 2000);
  EXPECT_EQ(layouts[1].sheetWidth, 1000);
  EXPECT_EQ(layouts[1].remainder, 3);
  // A remainder is a single physical piece, so its layout cannot be cut more than once.
  for (const SheetLayout& l : layouts) EXPECT_EQ(l.repeat, 1);
  // Layouts count from 1 and store records from 0: layout 1 lies on record 2, and layout 2 on
  // record 3.
  for (const Placement& c : r.records) EXPECT_EQ(c.remainder, c.layout == 1 ? 2 : 3);
  // The 1200 x 800 remainder has room for one 1000 x 700 piece and the 2000 x 1000 one for two, so
  // three of the six are left when the store runs out.
  EXPECT_EQ(r.piecesPlaced, 1 + 2);
  ASSERT_EQ(r.unplaced.size(), 1u);
  EXPECT_EQ(r.unplaced[0].quantity, 3);
  EXPECT_EQ(r.unplaced[0].reason, UnplacedReason::NoRemainderLeft);

  const std::vector<Remainder> after = readRemainderFile(store);
  EXPECT_EQ(after[2].used, 1);
  EXPECT_EQ(after[3].used, 1);
  EXPECT_GT(after[2].changed.value(), 40000.5);  // stamped with the time it was taken
  EXPECT_EQ(recordBytes(store, 0), untouched0);
  EXPECT_EQ(recordBytes(store, 1), untouched1);
  // Taking a remainder rewrites its record in place; the store neither grows nor shrinks.
  EXPECT_EQ(fileSizeBytes(store), 4 * Remainder::kSize);
}

TEST(RemainderSheets, MaterialAndTypeMustMatchExactly) {
  JobFixture f;
  const std::string store = f.session.path(kRemainderFile);
  // The first record differs from the job in the case of its type alone, the second in the case of
  // its material alone. Both are big enough for the pieces, so a match that ignored case would
  // place something and alter the store.
  writeStore(store, {remainder("Melamina Blanca", "18 MM", 2000, 1000, 0),
                     remainder("melamina blanca", "18 mm", 2000, 1000, 0)});
  const std::vector<uint8_t> before = readBytes(store);
  f.prepare(3302, 2438, 0, {{1000, 700, 2, true}});
  f.session.sheetSource = kSourceRemainders;
  const RunResult r = f.run();
  EXPECT_EQ(r.end, RunEnd::NoRemainderLeft);
  EXPECT_EQ(r.layouts, 0);
  EXPECT_EQ(readBytes(store), before);
}

TEST(RemainderSheets, AMissingStoreIsCreatedEmptyAndTheRunPlacesNothing) {
  JobFixture f;
  f.prepare(3302, 2438, 0, {{1000, 700, 2, true}});
  f.session.sheetSource = kSourceRemainders;
  const RunResult r = f.run();
  EXPECT_EQ(r.end, RunEnd::NoRemainderLeft);
  EXPECT_EQ(r.layouts, 0);
  EXPECT_TRUE(fileExists(f.session.path(kRemainderFile)));
  // An empty store is a file of zero bytes, without any header, and the same holds for a layout
  // file with no layouts.
  EXPECT_EQ(fileSizeBytes(f.session.path(kRemainderFile)), 0u);
  EXPECT_EQ(fileSizeBytes(f.layoutFile()), 0u);
}

TEST(RemainderSheets, ARemainderOnWhichNothingFitsIsGivenBack) {
  JobFixture f;
  const std::string store = f.session.path(kRemainderFile);
  // The order matters. Record 0 takes two of the four pieces, record 1 is too small for the two
  // that are left, and record 2 could hold them but is not reached, because the run ends at the
  // first remainder that takes nothing.
  writeStore(store,
             {remainder("Melamina Blanca", "18 mm", 2000, 1000, 0), remainder("Melamina Blanca", "18 mm", 600, 500, 0),
              remainder("Melamina Blanca", "18 mm", 2000, 1000, 0)});
  f.prepare(3302, 2438, 0, {{1000, 700, 4, true}});
  f.session.sheetSource = kSourceRemainders;
  const RunResult r = f.run();
  EXPECT_EQ(r.end, RunEnd::NothingFits);
  EXPECT_EQ(r.layouts, 1);
  // The remainder on which the run ended is given by its store number, so 1 means the 600 x 500
  // one.
  EXPECT_EQ(r.endSheetRemainder, 1);
  const std::vector<Remainder> after = readRemainderFile(store);
  EXPECT_EQ(after[0].used, 1);
  EXPECT_EQ(after[1].used, 0);  // given back: the run ends there
  EXPECT_EQ(after[2].used, 0);
  ASSERT_EQ(r.unplaced.size(), 1u);
  EXPECT_EQ(r.unplaced[0].reason, UnplacedReason::TooLarge);
  EXPECT_EQ(r.unplaced[0].text, "it is larger than the remainder 600x500");
}

TEST(RemainderSheets, AStoppedRunGivesTheRemainderOfTheSheetInWorkBack) {
  JobFixture f;
  const std::string store = f.session.path(kRemainderFile);
  writeStore(store, {remainder("Melamina Blanca", "18 mm", 1200, 800, 0),
                     remainder("Melamina Blanca", "18 mm", 2000, 1000, 0)});
  f.prepare(3302, 2438, 0, {{1000, 700, 6, true}});
  f.session.sheetSource = kSourceRemainders;
  ReferenceSheetSearch search;
  Optimizer optimizer(search);
  struct StopAtSecond : RunObserver {
    RunControl* control = nullptr;
    void sheetStarted(const RunProgress& p, uint16_t, uint16_t, int32_t) override {
      // Layout numbers start at 1, so the request comes when the second sheet begins. By then the
      // first remainder holds one piece and its layout counts as done, while five pieces still
      // wait.
      if (p.layoutNumber == 2) control->requestStop();
    }
  } stopper;
  // The control belongs to the optimizer, so the pointer can be set only once the optimizer
  // exists, and it must be set before the run calls the observer.
  stopper.control = &optimizer.control();
  optimizer.setObserver(&stopper);
  const RunResult r = f.runAndApply(optimizer);
  EXPECT_EQ(r.end, RunEnd::Stopped);
  EXPECT_EQ(r.layouts, 1);
  const std::vector<Remainder> after = readRemainderFile(store);
  EXPECT_EQ(after[0].used, 1);
  EXPECT_EQ(after[1].used, 0);
  EXPECT_EQ(groupLayouts(readLayoutFile(f.layoutFile())).at(0).remainder, 0);
}

TEST(RemainderSheets, AFailedRunGivesBackEveryRemainderItTook) {
  // The layout file cannot be written (its name is a folder): nothing of the run is kept, and the
  // remainders it marked used are available again.
  JobFixture f;
  const std::string store = f.session.path(kRemainderFile);
  writeStore(store, {remainder("Melamina Blanca", "18 mm", 1200, 800, 0),
                     remainder("Melamina Blanca", "18 mm", 2000, 1000, 0)});
  // Six pieces are more than the two remainders can hold (one and two), so the run takes both and
  // both have to be given back.
  f.prepare(3302, 2438, 0, {{1000, 700, 6, true}});
  f.session.sheetSource = kSourceRemainders;
  std::filesystem::create_directory(f.layoutFile());
  EXPECT_THROW(f.run(), IoError);
  for (const Remainder& r : readRemainderFile(store)) EXPECT_EQ(r.used, 0);
}

TEST(RemainderSheets, KeepingTheResultFailsWithoutChangingTheSession) {
  // The run itself only marks the remainders it cuts; keeping its result writes the layout file and
  // then the quote file. A layout file that cannot be written keeps nothing of the run (the
  // remainders are given back); a quote file that cannot be written comes after the layouts are
  // kept (the remainders stay used). Either way the session keeps the job from before.
  for (const bool layoutFails : {true, false}) {
    SCOPED_TRACE(layoutFails ? "layout file" : "quote file");
    JobFixture f;
    const std::string store = f.session.path(kRemainderFile);
    writeStore(store, {remainder("Melamina Blanca", "18 mm", 1200, 800, 0),
                       remainder("Melamina Blanca", "18 mm", 2000, 1000, 0)});
    f.prepare(3302, 2438, 0, {{1000, 700, 6, true}});
    f.session.sheetSource = kSourceRemainders;
    // Copies, not references: they have to keep the state from before the run for the comparisons
    // after the failure.
    const Job before = f.session.job;
    const RemainingQuantities remainingBefore = f.session.remaining;

    ReferenceSheetSearch search;
    Optimizer optimizer(search);
    // Calls the optimizer directly and leaves applying the result to a later step, so the store
    // and the job's files can be examined between the two.
    const RunResult r = optimizer.run(runInputFor(f.session, 99));
    // Store numbers in the order the remainders were taken.
    EXPECT_EQ(r.remaindersTaken, (std::vector<int32_t>{0, 1}));
    for (const Remainder& rem : readRemainderFile(store)) EXPECT_EQ(rem.used, 1);
    EXPECT_FALSE(fileExists(f.layoutFile()));  // the run wrote none of the job's files
    EXPECT_EQ(readQuoteFile(f.quoteFile()), before);
    EXPECT_EQ(f.session.job, before);

    if (layoutFails) {
      std::filesystem::create_directory(f.layoutFile());
    } else {
      // Preparing the job has already written a quote file, and a folder cannot be created under
      // the name of an existing file. The layout file needs no such removal, as it was just shown
      // not to exist.
      removeFile(f.quoteFile());
      std::filesystem::create_directory(f.quoteFile());
    }
    EXPECT_THROW(applyRun(f.session, r), IoError);
    EXPECT_EQ(f.session.job, before);
    EXPECT_EQ(f.session.remaining, remainingBefore);
    EXPECT_EQ(f.session.lastRun, nullptr);
    // The layout file is written first, so its failure releases both remainders. When only the
    // quote file fails, the stored layouts already rely on them and they stay marked.
    for (const Remainder& rem : readRemainderFile(store)) EXPECT_EQ(rem.used, layoutFails ? 0 : 1);
    // In the other pass the layout file's name is a folder, so there is nothing to read back.
    if (!layoutFails) {
      EXPECT_EQ(readLayoutFile(f.layoutFile()), r.records);
    }
  }
}

}  // namespace
}  // namespace qv::test
