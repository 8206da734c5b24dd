/*
 * Checks the file of standard sheets, MoreUsed.db: nine catalogue records, of which number 0 is
 * filler, 1 to 4 are full sheets and 5 to 8 their halves. Seeding builds the file from the first
 * catalogue records when it does not exist yet, and has a quiet form that swallows errors. Reading
 * takes one slot or the whole set, and changing a full sheet also rewrites the half four slots
 * further on. The tests compare whole files byte by byte in a temporary work folder.
 */
#include "core/catalog/standardsheets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/errors.h"
#include "core/catalog/catalog.h"
#include "core/model/session.h"
#include "test_support.h"

namespace qv {
namespace {

using test::catalogRecord;
using test::concat;

// One zeroed record of 56 bytes. It fills slot 0, so that slot k starts at byte 56 x k.
const std::vector<uint8_t> kFiller(56, 0);

class StandardSheets : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::RecordingMessenger messenger;
  // Takes the messenger declared above it, which must therefore be constructed first. The
  // messenger also records what is shown, which lets a test prove that nothing was.
  Session session{messenger};
  void SetUp() override { session.workDir = dir.path().string(); }
  std::string file(const std::string& name) const { return dir.file(name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
};

// The length is halved with the remainder dropped, then the two sides are swapped if the width is
// now the longer. 3302 x 2134 gives 1651 and 2134, stored as 2134 x 1651; 3302 x 1500 gives 1651 x
// 1500 with no swap. An odd length loses its half millimetre: 3301 becomes 1650.
TEST(HalfSheet, HalvesTheLengthAndPutsTheLongerSideFirst) {
  struct Case {
    uint16_t length, width, halfLength, halfWidth;
  };
  const Case cases[] = {{3302, 2134, 2134, 1651},
                        {3302, 1500, 1651, 1500},
                        {3301, 1650, 1650, 1650},
                        {3210, 2400, 2400, 1605},
                        {101, 50, 50, 50},
                        {2440, 1220, 1220, 1220},
                        {0, 0, 0, 0}};
  for (const auto& c : cases) {
    CatalogSheet full = makeCatalogSheet("M", "T", std::to_string(c.length), std::to_string(c.width));
    const CatalogSheet half = halfSheet(full);
    EXPECT_EQ(half.length, c.halfLength) << c.length << "x" << c.width;
    EXPECT_EQ(half.width, c.halfWidth) << c.length << "x" << c.width;
    EXPECT_EQ(half.material, full.material);
    EXPECT_EQ(half.type, full.type);
  }
}

TEST_F(StandardSheets, SeedingFromOneRecordFillsEveryFullSlotWithItAndEveryHalfWithItsHalf) {
  // The catalogue record carries meaningless bytes behind its texts; the slots are copies of it.
  test::writeBytes(file("material.db"), catalogRecord("Melamina", "Blanco", 3302, 2134, 0xAB));
  EXPECT_EQ(seedStandardSheets(session), SeedResult::Seeded);
  const auto full = catalogRecord("Melamina", "Blanco", 3302, 2134, 0xAB);
  // The half keeps the bytes behind the texts as well, since it is a copy of the full record with
  // new sizes.
  const auto half = catalogRecord("Melamina", "Blanco", 2134, 1651, 0xAB);
  EXPECT_EQ(test::readBytes(file("MoreUsed.db")), concat({kFiller, full, full, full, full, half, half, half, half}));
}

// Full slot k takes record (k - 1) modulo the record count. With three records, slot 4 wraps round
// to the first, giving A, B, C, A, and the halves follow the same order. With five records the
// fifth is not used.
TEST_F(StandardSheets, SeedingGoesRoundTheCatalogueWhenItHasFewerThanFourRecords) {
  const auto a = catalogRecord("A", "1", 3302, 2134), b = catalogRecord("B", "2", 3302, 1500),
             c = catalogRecord("C", "3", 3301, 1650), d = catalogRecord("D", "4", 2440, 1830),
             e = catalogRecord("E", "5", 1000, 1000);
  const auto ha = catalogRecord("A", "1", 2134, 1651), hb = catalogRecord("B", "2", 1651, 1500),
             hc = catalogRecord("C", "3", 1650, 1650), hd = catalogRecord("D", "4", 1830, 1220);
  struct Case {
    std::vector<uint8_t> catalogue, want;
  };
  const Case cases[] = {
      {concat({a, b}), concat({kFiller, a, b, a, b, ha, hb, ha, hb})},
      {concat({a, b, c}), concat({kFiller, a, b, c, a, ha, hb, hc, ha})},
      {concat({a, b, c, d, e}), concat({kFiller, a, b, c, d, ha, hb, hc, hd})},
  };
  for (const auto& cs : cases) {
    // A file left from the previous case would stop the seeding, which would then report Present.
    // On the first pass there is nothing to remove, and that is no error.
    std::filesystem::remove(file("MoreUsed.db"));
    test::writeBytes(file("material.db"), cs.catalogue);
    EXPECT_EQ(seedStandardSheets(session), SeedResult::Seeded);
    EXPECT_EQ(test::readBytes(file("MoreUsed.db")), cs.want) << cs.catalogue.size() / 56 << " records";
  }
}

TEST_F(StandardSheets, AnExistingFileIsNeverSeededAgain) {
  // Sheets of 1 x 2 that seeding from this catalogue could not produce, so any rewriting would
  // show.
  const auto mine =
      concat({kFiller, catalogRecord("X", "x", 1, 2), catalogRecord("X", "x", 1, 2), catalogRecord("X", "x", 1, 2),
              catalogRecord("X", "x", 1, 2), catalogRecord("X", "x", 1, 2), catalogRecord("X", "x", 1, 2),
              catalogRecord("X", "x", 1, 2), catalogRecord("X", "x", 1, 2)});
  test::writeBytes(file("material.db"), catalogRecord("A", "1", 3302, 2134));
  test::writeBytes(file("moreused.db"), mine);  // spelt in another case: still the same file
  EXPECT_EQ(seedStandardSheets(session), SeedResult::Present);
  seedStandardSheetsQuietly(session);
  EXPECT_EQ(test::readBytes(file("moreused.db")), mine);
  // A second file under the usual spelling would mean the existing one had been missed.
  EXPECT_FALSE(exists("MoreUsed.db"));
}

TEST_F(StandardSheets, NoCatalogueRecordMeansNoFileAndNoError) {
  EXPECT_EQ(seedStandardSheets(session), SeedResult::NoCatalog);  // no material.db at all
  seedStandardSheetsQuietly(session);
  EXPECT_FALSE(exists("MoreUsed.db"));
  EXPECT_FALSE(exists("material.db"));  // seeding does not create the catalogue

  test::writeBytes(file("material.db"), {});
  EXPECT_EQ(seedStandardSheets(session), SeedResult::NoCatalog);
  // One byte short of a record, so the count of whole records is 0 and the result is the same as
  // for an empty catalogue.
  test::writeBytes(file("material.db"), std::vector<uint8_t>(55, 1));  // not even one whole record
  EXPECT_EQ(seedStandardSheets(session), SeedResult::NoCatalog);
  seedStandardSheetsQuietly(session);
  EXPECT_FALSE(exists("MoreUsed.db"));
  EXPECT_TRUE(messenger.shown.empty());

  // Once the catalogue has a record, the next activation seeds.
  test::writeBytes(file("material.db"), catalogRecord("A", "1", 3302, 2134));
  seedStandardSheetsQuietly(session);
  // Nine records, the filler included: 504 bytes.
  EXPECT_EQ(std::filesystem::file_size(file("MoreUsed.db")), 9u * 56u);
}

TEST_F(StandardSheets, AFailedSeedingRaisesLeavesNoFileAndTheQuietFormSwallowsIt) {
  test::writeBytes(file("material.db"), catalogRecord("A", "1", 3302, 2134));
  // A folder with something in it holds the name, so no file can be put in its place.
  std::filesystem::create_directories(file("MoreUsed.db") + "/in-the-way");
  EXPECT_THROW(seedStandardSheets(session), IoError);
  EXPECT_NO_THROW(seedStandardSheetsQuietly(session));
  EXPECT_TRUE(std::filesystem::is_directory(file("MoreUsed.db")));
  // Any scratch file left by the two failed attempts would appear here as a third name.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(entry.path().filename() == "material.db" || entry.path().filename() == "MoreUsed.db")
        << "left behind: " << entry.path();
}

TEST_F(StandardSheets, ReadingASlotForTheSheetSourceChoice) {
  test::writeBytes(file("MoreUsed.db"),
                   concat({kFiller, catalogRecord("A", "1", 3302, 2134), catalogRecord("B", "2", 3000, 2000),
                           catalogRecord("C", "3", 10, 5), catalogRecord("D", "4", 2440, 1830),
                           catalogRecord("A", "1", 2134, 1651), catalogRecord("B", "2", 2000, 1500),
                           catalogRecord("C", "3", 5, 5), catalogRecord("D", "4", 1830, 1220)}));
  // Slot 5 is the half of slot 1: 2134 x 1651 from 3302 x 2134.
  const CatalogSheet five = readStandardSheet(session, 5);
  EXPECT_EQ(five.length, 2134);
  EXPECT_EQ(five.width, 1651);
  EXPECT_EQ(readStandardSheet(session, 8).material.str(), "D");
  const auto all = readStandardSheets(session);
  // The result is indexed by slot number, with the filler at index 0, so all[2] is the second full
  // sheet and all[6] its half.
  EXPECT_EQ(all[2].length, 3000);
  EXPECT_EQ(all[6].width, 1500);
  // Slot 0 exists in the file but holds no sheet, so it is refused just like 9, which lies past
  // the end.
  EXPECT_THROW(readStandardSheet(session, 0), IoError);
  EXPECT_THROW(readStandardSheet(session, 9), IoError);
}

TEST_F(StandardSheets, MissingOrShortFileIsAnErrorWhenTheSheetsAreNeeded) {
  EXPECT_THROW(readStandardSheets(session), IoError);
  EXPECT_THROW(readStandardSheet(session, 1), IoError);
  // Three records: the filler and slots 1 and 2.
  test::writeBytes(file("MoreUsed.db"),
                   concat({kFiller, catalogRecord("A", "1", 3302, 2134), catalogRecord("A", "1", 3302, 2134)}));
  EXPECT_THROW(readStandardSheets(session), IoError);
  // A single read needs just its own slot, so slot 2 can be had from a file too short for the
  // whole set.
  EXPECT_EQ(readStandardSheet(session, 2).length, 3302);
  EXPECT_THROW(readStandardSheet(session, 3), IoError);
  // Slot 1 is there, but its half belongs in slot 5, beyond the end of this file, so the change is
  // refused.
  EXPECT_THROW(changeStandardSheet(session, 1, makeCatalogSheet("B", "2", "3000", "2000")), IoError);
}

TEST_F(StandardSheets, ChangingAFullSheetRewritesItAndItsHalfOnly) {
  std::vector<std::vector<uint8_t>> slots = {kFiller};
  // Each slot gets its own name and its own byte behind the texts (0x10 for slot 1 up to 0x80 for
  // slot 8), so a write to the wrong slot or a rewritten neighbour shows in the comparison.
  for (int k = 1; k <= 8; ++k)
    slots.push_back(catalogRecord("Old" + std::to_string(k), "t", 2000, 1000, uint8_t(0x10 * k)));
  std::vector<uint8_t> before;
  for (const auto& s : slots) before.insert(before.end(), s.begin(), s.end());
  test::writeBytes(file("MoreUsed.db"), before);

  changeStandardSheet(
      session, 3, makeCatalogSheet("Aglomerado melaminico extra fino", "1234567890123456789012345", "3210", "2400"));

  // Texts as stored (30 and 20 characters); every other slot is untouched to the byte.
  auto want = slots;
  want[3] = catalogRecord("Aglomerado melaminico extra fi", "12345678901234567890", 3210, 2400, 0x30);
  // Slot 3 + 4 = 7 takes the half: 3210 / 2 = 1605 is shorter than 2400, so the sides are swapped
  // to 2400 x 1605. Both texts fill their fields, so none of the old bytes remain behind them.
  want[7] = catalogRecord("Aglomerado melaminico extra fi", "12345678901234567890", 2400, 1605, 0x70);
  std::vector<uint8_t> expected;
  for (const auto& s : want) expected.insert(expected.end(), s.begin(), s.end());
  const auto after = test::readBytes(file("MoreUsed.db"));
  ASSERT_EQ(after.size(), expected.size());
  EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace qv
