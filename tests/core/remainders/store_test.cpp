/*
 * Pins the remainder store down to its bytes: hand-built 69-byte records are written into a
 * temporary directory, a store operation runs through a session whose work directory points there,
 * and the whole file is compared afterwards. A record is addressed by its zero-based position,
 * which stays stable because erasing, taking and giving back change bytes in place instead of
 * removing the record. The tests of entry texts and of the current date work without a store.
 */
#include "core/remainders/store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/errors.h"
#include "core/catalog/catalog.h"
#include "core/model/session.h"
#include "test_support.h"

namespace qv {
namespace {

using test::concat;

// One residuo.db record written out by hand; `date` is the six-byte real as hex.
std::vector<uint8_t> remainderRecord(uint16_t length, uint16_t width, const std::string& code, uint8_t used,
                                     const std::string& type, const std::string& material,
                                     const char* date = "00 00 00 00 00 00", uint8_t fill = 0) {
  // The date moves ahead of type and material here; it comes late in this helper's own parameters
  // only so that it can have a default.
  return test::remainderRecordBytes(length, width, code, used, date, type, material, fill);
}

Remainder decoded(const std::vector<uint8_t>& bytes) {
  Remainder r;
  // decode gets a bare pointer without a length, so the vector must hold a complete record.
  r.decode(bytes.data());
  return r;
}

class RemainderStore : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::RecordingMessenger messenger;
  // Session is built on the messenger, so messenger has to stay declared before it.
  Session session{messenger};
  void SetUp() override { session.workDir = dir.path().string(); }
  std::string file(const std::string& name) const { return dir.file(name); }
  // Reduces the listing to record positions, so a test can state in one line which records are
  // still available.
  std::vector<std::size_t> listed() {
    std::vector<std::size_t> out;
    for (const auto& e : listAvailableRemainders(session)) out.push_back(e.record);
    return out;
  }
};

TEST_F(RemainderStore, ListShowsTheAvailableOnesInFileOrderAndCreatesAMissingStore) {
  EXPECT_TRUE(listAvailableRemainders(session).empty());
  EXPECT_EQ(std::filesystem::file_size(file("residuo.db")), 0u);
  // The empty lowercase store that the first listing created has to go, or two spellings would lie
  // side by side below.
  std::filesystem::remove(file("residuo.db"));

  // The dialogs say "Residuo.db", the run "residuo.db": one file either way.
  test::writeBytes(
      file("Residuo.db"),
      concat({remainderRecord(1200, 800, "R1", 0, "18", "Melamina", "00 00 00 00 00 00", 0xCC),
              remainderRecord(1000, 500, "R2", 1, "18", "Melamina"), remainderRecord(900, 400, "R3", 0, "3", "MDF"),
              remainderRecord(700, 300, "R4", 2, "3", "MDF")}));
  const auto rows = listAvailableRemainders(session);
  // Only a used byte of 0 counts as available: R2 with 1 and R4 with 2 are both left out. The
  // positions still count the skipped records, so R3 is record 2 although it is the second row.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].record, 0u);
  EXPECT_EQ(rows[0].remainder.code.str(), "R1");
  EXPECT_EQ(remainderSheetText(rows[0].remainder), "Melamina 18");
  EXPECT_EQ(rows[1].record, 2u);
  EXPECT_EQ(rows[1].remainder.length, 900);
  // The listing must have read the spelling that exists, not created an empty lowercase store next
  // to it.
  EXPECT_FALSE(std::filesystem::exists(file("residuo.db")));
}

TEST_F(RemainderStore, AddedRemainderBytesWithDateAndMaterialCutTo20) {
  // The existing record carries a date and a non-zero fill, so any rewriting of it while appending
  // would show in the byte comparison.
  const auto first = remainderRecord(1200, 800, "R1", 1, "18", "Melamina", "81 00 00 00 00 00", 0x5A);
  test::writeBytes(file("residuo.db"), first);
  const CatalogSheet sheet = makeCatalogSheet("Aglomerado Enchapado Roble", "Roble 18mm", "2440", "1830");
  // 1 January 2000, 00:00 is day 36526.
  const Remainder r = makeRemainder("Retazo-12", "1500", "0750", sheet, 36526.0);
  // The result is the zero-based position of the new record. The used record 0 is not recycled;
  // adding appends after it.
  EXPECT_EQ(addRemainder(session, r), 1u);
  // Sizes come from the entered texts ("0750" gives 750), not from the sheet's 2440 by 1830. The
  // date bytes follow from 36526 = 0x8EAE: it lies between 2^15 and 2^16, so the exponent byte is
  // 129 + 15 = 0x90, and the implied leading bit is dropped, leaving 0x0EAE stored low byte first.
  EXPECT_EQ(test::readBytes(file("residuo.db")),
            concat({first, remainderRecord(1500, 750, "Retazo-12", 0, "Roble 18mm", "Aglomerado Enchapado",
                                           "90 00 00 00 AE 0E")}));
}

TEST_F(RemainderStore, CodeIsCutTo15AndAMissingStoreIsCreatedByAdding) {
  // The code has 19 digits, of which 15 fit. 4999 is the largest size an entry may have, and a
  // date of 0.0 is stored as six zero bytes.
  const Remainder r = makeRemainder("1234567890123456789", "100", "4999", makeCatalogSheet("M", "T", "1", "1"), 0.0);
  EXPECT_EQ(addRemainder(session, r), 0u);
  EXPECT_EQ(test::readBytes(file("residuo.db")), remainderRecord(100, 4999, "123456789012345", 0, "T", "M"));
}

TEST_F(RemainderStore, EraseMarksOnlyTheFirstAvailableMatchInPlace) {
  const auto used = remainderRecord(1200, 800, "R", 1, "18", "Melamina");
  const auto twin = remainderRecord(1200, 800, "R", 0, "18", "Melamina", "81 00 00 00 00 00", 0x11);
  const auto other = remainderRecord(1200, 800, "R", 0, "18", "MDF");
  // Record 0 equals the twin in code, size, type and material but is used, and record 1 differs in
  // material, so the first match is record 2. The identical record 3 shows that one call erases
  // one remainder.
  test::writeBytes(file("residuo.db"), concat({used, other, twin, twin}));
  EXPECT_EQ(listed(), (std::vector<std::size_t>{1, 2, 3}));

  EXPECT_TRUE(eraseRemainder(session, decoded(twin)));
  auto marked = twin;
  marked[20] = 1;  // only the used byte of the first available twin changes
  // The date of the marked twin stays as it was; erasing, unlike taking, does not stamp a new one.
  EXPECT_EQ(test::readBytes(file("residuo.db")), concat({used, other, marked, twin}));
  EXPECT_EQ(listed(), (std::vector<std::size_t>{1, 3}));
}

TEST_F(RemainderStore, EraseWithoutAMatchChangesNothing) {
  // The shown variants each miss this record in a different way: the code is compared
  // case-sensitively, one millimetre is enough to differ, and "Melamina 18" as material with an
  // empty type does not match "Melamina" with type "18". An empty remainder matches nothing.
  const auto a = remainderRecord(1200, 800, "R", 0, "18", "Melamina");
  test::writeBytes(file("residuo.db"), a);
  // Each field must match: code, size, type and material.
  for (const auto& shown :
       {remainderRecord(1200, 800, "r", 0, "18", "Melamina"), remainderRecord(1201, 800, "R", 0, "18", "Melamina"),
        remainderRecord(1200, 801, "R", 0, "18", "Melamina"), remainderRecord(1200, 800, "R", 0, "", "Melamina 18"),
        remainderRecord(0, 0, "", 0, "", "")}) {
    EXPECT_FALSE(eraseRemainder(session, decoded(shown)));
    EXPECT_EQ(test::readBytes(file("residuo.db")), a);
  }
  std::filesystem::remove(file("residuo.db"));
  EXPECT_FALSE(eraseRemainder(session, decoded(a)));  // a missing store is created empty
  EXPECT_EQ(std::filesystem::file_size(file("residuo.db")), 0u);
}

TEST_F(RemainderStore, TakingForARunFollowsFileOrderAndMatchesExactly) {
  const auto otherMaterial = remainderRecord(3000, 2000, "A", 0, "18", "MDF");
  const auto alreadyUsed = remainderRecord(2500, 1500, "B", 1, "18", "Melamina");
  const auto first = remainderRecord(1200, 800, "C", 0, "18", "Melamina", "00 00 00 00 00 00", 0x33);
  const auto second = remainderRecord(2000, 1000, "D", 0, "18", "Melamina");
  const auto caseDiffers = remainderRecord(2000, 1000, "E", 0, "18", "melamina");
  // Records 0, 1 and 3 must be passed over for material, used byte and letter case; records 2 and
  // 4 fit.
  test::writeBytes(file("residuo.db"), concat({otherMaterial, alreadyUsed, first, caseDiffers, second}));
  ShortString<30> material;
  material.set("Melamina");
  ShortString<20> type;
  type.set("18");

  const auto a = takeRemainder(session, material, type, 36526.0);
  ASSERT_TRUE(a);
  // File order decides, not size: the 1200 by 800 piece goes first although a 2000 by 1000 one
  // follows.
  EXPECT_EQ(a->record, 2u);
  EXPECT_EQ(a->remainder.length, 1200);
  EXPECT_EQ(a->remainder.width, 800);
  const auto b = takeRemainder(session, material, type, 36526.0);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->record, 4u);
  // Both fitting records were marked by the two calls before, so a third finds none.
  EXPECT_FALSE(takeRemainder(session, material, type, 36526.0));

