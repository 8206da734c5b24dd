// Offcuts for the remainder store: the largest free part of a layout that straight cuts take off, at
// least the minimum either way round; stored once per sheet, and never offered twice.

#include "core/viewer/offcuts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/model/session.h"
#include "core/remainders/remainderfile.h"
#include "core/remainders/store.h"
#include "placements.h"
#include "test_support.h"

namespace qv::test {
namespace {

Placement at(Placement r, uint16_t bandStart, uint16_t rowStart) {
  r.bandStart = bandStart;
  r.rowStart = rowStart;
  return r;
}

SheetLayout layoutOf(std::vector<Placement> records, uint16_t length, uint16_t width) {
  for (Placement& r : records) {
    r.sheetLength = length;
    r.sheetWidth = width;
  }
  return groupLayouts(records).at(0);
}

TEST(Offcuts, LargestFreePartThatStraightCutsTakeOff) {
  struct Case {
    const char* what;
    SheetLayout layout;
    int cutWidth;
    OffcutMinimum minimum;
    std::optional<SheetRect> want;
  };
  const std::vector<Case> cases = {
      {"one band: the rest of the sheet after the blade",
       layoutOf({at(placement(1, 1, 1, 1, 768, 304, 1, 1), 0, 0), at(placement(1, 1, 1, 3, 564, 724, 1, 1), 0, 304)},
                2440, 1830),
       4,
       {300, 300},
       SheetRect{768, 0, 1672, 1830}},
      {"a cut along the sheet first frees more than the bands' ends",
       layoutOf({at(placement(1, 1, 1, 1, 400, 300, 1, 1), 0, 0), at(placement(1, 1, 1, 3, 400, 300, 1, 1), 400, 0)},
                1000, 1000),
       0,
       {300, 300},
       SheetRect{0, 300, 1000, 700}},
      {"too narrow for 300 x 300",
       layoutOf({placement(1, 1, 1, 1, 400, 600, 2, 1)}, 1000, 600),
       0,
       {300, 300},
       std::nullopt},
      {"the minimum either way round",
       layoutOf({placement(1, 1, 1, 1, 400, 600, 2, 1)}, 1000, 600),
       0,
       {600, 200},
       SheetRect{800, 0, 200, 600}},
      {"a hole that no straight cut reaches is no offcut",
       layoutOf(
           {at(placement(1, 1, 1, 1, 600, 300, 1, 1), 0, 0), at(placement(1, 1, 1, 3, 300, 600, 1, 1), 600, 0),
            at(placement(1, 1, 1, 1, 600, 300, 1, 1), 300, 600), at(placement(1, 1, 1, 3, 300, 600, 1, 1), 0, 300)},
           900, 900),
       0,
       {300, 300},
       std::nullopt},
      {"larger than the store takes: cut down to 4999",
       layoutOf({placement(1, 1, 1, 1, 1000, 1000, 1, 1)}, 6000, 1000),
       0,
       {300, 300},
       SheetRect{1000, 0, 4999, 1000}},
      {"below the store's 100 mm",
       layoutOf({placement(1, 1, 1, 1, 920, 600, 1, 1)}, 1000, 600),
       0,
       {50, 50},
       std::nullopt},
      {"damaged: a piece off the sheet",
       layoutOf({placement(1, 1, 1, 1, 600, 600, 2, 1)}, 1000, 600),
       0,
       {300, 300},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(largestOffcut(c.layout, c.cutWidth, c.minimum), c.want);
  }
}

TEST(Offcuts, ParsesTheMinimum) {
  EXPECT_EQ(parseOffcutMinimum("300x300"), (OffcutMinimum{300, 300}));
  EXPECT_EQ(parseOffcutMinimum("500X250"), (OffcutMinimum{500, 250}));
  for (const char* bad : {"", "300", "x300", "300x", "0x300", "300x5000", "30 0x300", "-1x300", "300x300x3", "axb"})
    EXPECT_FALSE(parseOffcutMinimum(bad)) << bad;
}

// A session in a fresh folder on a job of cocina.kpz: layout 1 leaves 600 x 600 (two sheets cut this
// way), layout 2 300 x 600 (below 500 x 500), layout 3 the same as layout 1 but for another piece.
struct StoreFixture {
  TempDir dir;
  RecordingMessenger messenger;
  Session session{messenger};
  std::vector<Placement> records;
  StoreFixture() {
    session.workDir = dir.path().string();
    session.quoteFileName = "cocina.kpz";
    session.job.material.set("Melamina Blanca");
    session.job.sheetType.set("18 mm");
    records = {placement(1, 2, 2, 1, 400, 600, 1, 1, 1000, 600), placement(2, 1, 3, 1, 700, 600, 1, 1, 1000, 600),
               placement(3, 1, 4, 3, 400, 600, 1, 1, 1000, 600)};
  }
};

TEST(Offcuts, StoresEachSheetsOffcutOnceAndSaysSoAfterwards) {
  StoreFixture f;
  const OffcutMinimum minimum{500, 500};
  std::vector<OffcutOffer> offers = offcutOffers(f.session, f.records, minimum);
  ASSERT_EQ(offers.size(), 2u);  // layout 2's 600 x 400 is too small
  EXPECT_EQ(offers[0].layout, 1);
  EXPECT_EQ(offers[0].sheets, 2);
  EXPECT_EQ(offers[0].rect, (SheetRect{400, 0, 600, 600}));
  EXPECT_EQ(offers[0].material, "Melamina Blanca");
  EXPECT_EQ(offers[0].type, "18 mm");
  EXPECT_FALSE(offers[0].storedBefore);
  EXPECT_EQ(offers[1].layout, 3);
  EXPECT_TRUE(offers[0].code.starts_with("cocina L1-")) << offers[0].code;
  EXPECT_TRUE(offers[1].code.starts_with("cocina L3-")) << offers[1].code;
  EXPECT_LE(offers[0].code.size(), 15u);
  EXPECT_NE(offers[0].code.substr(offers[0].code.size() - 4), offers[1].code.substr(offers[1].code.size() - 4))
      << "layouts 1 and 3 differ in their pieces";

  // Layout 1: one record for each of its two sheets, available, with the job's material and type.
  const std::vector<std::size_t> numbers = storeOffcut(f.session, offers[0], 45000.5);
  EXPECT_EQ(numbers, (std::vector<std::size_t>{0, 1}));
  const std::vector<Remainder> store = readRemainderFile(remainderStorePath(f.session));
  ASSERT_EQ(store.size(), 2u);
  for (const Remainder& r : store) {
    EXPECT_EQ(r.length, 600);
    EXPECT_EQ(r.width, 600);
    EXPECT_EQ(r.code.str(), offers[0].code);
    EXPECT_EQ(r.used, 0);
    EXPECT_EQ(r.material.str(), "Melamina Blanca");
    EXPECT_EQ(r.type.str(), "18 mm");
  }

  // Offered again: layout 1 is marked stored before and is not stored twice; layout 3 is still new.
  offers = offcutOffers(f.session, f.records, minimum);
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_TRUE(offers[0].storedBefore);
  EXPECT_FALSE(offers[1].storedBefore);
  EXPECT_TRUE(storeOffcut(f.session, offers[0], 45001.0).empty());
  EXPECT_EQ(readRemainderFile(remainderStorePath(f.session)).size(), 2u);

  // Even once taken by a run (marked used), and with layout 1 renumbered after an erase.
  Remainder taken = readRemainderRecord(remainderStorePath(f.session), 0);
  taken.used = 1;
  writeRemainderRecord(remainderStorePath(f.session), 0, taken);
  std::vector<Placement> renumbered = {f.records[0]};
  renumbered[0].layout = 2;
  offers = offcutOffers(f.session, renumbered, minimum);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_TRUE(offers[0].storedBefore);
  EXPECT_TRUE(offers[0].code.starts_with("cocina L2-"));

  // A long file name loses a character to a longer layout number and is still the same job.
  f.session.quoteFileName = "armario grande.kpz";
  offers = offcutOffers(f.session, f.records, minimum);
  ASSERT_FALSE(offers[0].storedBefore);
  ASSERT_EQ(storeOffcut(f.session, offers[0], 45002.0).size(), 2u);
  std::vector<Placement> later = {f.records[0]};
  later[0].layout = 10;
  offers = offcutOffers(f.session, later, minimum);
  EXPECT_TRUE(offers[0].code.starts_with("armari L10-")) << offers[0].code;
  EXPECT_TRUE(offers[0].storedBefore);

  // Another job's file, or another material, is another offcut.
  f.session.quoteFileName = "placard.kpz";
  EXPECT_FALSE(offcutOffers(f.session, f.records, minimum)[0].storedBefore);
  f.session.quoteFileName = "cocina.kpz";
  f.session.job.material.set("Roble");
  EXPECT_FALSE(offcutOffers(f.session, f.records, minimum)[0].storedBefore);
}

TEST(Offcuts, CodeFitsTheStoresFifteenCharacters) {
  const SheetLayout layout = layoutOf({placement(12, 1, 1, 1, 400, 600, 1, 1)}, 1000, 600);
  const std::string code = offcutCode("/home/ana/obras/cocina familia ortiz.kpz", layout);
  EXPECT_EQ(code.size(), 15u);
  EXPECT_TRUE(code.starts_with("cocina L12-")) << code;
  EXPECT_TRUE(offcutCode("Baño.kpz", layout).starts_with("Baño L12-"));
}

}  // namespace
}  // namespace qv::test
