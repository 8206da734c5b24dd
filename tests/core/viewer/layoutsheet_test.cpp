// The board a layout is cut from, named from its records, the job and the stores of the working
// folder: a remainder by its code and size, a standard or half sheet by its size, the job's own sheet
// not at all; a missing store or a record beyond its end is said, never an error.

#include "core/viewer/layoutsheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/model/session.h"
#include "test_support.h"

namespace qv::test {
namespace {

// One remainder record (69 bytes) laid out by hand: length, width, the code as a length byte and 15
// characters, used, the date, the type and the material (21 bytes each).
std::vector<uint8_t> remainderRecord(uint16_t length, uint16_t width, const std::string& code, uint8_t codeLength) {
  std::vector<uint8_t> b(69, 0);
  b[0] = static_cast<uint8_t>(length & 0xFF);
  b[1] = static_cast<uint8_t>(length >> 8);
  b[2] = static_cast<uint8_t>(width & 0xFF);
  b[3] = static_cast<uint8_t>(width >> 8);
  b[4] = codeLength;
  std::copy(code.begin(), code.end(), b.begin() + 5);
  b[20] = 1;  // used: the run took it
  b[27] = 4;
  std::copy_n("18mm", 4, b.begin() + 28);
  b[48] = 3;
  std::copy_n("MDF", 3, b.begin() + 49);
  return b;
}
std::vector<uint8_t> remainderRecord(uint16_t length, uint16_t width, const std::string& code) {
  return remainderRecord(length, width, code, static_cast<uint8_t>(code.size()));
}

class LayoutSheetTest : public ::testing::Test {
 protected:
  TempDir dir;
  RecordingMessenger messenger;
  Session session{messenger};

  void SetUp() override {
    session.workDir = dir.path().string();
    session.job = Job::empty();  // a sheet of 3302 x 2438
    session.job.material.set("MDF");
    session.job.sheetType.set("18mm");
  }