  // Taking changes the used byte at offset 20 and the six date bytes at 21 to 26, nothing else;
  // the date is the day 36526 passed in.
  auto firstTaken = first, secondTaken = second;
  for (auto* r : {&firstTaken, &secondTaken}) {
    (*r)[20] = 1;
    const auto date = test::hex("90 00 00 00 AE 0E");
    std::copy(date.begin(), date.end(), r->begin() + 21);
  }
  EXPECT_EQ(test::readBytes(file("residuo.db")),
            concat({otherMaterial, alreadyUsed, firstTaken, caseDiffers, secondTaken}));

  // Giving one back makes it available at its old place; nothing else changes.
  giveBackRemainder(session, 2);
  auto givenBack = firstTaken;
  // Only the used byte is reset; the date written by taking remains in the record.
  givenBack[20] = 0;
  EXPECT_EQ(test::readBytes(file("residuo.db")),
            concat({otherMaterial, alreadyUsed, givenBack, caseDiffers, secondTaken}));
  EXPECT_EQ(listed(), (std::vector<std::size_t>{0, 2, 3}));
  // Five records have positions 0 to 4, so 5 is the first one past the end. It must be refused
  // without the file growing beyond 5 * 69 = 345 bytes.
  EXPECT_THROW(giveBackRemainder(session, 5), IoError);
  EXPECT_EQ(std::filesystem::file_size(file("residuo.db")), 5u * 69u);
}

