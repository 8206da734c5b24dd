// The plan over the shop's stock: stored remainders first, new sheets full or half; the bound over
// the whole stock, the plans to beat (without the store, the per-sheet flow over the remainders),
// and what the result tells applyRun to mark.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../optimizer/optimizer_fixture.h"
#include "core/base/recordfile.h"
#include "core/catalog/sheetfile.h"
#include "core/catalog/standardsheets.h"
#include "core/model/jobfiles.h"
#include "core/planner/fewestsheets.h"
#include "core/planner/stock.h"
#include "core/remainders/remainderfile.h"
#include "core/viewer/viewercommands.h"

namespace qv {
namespace {

using test::JobFixture;
using test::Row;

struct StoredRemainder {
  uint16_t length, width;
  bool used = false;
  const char* material = "Melamina Blanca";
  const char* code = "R";
};

void writeStore(JobFixture& f, const std::vector<StoredRemainder>& records) {
  const std::string file = f.session.path(kRemainderFile);
  for (const StoredRemainder& s : records) {
    Remainder r;
    r.length = s.length;
    r.width = s.width;
    r.code.set(s.code);
    r.used = s.used ? 1 : 0;
    r.material.set(s.material);
    r.type.set("18 mm");
    (void)appendRemainderRecord(file, r);
  }
}

// MoreUsed.db with the job's sheet in slot 1 and its half in slot 5.
void writeStandardSheets(JobFixture& f) {
  CatalogSheet full;
  full.material = f.session.job.material;
  full.type = f.session.job.sheetType;
  full.length = f.session.job.sheetLength;
  full.width = f.session.job.sheetWidth;
  std::vector<uint8_t> bytes(kStandardSheetSlots * CatalogSheet::kSize, 0);
  full.encode(bytes.data() + CatalogSheet::kSize);
  halfSheet(full).encode(bytes.data() + 5 * CatalogSheet::kSize);
  writeFileAtomically(f.session.path(kStandardSheetsFile), bytes);
}

RunResult planOverStock(JobFixture& f, bool remainders, bool standard, double seconds = 5.0) {
  FewestSheetsPlanner planner;
  PlanOptions options;
  options.timeLimitSeconds = seconds;
  options.useRemainders = remainders;
  options.standardSheets = standard;
  return planner.plan(runInputFor(f.session, 99), options);
}

// The layouts of a result: first record of each, with its pieces.
struct LayoutUse {
  int32_t remainder;
  uint16_t length, width, repeat;
  int64_t pieces;
};
std::vector<LayoutUse> layoutsOf(const RunResult& r) {
  std::vector<LayoutUse> out;
  for (const Placement& p : r.records) {
    if (out.empty() || static_cast<int>(out.size()) != p.layout)
      out.push_back({p.remainder, p.sheetLength, p.sheetWidth, p.repeat, 0});
    out.back().pieces += p.piecesPerSheet();
    EXPECT_EQ(p.remainder, out.back().remainder) << "one layout, one sheet";
  }
  return out;
}

TEST(StockPlan, AStoredRemainderSavesANewSheetAndTheBoundProvesIt) {
  JobFixture f;
  // One 600 x 600 piece fits a 1000 x 1000 sheet at a time: three pieces take three sheets; a
  // stored 700 x 700 remainder takes one of them. Records 0 (another material), 1 (used) and 3
  // (too small for any piece) are never cut.
  f.prepare(1000, 1000, 0, {{600, 600, 3, false}});
  writeStore(f, {{900, 900, false, "Pino"}, {800, 800, true}, {700, 700}, {300, 300}});
  const RunResult r = planOverStock(f, true, false);
  EXPECT_TRUE(r.allPlaced());
  EXPECT_TRUE(r.overStock);
  EXPECT_EQ(r.newSheets, 2);
  EXPECT_EQ(r.sheets, 3);
  EXPECT_EQ(r.lowerBound, 2);
  EXPECT_TRUE(r.provenFewest());
  EXPECT_EQ(r.newArea, 2'000'000);
  EXPECT_EQ(r.remainderArea, 490'000);
  EXPECT_TRUE(r.remaindersToMark);
  EXPECT_EQ(r.remaindersTaken, std::vector<int32_t>{2});
  ASSERT_EQ(r.remaindersUsed.size(), 1u);
  EXPECT_EQ(r.remaindersUsed[0].record, 2);
  EXPECT_EQ(r.remaindersUsed[0].length, 700);
  const std::vector<LayoutUse> layouts = layoutsOf(r);
  ASSERT_FALSE(layouts.empty());
  // The remainder's layout comes first, on the remainder's size, on one sheet.
  EXPECT_EQ(layouts[0].remainder, 2);
  EXPECT_EQ(layouts[0].length, 700);
  EXPECT_EQ(layouts[0].width, 700);
  EXPECT_EQ(layouts[0].repeat, 1);
  for (std::size_t n = 1; n < layouts.size(); ++n) {
    EXPECT_EQ(layouts[n].remainder, -1);
    EXPECT_EQ(layouts[n].length, 1000);
  }
  // The planner only reads the store.
  const std::vector<Remainder> store = readRemainderFile(f.session.path(kRemainderFile));
  ASSERT_EQ(store.size(), 4u);
  EXPECT_EQ(store[2].used, 0);
}

// Hand-checked bounds with a remainder: the least new area, and the remainder that saves it.
TEST(StockPlan, TheBoundIsTheKnownBestOnSmallCases) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<StoredRemainder> store;
    bool standard;
    int64_t newSheets;  // new sheets of the best plan
    int64_t newArea;    // its new area, mm²
    int remainders;     // remainders it cuts
  };
  const std::vector<Case> cases = {
      // Four 500 x 500 a sheet: nine pieces take three sheets, or two and a remainder that holds one.
      {"one piece on the remainder", {{500, 500, 9, false}}, {{520, 520}}, false, 2, 2'000'000, 1},
      // The remainder holds nothing: it stays in the store.
      {"a remainder too small", {{500, 500, 9, false}}, {{400, 900}}, false, 3, 3'000'000, 0},
      // Two remainders that each hold one piece cut the second new sheet when one would not do.
      {"two remainders", {{500, 500, 6, false}}, {{500, 500}, {510, 510}}, false, 1, 1'000'000, 2},
      // The fifth piece on a half sheet (1000 x 500) rather than a second full one.
      {"a half sheet", {{450, 450, 5, false}}, {}, true, 2, 1'500'000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobFixture f;
    f.prepare(1000, 1000, 0, c.rows);
    writeStore(f, c.store);
    if (c.standard) writeStandardSheets(f);
    const RunResult r = planOverStock(f, true, c.standard);
    EXPECT_TRUE(r.allPlaced());
    EXPECT_EQ(r.newSheets, c.newSheets);
    EXPECT_EQ(r.newArea, c.newArea);
    EXPECT_EQ(static_cast<int>(r.remaindersUsed.size()), c.remainders);
    EXPECT_TRUE(r.provenFewest());
    for (const LayoutUse& l : layoutsOf(r)) EXPECT_GT(l.pieces, 0) << "a sheet without a piece";
  }
}

// Random jobs and stores: never more new area than the plan without the store or the per-sheet
// flow over the remainders, every remainder at most once and with pieces on it, quantities kept.
TEST(StockPlan, NeverWorseThanEitherPlanToBeatOnRandomJobsAndStores) {
  std::mt19937 random(20270101);
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE("job " + std::to_string(n));
    std::uniform_int_distribution<int> rows(2, 5), size(150, 900), quantity(1, 6), side(300, 1100), coin(0, 1);
    std::vector<Row> job;
    const int count = rows(random);
    for (int k = 0; k < count; ++k)
      job.push_back({static_cast<uint16_t>(size(random)), static_cast<uint16_t>(size(random)),
                     static_cast<uint16_t>(quantity(random)), coin(random) == 1});
    JobFixture f;
    f.prepare(1200, 1200, 3, job);
    std::vector<StoredRemainder> store;
    for (int k = 0; k < 4; ++k)
      store.push_back({static_cast<uint16_t>(side(random)), static_cast<uint16_t>(side(random)), k == 3});
    writeStore(f, store);
    const bool standard = n % 2 == 1;
    if (standard) writeStandardSheets(f);
    const RunResult r = planOverStock(f, true, standard, 3.0);
    FewestSheetsPlanner plain;
    PlanOptions options;
    options.timeLimitSeconds = 3.0;
    const RunResult without = plain.plan(runInputFor(f.session, 99), options);
    const RunResult flow = planner::remaindersThenSheets(runInputFor(f.session, 99), options);
    ASSERT_TRUE(r.allPlaced());
    EXPECT_LE(r.newArea, int64_t{1200} * 1200 * without.sheets);
    if (flow.allPlaced()) {
      int64_t flowNew = 0;
      for (const LayoutUse& l : layoutsOf(flow))
        if (l.remainder < 0) flowNew += int64_t{l.length} * l.width * l.repeat;
      EXPECT_LE(r.newArea, flowNew);
    }
    std::set<int32_t> seen;
    std::map<int, int64_t> placed;
    for (const LayoutUse& l : layoutsOf(r)) {
      EXPECT_GT(l.pieces, 0);
      if (l.remainder < 0) continue;
      EXPECT_TRUE(seen.insert(l.remainder).second) << "remainder " << l.remainder << " cut twice";
      ASSERT_LT(l.remainder, 3) << "a used remainder was cut";
      EXPECT_EQ(l.length, store[static_cast<std::size_t>(l.remainder)].length);
      EXPECT_EQ(l.repeat, 1);
    }
    for (const Placement& p : r.records) placed[f.session.pieceTypes[p.pieceType].row] += p.piecesPerSheet() * p.repeat;
    for (int row = 1; row <= kMaxRows; ++row) EXPECT_EQ(placed[row], f.session.job.row(row).quantity) << row;
    EXPECT_EQ(r.remaindersTaken.size(), seen.size());
  }
}

// The remainders the job's layouts cut now are the plan's to cut again; those it does not cut are
// to be given back once its layouts replace the old ones.
TEST(StockPlan, TheRemaindersOfTheLayoutsItReplacesAreItsOwn) {
  struct Case {
    const char* name;
    uint16_t piece;
    std::vector<int32_t> taken, released;
  };
  for (const Case& c : {Case{"cut again", 600, {0}, {}}, Case{"given back", 800, {}, {0}}}) {
    SCOPED_TRACE(c.name);
    JobFixture f;
    f.prepare(1000, 1000, 0, {{c.piece, c.piece, 2, false}});
    writeStore(f, {{700, 700, true}, {900, 900, true}});
    Placement old;
    old.layout = 1;
    old.sheetsUpToHere = 1;
    old.pieceType = 1;
    old.repeat = 1;
    old.piecesPerRow = 1;
    old.fullRows = 1;
    old.pieceLength = 600;
    old.pieceWidth = 600;
    old.sheetLength = 700;
    old.sheetWidth = 700;
    old.remainder = 0;
    writeLayoutFile(f.session.path(f.session.layoutFileName), {old});
    const RunResult r = planOverStock(f, true, false);
    EXPECT_TRUE(r.allPlaced());
    EXPECT_EQ(r.remaindersTaken, c.taken);
    EXPECT_EQ(r.remaindersToRelease, c.released);
  }
}

// Kept, the plan and the store agree: exactly the remainders its layouts cut are marked used, and
// erasing a remainder's layout in the viewer gives that one back, the others staying as they are.
TEST(StockPlan, TheStoreAgreesWithTheLayoutsAfterThePlanAndAnErase) {
  JobFixture f;
  f.prepare(1000, 1000, 0, {{500, 500, 9, false}});
  writeStore(f, {{520, 520}, {300, 300}, {510, 510}});
  const RunResult r = planOverStock(f, true, false);
  ASSERT_TRUE(r.allPlaced());
  applyRun(f.session, r);
  const std::string store = f.session.path(kRemainderFile);
  auto usedRecords = [&] {
    std::set<int32_t> used;
    const std::vector<Remainder> records = readRemainderFile(store);
    for (std::size_t n = 0; n < records.size(); ++n)
      if (records[n].used != 0) used.insert(static_cast<int32_t>(n));
    return used;
  };
  auto cutRecords = [&] {
    std::set<int32_t> cut;
    for (const Placement& p : readLayoutFile(f.session.path(f.session.layoutFileName)))
      if (p.remainder >= 0) cut.insert(p.remainder);
    return cut;
  };
  ASSERT_FALSE(cutRecords().empty());
  EXPECT_EQ(usedRecords(), cutRecords());
  EXPECT_EQ(usedRecords().count(1), 0u) << "a remainder that holds no piece is never consumed";
  // The first layout is a remainder's (remainders come first).
  const std::vector<Placement> before = readLayoutFile(f.session.path(f.session.layoutFileName));
  ASSERT_GE(before.front().remainder, 0);
  const int32_t erased = before.front().remainder;
  (void)eraseLayout(f.session, 1);
  EXPECT_EQ(usedRecords(), cutRecords());
  EXPECT_EQ(usedRecords().count(erased), 0u);
}

TEST(StockPlan, StopKeepsAWholePlan) {
  JobFixture f;
  std::vector<Row> rows;
  for (int k = 0; k < 30; ++k)
    rows.push_back({static_cast<uint16_t>(200 + 37 * k), static_cast<uint16_t>(150 + 23 * k),
                    static_cast<uint16_t>(1 + k % 4), k % 3 != 0});
  f.prepare(2800, 2070, 4, rows);
  writeStore(f, {{1500, 900}, {2000, 1200}, {700, 1900}});
  FewestSheetsPlanner planner;
  PlanOptions options;
  options.timeLimitSeconds = 30.0;
  options.useRemainders = true;
  std::thread stop([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    planner.control().requestStop();
  });
  const RunResult r = planner.plan(runInputFor(f.session, 99), options);
  stop.join();
  EXPECT_TRUE(r.allPlaced());
  EXPECT_LT(r.elapsedSeconds, 10.0);
  std::set<int32_t> seen;
  for (const LayoutUse& l : layoutsOf(r)) {
    if (l.remainder >= 0) {
      EXPECT_TRUE(seen.insert(l.remainder).second);
    }
  }
  EXPECT_EQ(r.remaindersTaken.size(), seen.size());
}

TEST(StockPlan, PurchasableAreaRoundsTheBoundUpToWhatCanBeBought) {
  planner::Stock stock;
  stock.runSheetArea = 100;
  stock.sizes.push_back({planner::StockKind::RunSheet, 10, 10, 1.0, -1, {}});
  stock.sizes.push_back({planner::StockKind::HalfSheet, 10, 5, 0.5, -1, {}});
  stock.sizes.push_back({planner::StockKind::Remainder, 3, 3, 1e-5, 2, {}});
  EXPECT_EQ(planner::purchasableArea(stock, 0), 0);
  EXPECT_EQ(planner::purchasableArea(stock, 1), 50);
  EXPECT_EQ(planner::purchasableArea(stock, 120), 150);
  EXPECT_EQ(planner::purchasableArea(stock, 200), 200);
  stock.sizes[1] = {planner::StockKind::StandardSheet, 7, 10, 0.7, -1, {}};
  EXPECT_EQ(planner::purchasableArea(stock, 130), 140);  // two of 70, not 200
  EXPECT_EQ(planner::purchasableArea(stock, 160), 170);  // 100 + 70
}

}  // namespace
}  // namespace qv