  // residuo.db, spelt as some installations have it: record 0 without a code (blanks only), record 1
  // "R-17" 1200 x 800, record 2 a code with a carriage return and a Windows-1252 letter, then part of
  // a record.
  void writeRemainders() {
    const std::vector<uint8_t> second =
        hex("B0 04 20 03 04 52 2D 31 37 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00"
            "04 31 38 6D 6D 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 4D 44 46 00 00 00 00 00 00 00 00 00 00"
            "00 00 00 00 00 00 00");
    ASSERT_EQ(second, remainderRecord(1200, 800, "R-17"));
    writeBytes(dir.file("Residuo.db"),
               concat({remainderRecord(900, 500, "   "), second, remainderRecord(700, 400, " A\rB\xD1 "),
                       std::vector<uint8_t>(30, 0x41)}));
  }
  // MoreUsed.db: the filler, four full sheets (slot 3 without a size) and the halves of slots 1 and
  // 2 only (slots 7 and 8 are zero bytes).
  void writeStandardSheets() {
    const std::vector<uint8_t> none(56, 0);
    writeBytes(
        dir.file("moreused.DB"),
        concat({none, catalogRecord("MDF", "18mm", 2440, 1220), catalogRecord("MDF", "18mm", 2750, 1830),
                catalogRecord("MDF", "18mm", 0, 0), catalogRecord("MDF", "18mm", 2800, 2070),
                catalogRecord("MDF", "18mm", 1220, 1220), catalogRecord("MDF", "18mm", 1830, 1375), none, none}));
  }
  std::string text(uint16_t length, uint16_t width, int32_t remainder = -1) {
    return layoutSheetText(layoutSheet(session, length, width, remainder));
  }
};

TEST_F(LayoutSheetTest, EachBoardInWords) {
  writeRemainders();
  writeStandardSheets();
  struct Case {
    const char* name;
    uint16_t length, width;
    int32_t remainder;
    LayoutSheetKind kind;
    const char* text;
  };
  const Case cases[] = {
      {"the job's sheet", 3302, 2438, -1, LayoutSheetKind::JobSheet, ""},
      {"the job's sheet turned", 2438, 3302, -1, LayoutSheetKind::JobSheet, ""},
      {"standard sheet 1", 2440, 1220, -1, LayoutSheetKind::StandardSheet, "Standard sheet 2440 x 1220"},
      {"standard sheet 2 turned", 1830, 2750, -1, LayoutSheetKind::StandardSheet, "Standard sheet 1830 x 2750"},
      {"the stored half of slot 1", 1220, 1220, -1, LayoutSheetKind::HalfSheet, "Half sheet 1220 x 1220"},
      {"the half of slot 4, not stored", 2070, 1400, -1, LayoutSheetKind::HalfSheet, "Half sheet 2070 x 1400"},
      {"the half of the job's sheet", 2438, 1651, -1, LayoutSheetKind::HalfSheet, "Half sheet 2438 x 1651"},
      {"a size the stock does not know", 1000, 600, -1, LayoutSheetKind::OtherSheet, ""},
      {"no size: slot 3 is not matched", 0, 0, -1, LayoutSheetKind::OtherSheet, ""},
      {"a remainder", 1200, 800, 1, LayoutSheetKind::Remainder, "Remainder R-17, 1200 x 800 (record 2)"},
      {"a remainder the layout turned", 800, 1200, 1, LayoutSheetKind::Remainder,
       "Remainder R-17, 800 x 1200 (record 2)"},
      {"a remainder of the job's sheet size", 3302, 2438, 1, LayoutSheetKind::Remainder,
       "Remainder R-17, 3302 x 2438 (record 2, stored as 1200 x 800)"},
      {"a remainder without a code", 900, 500, 0, LayoutSheetKind::Remainder, "Remainder 900 x 500 (record 1)"},
      {"a code with a control character", 700, 400, 2, LayoutSheetKind::Remainder,
       "Remainder A?B\xC3\x91, 700 x 400 (record 3)"},
      {"the record cut short", 1200, 800, 3, LayoutSheetKind::Remainder,
       "Remainder record 4, 1200 x 800 (not in the store)"},
      {"a record far beyond the end", 1200, 800, 2147483647, LayoutSheetKind::Remainder,
       "Remainder record 2147483648, 1200 x 800 (not in the store)"},
      {"a damaged negative record: none", 2440, 1220, -7, LayoutSheetKind::StandardSheet, "Standard sheet 2440 x 1220"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LayoutSheet sheet = layoutSheet(session, c.length, c.width, c.remainder);
    EXPECT_EQ(sheet.kind, c.kind);
    EXPECT_EQ(sheet.length, c.length);
    EXPECT_EQ(sheet.width, c.width);
    EXPECT_EQ(layoutSheetText(sheet), c.text);
  }
  const LayoutSheet found = layoutSheet(session, 1200, 800, 1);
  EXPECT_EQ(found.lookup, RemainderLookup::Found);
  EXPECT_EQ(found.record, 1);
  EXPECT_EQ(found.code, "R-17");
  EXPECT_EQ(found.storedLength, 1200);
  EXPECT_EQ(found.storedWidth, 800);
  EXPECT_EQ(layoutSheet(session, 1200, 800, 3).lookup, RemainderLookup::NotInStore);
}

TEST_F(LayoutSheetTest, WithoutStoresOnlyTheJobsSheetAndItsHalfAreKnown) {
  EXPECT_EQ(text(1200, 800, 5), "Remainder record 6, 1200 x 800 (not in the store)");
  EXPECT_EQ(text(2440, 1220), "");
  EXPECT_EQ(text(2438, 1651), "Half sheet 2438 x 1651");
  EXPECT_EQ(text(3302, 2438), "");
  // Nothing was created by looking.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(LayoutSheetTest, StoresThatAreShortOrDamagedAreNoError) {
  // A MoreUsed.db of three records: the full sheets it holds are known, the rest is not.
  writeBytes(dir.file("MoreUsed.db"), concat({std::vector<uint8_t>(56, 0), catalogRecord("MDF", "18mm", 2440, 1220),
                                              catalogRecord("MDF", "18mm", 2750, 1830)}));
  EXPECT_EQ(text(2750, 1830), "Standard sheet 2750 x 1830");
  EXPECT_EQ(text(1375, 1830), "Half sheet 1375 x 1830");  // the half of slot 2, worked out
  // A code whose length byte says more than its 15 characters: its 15 characters.
  writeBytes(dir.file("residuo.db"), remainderRecord(1200, 800, "ABCDEFGHIJKLMNO", 0xFF));
  EXPECT_EQ(text(1200, 800, 0), "Remainder ABCDEFGHIJKLMNO, 1200 x 800 (record 1)");
  // An empty store.
  writeBytes(dir.file("residuo.db"), {});
  EXPECT_EQ(text(1200, 800, 0), "Remainder record 1, 1200 x 800 (not in the store)");
}

TEST_F(LayoutSheetTest, AStoreThatCannotBeReadIsSaid) {
  if (::geteuid() == 0) GTEST_SKIP() << "a file without permissions can be read by root";
  writeBytes(dir.file("residuo.db"), remainderRecord(1200, 800, "R-17"));
  std::filesystem::permissions(dir.file("residuo.db"), std::filesystem::perms::none);
  EXPECT_EQ(text(1200, 800, 0), "Remainder record 1, 1200 x 800 (the store cannot be read)");
  std::filesystem::permissions(dir.file("residuo.db"), std::filesystem::perms::owner_all);
}

TEST_F(LayoutSheetTest, ALayoutIsNamedByItsFirstRecord) {
  writeRemainders();
  SheetLayout layout;
  layout.layout = 2;
  layout.sheetLength = 1200;
  layout.sheetWidth = 800;
  layout.remainder = 1;
  EXPECT_EQ(layoutSheetText(session, layout), "");  // no records: nothing is drawn, nothing named
  layout.records.resize(2);
  EXPECT_EQ(layoutSheetText(session, layout), "Remainder R-17, 1200 x 800 (record 2)");
  EXPECT_EQ(layoutSheet(session, layout), layoutSheet(session, 1200, 800, 1));
}

}  // namespace
}  // namespace qv::test