TEST_F(RemainderStore, AJobMaterialLongerThanTwentyCharactersIsNeverTaken) {
  // The stored material is exactly what the 26-character job material becomes when cut to 20, yet
  // the two count as different: the job's text is compared whole, not shortened first.
  test::writeBytes(file("residuo.db"), remainderRecord(1200, 800, "C", 0, "18", "Aglomerado Enchapado"));
  ShortString<30> material;
  material.set("Aglomerado Enchapado Roble");
  ShortString<20> type;
  type.set("18");
  EXPECT_FALSE(takeRemainder(session, material, type, 0.0));
  std::filesystem::remove(file("residuo.db"));
  EXPECT_FALSE(takeRemainder(session, material, type, 0.0));
  // Taking from a missing store finds nothing but leaves a store behind, as listing and erasing
  // do.
  EXPECT_TRUE(std::filesystem::exists(file("residuo.db")));
}

TEST(RemainderEntry, SaveNeedsCodeSheetAndSizesFrom100To4999) {
  struct Case {
    const char *code, *sheet, *length, *width;
    bool valid;
  };
  // Both limits are inclusive, as the first row shows with 100 and 4999 and the last two with 99
  // and 5000. "0 mm", the text of an untouched size field, counts as a missing size.
  const Case cases[] = {
      {"R1", "Melamina 18", "100", "4999", true},
      {"R1", "Melamina 18", "0 mm", "0 mm", false},
      {"R1", "Melamina 18", "1200", "0 mm", false},
      {"", "Melamina 18", "1200", "800", false},
      {"R1", "", "1200", "800", false},
      {"R1", "Melamina 18", "99", "800", false},
      {"R1", "Melamina 18", "5000", "800", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(validRemainderEntry(c.code, c.sheet, c.length, c.width), c.valid)
        << c.code << "|" << c.sheet << "|" << c.length << "|" << c.width;
  EXPECT_EQ(chosenSheetText(makeCatalogSheet("Melamina", "18", "0", "0")), "Melamina 18");
  // With no sheet chosen the text is fully empty, without a lone separator, which the entry check
  // relies on to see that the sheet is missing.
  EXPECT_EQ(chosenSheetText(CatalogSheet{}), "");
}

TEST(RemainderEntry, SaysOnlyWhatIsLacking) {
  struct Case {
    const char *code, *sheet, *length, *width, *lacks;
  };
  // The sentence depends on the combination of what is missing: when both sizes are wrong they
  // share one phrase and one range, and the material, if missing, comes last with its own verb
  // "choose".
  const Case cases[] = {
      {"R1", "Melamina 18", "100", "4999", ""},
      // A new entry: an empty code, sizes "0 mm", no sheet.
      {"", "", "0 mm", "0 mm", "Enter the code, the length and width (100 to 4999 mm), and choose the material first"},
      {"", "Melamina 18", "1200", "800", "Enter the code first"},
      {"R1", "", "1200", "800", "Choose the material first"},
      {"R1", "Melamina 18", "1200", "0 mm", "Enter the width (100 to 4999 mm) first"},
      {"R1", "Melamina 18", "5000", "800", "Enter the length (100 to 4999 mm) first"},
      {"", "Melamina 18", "99", "99", "Enter the code and the length and width (100 to 4999 mm) first"},
      {"R1", "", "0 mm", "800", "Enter the length (100 to 4999 mm) and choose the material first"},
  };
  for (const auto& c : cases) {
    const std::string lacks = remainderEntryLacks(c.code, c.sheet, c.length, c.width);
    EXPECT_EQ(lacks, c.lacks) << c.code << "|" << c.sheet << "|" << c.length << "|" << c.width;
    // Ties the two functions together: the text is empty exactly when the entry is valid, so
    // neither can change its rules alone.
    EXPECT_EQ(lacks.empty(), validRemainderEntry(c.code, c.sheet, c.length, c.width)) << lacks;
  }
}

TEST(RemainderEntry, CurrentDateTimeIsADaySerialOfToday) {
  const double now = currentDateTime();
  // The bounds also catch a wrong epoch or unit: days counted from 1970 would stay near 20000, and
  // seconds would be far above the upper limit.
  EXPECT_GT(now, 45658.0);  // after 1 January 2025
  EXPECT_LT(now, 73051.0);  // before 1 January 2100
}

}  // namespace
}  // namespace qv
