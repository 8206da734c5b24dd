// The stock benchmark's check must catch the faults it is there for: each case below spoils one
// thing of a sound plan and expects the check to name it.

#include "stock/stockcheck.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base/real48.h"
#include "core/base/recordfile.h"
#include "core/remainders/pendingmarks.h"

namespace qv::bench {
namespace {

// Both sides of the new sheet are this long, so one new sheet has an area of 1000 x 1000 =
// 1,000,000 mm², the figure the tests below expect.
constexpr int kSheet = 1000;

// Piece types: 1 is 500 x 300 of row 1, 2 the same turned, 3 is 400 x 400 of row 2.
PieceTypeTable table() {
  // Only entries 1 to 3 are filled; the case "no such type" counts on 7 not being among them.
  PieceTypeTable t{};
  t[1] = {500, 300, 1};
  t[2] = {300, 500, 1};
  t[3] = {400, 400, 2};
  return t;
}

Job job() {
  // The quantities must match what soundPlan places: 4 pieces of row 1 and 2 of row 2, 6 in all.
  // Changing one means changing the plan and the expected figures too.
  Job j = Job::empty();
  j.sheetLength = kSheet;
  j.sheetWidth = kSheet;
  j.row(1).length = 500;
  j.row(1).width = 300;
  j.row(1).quantity = 4;
  j.row(2).length = 400;
  j.row(2).width = 400;
  j.row(2).quantity = 2;
  return j;
}

// The generated stock with record 0 (usable) and record 1 (another material) of 800 x 600.
JobStock stock() {
  // The size is changed in both forms of the record, the decoded one and its bytes at n * kSize,
  // because the layout check reads remainders while the kept-files test starts from storeBytes.
  // The other fields stay as generated, so record 1 keeps the material that makes it unusable.
  JobStock s = makeJobStock("t", kSheet, kSheet);
  for (std::size_t n : {0u, 1u}) {
    s.remainders[n].length = 800;
    s.remainders[n].width = 600;
    s.remainders[n].encode(s.storeBytes.data() + n * Remainder::kSize);
  }
  return s;
}

// Builds a record for a layout cut once (repeat 1). `upTo` is the running count of sheets
// including this layout, so it grows by one per layout here; x runs along the sheet's length and y
// along its width. A remainder of -1 stands for a new sheet, otherwise it is the store's record
// number, counted from 0.
Placement record(uint16_t layout, uint16_t upTo, uint16_t type, int x, int y, int perRow, int rows, int length,
                 int width, int sheetLength = kSheet, int sheetWidth = kSheet, int32_t remainder = -1) {
  Placement p;
  p.layout = layout;
  p.sheetsUpToHere = upTo;
  p.pieceType = type;
  p.repeat = 1;
  p.bandStart = static_cast<uint16_t>(x);
  p.rowStart = static_cast<uint16_t>(y);
  p.piecesPerRow = static_cast<uint16_t>(perRow);
  p.fullRows = static_cast<uint16_t>(rows);
  p.pieceLength = static_cast<uint16_t>(length);
  p.pieceWidth = static_cast<uint16_t>(width);
  p.sheetLength = static_cast<uint16_t>(sheetLength);
  p.sheetWidth = static_cast<uint16_t>(sheetWidth);
  p.remainder = remainder;
  return p;
}

// A sound plan: a new sheet with the four pieces of row 1 in two rows and one of row 2 above them,
// and remainder 0 with the other piece of row 2.
std::vector<Placement> soundPlan() {
  // On the new sheet, 2 rows of 2 pieces fill x 0 to 1000 and y 0 to 600, and the 400 x 400 piece
  // then reaches exactly y 1000. The plan leaves no slack there, so a small shift of that piece
  // gives an overlap or runs off the sheet.
  return {record(1, 1, 1, 0, 0, 2, 2, 500, 300), record(1, 1, 3, 0, 600, 1, 1, 400, 400),
          record(2, 2, 3, 0, 0, 1, 1, 400, 400, 800, 600, 0)};
}

AllowedStock allowed() { return {{{kSheet, kSheet}}, true}; }

// For cases that look only at the faults: the counted use is dropped. Job, table and stock are
// built afresh on each call, which works because the generated stock is the same for the same
// arguments.
std::vector<std::string> faultsOf(const std::vector<Placement>& records, const AllowedStock& a = allowed()) {
  StockUse use;
  return layoutFaults(records, job(), table(), stock(), a, use);
}

// Looks for a part of a fault's text, so a case passes when the expected fault is among those
// found, even if spoiling the plan brings others with it. Rewording a message in the check can
// therefore break these tests.
bool names(const std::vector<std::string>& faults, const std::string& part) {
  for (const std::string& f : faults)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

std::string joined(const std::vector<std::string>& faults) {
  std::string s;
  for (const std::string& f : faults) s += f + "\n";
  return s;
}

TEST(StockCheck, SoundPlanHasNoFaultAndItsUseIsCounted) {
  StockUse use;
  const std::vector<std::string> faults = layoutFaults(soundPlan(), job(), table(), stock(), allowed(), use);
  EXPECT_TRUE(faults.empty()) << joined(faults);
  EXPECT_EQ(use.layouts, 2);
  EXPECT_EQ(use.sheets, 2);
  EXPECT_EQ(use.newSheets, 1);
  EXPECT_EQ(use.newArea, 1000000);
  EXPECT_EQ(use.remainderArea, 480000);
  EXPECT_EQ(use.remainders, std::vector<int32_t>{0});
  EXPECT_EQ(use.piecesPlaced, 6);
  // The bare areas of the pieces, 600,000 + 320,000 = 920,000 mm². The check counts the cut width
  // in, but the fixture job sets none.
  EXPECT_EQ(use.surfaceUsed, 4 * 150000 + 2 * 160000);
  // The whole area of both sheets, waste included: 1,000,000 + 480,000.
  EXPECT_EQ(use.totalSurface, 1480000);
}

TEST(StockCheck, SpoiledLayoutsAreNamed) {
  struct Case {
    const char* what;
    std::function<void(std::vector<Placement>&)> spoil;
    const char* named;
  };
  const std::vector<Case> cases = {
      {"overlap", [](auto& r) { r[1].rowStart = 500; }, "overlap"},
      {"outside",
       [](auto& r) {
         // The piece is 400 wide, so it now ends at 700 + 400 = 1100, past the sheet's 1000.
         r[1].rowStart = 700;
         r[1].bandStart = 0;
       },
       "leaves the sheet"},
      {"too few", [](auto& r) { r[0].fullRows = 1; }, "row 1: 2 pieces placed of 4"},
      {"not its type", [](auto& r) { r[1].pieceLength = 410; }, "not those of piece type 3"},
      {"no such type", [](auto& r) { r[1].pieceType = 7; }, "not in the table"},
      {"new sheet of another size", [](auto& r) { r[0].sheetLength = r[1].sheetLength = 1200; },
       "new sheet of 1200x1000"},
      {"sheets so far", [](auto& r) { r[2].sheetsUpToHere = 3; }, "sheet fields"},
      {"numbered", [](auto& r) { r[2].layout = 3; }, "layout 2 is numbered 3"},
      {"remainder on two sheets",
       [](auto& r) {
         // The running count is raised along with the repeat, 1 + 2 = 3, so the sheet fields still
         // agree and the remainder cut twice is what is wrong.
         r[2].repeat = 2;
         r[2].sheetsUpToHere = 3;
       },
       "on 2 sheets"},
      {"remainder turned",
       [](auto& r) {
         // The area is the same and the 400 x 400 piece still fits, so only comparing length and
         // width with the stored record shows the turn.
         r[2].sheetLength = 600;
         r[2].sheetWidth = 800;
       },
       "as a sheet of 600x800"},
      {"remainder to leave alone", [](auto& r) { r[2].remainder = 1; }, "to be left alone"},
      {"remainder the store lacks", [](auto& r) { r[2].remainder = 40; }, "does not hold"},
      {"remainder twice",
       [](auto& r) {
         // Emptying this record takes one piece of row 2 out of layout 1, and the layout added
         // next puts one back. The quantities still add up, leaving the second use of remainder 0
         // as the thing to catch.
         r[1].fullRows = 0;
         r.push_back(record(3, 3, 3, 0, 0, 1, 1, 400, 400, 800, 600, 0));
       },
       "cuts remainder 0 again"},
      {"empty layout", [](auto& r) { r[2].fullRows = 0; }, "layout 2 holds no piece"},
  };
  for (const Case& c : cases) {
    // Each case spoils its own copy, so no change carries over to the next.
    std::vector<Placement> records = soundPlan();
    c.spoil(records);
    const std::vector<std::string> faults = faultsOf(records);
    EXPECT_TRUE(names(faults, c.named)) << c.what << ":\n" << joined(faults);
  }
}

TEST(StockCheck, RemaindersOnlyWhereTheModeUsesTheStore) {
  EXPECT_TRUE(names(faultsOf(soundPlan(), {{{kSheet, kSheet}}, false}), "the store was not to be used"));
}

TEST(StockCheck, TwoStageGuillotineInEitherFamily) {
  struct Case {
    const char* what;
    // Each piece is its corner x, y, then its extents along x and y: {500, 0, 500, 300} spans x
    // 500 to 1000 and y 0 to 300.
    std::vector<PieceRect> pieces;
    bool twoStage;
  };
  const std::vector<Case> cases = {
      {"bands across the length",
       {{0, 0, 500, 300}, {500, 0, 500, 300}, {0, 300, 400, 400}, {400, 300, 400, 400}},
       true},
      // Only as bands across the width: a full-length piece, and above it a column of two.
      {"bands across the width",
       {{0, 500, 1000, 500}, {0, 0, 500, 500}, {500, 0, 500, 250}, {500, 250, 500, 250}},
       true},
      // Three stages: cuts at y 300, x 400, y 650, x 700.
      {"three stages",
       {{0, 0, 1000, 300}, {0, 300, 400, 700}, {400, 300, 600, 350}, {400, 650, 300, 350}, {700, 650, 300, 350}},
       false},
      // A row of a piece of 300 and a lower one with a third piece in the gap beneath it.
      {"a piece under a lower one",
       {{0, 0, 500, 300}, {500, 0, 500, 200}, {900, 200, 100, 100}, {0, 300, 1000, 300}},
       false},
      // The same without the third piece: a row that ends in waste beside the lower piece.
      {"a lower piece in a row", {{0, 0, 500, 300}, {500, 0, 500, 200}, {0, 300, 1000, 300}}, true},
      {"pinwheel",
       {{0, 0, 600, 400}, {600, 0, 400, 600}, {400, 600, 600, 400}, {0, 400, 400, 600}, {400, 400, 200, 200}},
       false},
  };
  // The pinwheel fails at the first cut: x 400, x 600, y 400 and y 600 each run through one of its
  // four outer pieces, so no straight cut crosses the sheet.
  for (const Case& c : cases) EXPECT_EQ(twoStageGuillotine(c.pieces), c.twoStage) << c.what;
}

// The result a run would give for the sound plan.
RunResult soundResult() {
  RunResult r;
  r.records = soundPlan();
  r.layouts = 2;
  r.sheets = 2;
  r.piecesPlaced = 6;
  r.totalPieces = 6;
  r.surfaceUsed = 920000;
  r.totalSurface = 1480000;
  r.job = job();
  // The job carries its own copy of the totals, and the check compares both, so these must agree
  // with the figures above.
  r.job.piecesUsed = 6;
  r.job.layouts = 2;
  r.job.totalSheets = 2;
  r.job.surfaceUsed = 920000;
  r.job.totalSurface = 1480000;
  // Marks a plan over the stock, for which the check also compares the new sheets, areas and
  // remainders below.
  r.overStock = true;
  r.newSheets = 1;
  r.newArea = 1000000;
  r.remainderArea = 480000;
  r.remaindersTaken = {0};
  r.remaindersToMark = true;
  // The code is read from the generated stock, since the check compares it with the store's own.
  r.remaindersUsed = {{0, stock().remainders[0].code.str(), 800, 600}};
  return r;
}

std::vector<std::string> resultFaultsOf(const RunResult& r) {
  StockUse use;
  // The spoiled cases change figures and not records, so the layouts must still be sound, and this
  // call is what fills `use`. It is an EXPECT because a GoogleTest ASSERT cannot be used in a
  // function that returns a value.
  EXPECT_TRUE(layoutFaults(r.records, job(), table(), stock(), allowed(), use).empty());
  return resultFaults(r, job(), stock(), use);
}

TEST(StockCheck, ResultFiguresAgainstItsRecords) {
  EXPECT_TRUE(resultFaultsOf(soundResult()).empty()) << joined(resultFaultsOf(soundResult()));
  struct Case {
    const char* what;
    std::function<void(RunResult&)> spoil;
    const char* named;
  };
  const std::vector<Case> cases = {
      {"new sheets", [](RunResult& r) { r.newSheets = 2; }, "new sheets"},
      {"new area", [](RunResult& r) { r.newArea = 1; }, "new area"},
      {"remainder area", [](RunResult& r) { r.remainderArea = 0; }, "remainder area"},
      {"sheets", [](RunResult& r) { r.sheets = 3; }, "sheets: the result says 3"},
      {"job's sheets", [](RunResult& r) { r.job.totalSheets = 1; }, "the job's sheets"},
      {"pieces placed", [](RunResult& r) { r.piecesPlaced = 5; }, "pieces placed"},
      {"left over", [](RunResult& r) { r.remaining[2] = 1; }, "row 2: 1 pieces left"},
      {"taken", [](RunResult& r) { r.remaindersTaken.clear(); }, "remainders taken"},
      {"not to mark", [](RunResult& r) { r.remaindersToMark = false; }, "not to be marked"},
      {"used, another code", [](RunResult& r) { r.remaindersUsed[0].code = "x"; }, "is not the store's"},
      {"used, none", [](RunResult& r) { r.remaindersUsed.clear(); }, "the result names 0"},
      {"ends otherwise", [](RunResult& r) { r.end = RunEnd::Stopped; }, "the result ends"},
  };
  for (const Case& c : cases) {
    RunResult r = soundResult();
    c.spoil(r);
    EXPECT_TRUE(names(resultFaultsOf(r), c.named)) << c.what << ":\n" << joined(resultFaultsOf(r));
  }
}

// A new temporary folder for one case, removed with all it holds when the object goes out of
// scope, so files from one case cannot affect another.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stockcheck-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's writable
    // buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(StockCheck, KeptFilesAgainstTheStoreAsGenerated) {
  const JobStock s = stock();
  const RunResult r = soundResult();
  StockUse use;
  // Fills `use` with remainder 0, the one record the check then expects to find marked.
  ASSERT_TRUE(layoutFaults(r.records, job(), table(), s, allowed(), use).empty());
  // The store once kept: record 0 marked used, with a new date.
  std::vector<uint8_t> kept = s.storeBytes;
  // Record 0 starts the store, so these are offsets within a record: the used mark at byte 20 and
  // the date from byte 21. Both may differ from the generated bytes in a record that was cut; `s`
  // itself stays as generated for the comparison.
  kept[20] = 1;
  Real48::fromDouble(45500.5).write(kept.data() + 21);
  struct Case {
    const char* what;
    // Gets what is about to be written to the folder, and the folder itself for extra files.
    std::function<void(std::vector<uint8_t>& store, std::vector<uint8_t>& standard, RunResult& written, Job& quote,
                       const std::string& folder)>
        spoil;
    const char* named;  // nullptr: sound
  };
  const std::vector<Case> cases = {
      {"sound", [](auto&, auto&, auto&, auto&, auto&) {}, nullptr},
      {"not marked", [](auto& st, auto&, auto&, auto&, auto&) { st[20] = 0; }, "cut but not marked used"},
      {"marked, code changed", [](auto& st, auto&, auto&, auto&, auto&) { st[5] ^= 1; }, "more than its mark"},
      {"another record marked", [](auto& st, auto&, auto&, auto&, auto&) { st[2 * Remainder::kSize + 20] = 1; },
       "is not cut, yet its record changed"},
      {"store cut short", [](auto& st, auto&, auto&, auto&, auto&) { st.resize(st.size() - 1); }, "bytes"},
      {"MoreUsed.db", [](auto&, auto& sd, auto&, auto&, auto&) { sd[CatalogSheet::kSize + 3] ^= 1; },
       "MoreUsed.db changed"},
      {"layout file", [](auto&, auto&, RunResult& w, auto&, auto&) { w.records.pop_back(); },
       "the layout file does not hold"},
      {"quote file", [](auto&, auto&, auto&, Job& q, auto&) { q.totalSheets = 9; }, "the quote file does not hold"},
      {"journal left",
       [](auto&, auto&, auto&, auto&, const std::string& folder) {
         // The temporary stream closes at the end of the statement, so the file is there before
         // the check looks.
         std::ofstream(folder + "/" + kPendingMarksPrefix + "1") << "x";
       },
       "a journal is left behind"},
  };
  for (const Case& c : cases) {
    Folder folder;
    std::vector<uint8_t> store = kept, standard = s.standardBytes;
    RunResult written = r;
    Job quote = r.job;
    c.spoil(store, standard, written, quote, folder.path());
    writeFileAtomically(folder.path() + "/" + kRemainderFile, store);
    writeFileAtomically(folder.path() + "/" + kStandardSheetsFile, standard);
    writeLayoutFile(folder.path() + "/t.OPT", written.records);
    writeQuoteFile(folder.path() + "/t.kpz", quote);
    // The check gets the unspoiled result and stock, so a spoiled copy shows up as a difference
    // between them and the files.
    const std::vector<std::string> faults =
        keptFilesFaults(folder.path(), folder.path() + "/t.OPT", folder.path() + "/t.kpz", r, s, use);
    // The null test must come first: names takes a std::string, which cannot be made from a null
    // pointer.
    if (c.named == nullptr)
      EXPECT_TRUE(faults.empty()) << c.what << ":\n" << joined(faults);
    else
      EXPECT_TRUE(names(faults, c.named)) << c.what << ":\n" << joined(faults);
  }
}

TEST(JobStock, SameStockForTheSameJobAndRemaindersWithinTheirRanges) {
  const JobStock a = makeJobStock("a05", 2470, 2080);
  EXPECT_EQ(a.storeBytes, makeJobStock("a05", 2470, 2080).storeBytes);
  // The job's name alone changes the stock, with the sheet size unchanged.
  EXPECT_NE(a.storeBytes, makeJobStock("a06", 2470, 2080).storeBytes);
  ASSERT_EQ(a.remainders.size(), a.usable.size());
  int usable = 0;
  for (std::size_t n = 0; n < a.remainders.size(); ++n) {
    const Remainder& r = a.remainders[n];
    EXPECT_GE(r.length, 300);
    // The upper limits are 100 below the sheet's sides: 2470 - 100 = 2370 and 2080 - 100 = 1980.
    EXPECT_LE(r.length, 2370);
    EXPECT_GE(r.width, 300);
    EXPECT_LE(r.width, 1980);
    // Usable means the job's material and type and not yet used; the flag must agree with this for
    // each record.
    const bool jobs = r.material.str() == kStockMaterial && r.type.str() == kStockType && r.used == 0;
    EXPECT_EQ(a.usable[n], jobs) << n;
    usable += jobs;
  }
  EXPECT_EQ(usable, kUsableRemainders);
  EXPECT_EQ(a.storeBytes.size(), a.remainders.size() * Remainder::kSize);
  // Material and type are taken from the entry itself, so this compares only the size with the
  // job's full sheet.
  EXPECT_EQ(a.standard[1], (CatalogSheet{a.standard[1].material, a.standard[1].type, 2470, 2080}));
  // A half sheet: 2470 / 2 = 1235, with the uncut side of 2080 as its length.
  EXPECT_EQ(a.standard[5].length, 2080);
  EXPECT_EQ(a.standard[5].width, 1235);
  EXPECT_EQ(a.standard[5].material.str(), kStockMaterial);
  EXPECT_EQ(a.standardBytes.size(), kStandardSheetSlots * CatalogSheet::kSize);
}

}  // namespace
}  // namespace qv::bench
