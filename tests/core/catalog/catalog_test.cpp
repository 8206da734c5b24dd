/*
 * Checks the sheet catalogue from three sides: records grouped into rows, the material.db file
 * that holds them, and the rules and texts of the form where a sheet is typed in. The file cases
 * share a fixture that points a Session at a temporary folder; they write raw record bytes, call
 * one catalogue function and compare the whole file byte for byte. The other cases need no session
 * and run mostly over tables of input and expected result. The expected sheets go through
 * makeCatalogSheet, the same call the file cases use to make the sheets they add.
 */
#include "core/catalog/catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/base/errors.h"
#include "core/model/session.h"
#include "test_support.h"

namespace qv {
namespace {

using test::catalogRecord;
using test::concat;

// GoogleTest builds a new fixture for each test, so a material.db left by one cannot reach
// another. The messenger is declared before the session because members are constructed in that
// order and the session is built from it. Until SetUp has set workDir the session does not point
// at the temporary folder.
class CatalogFiles : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::RecordingMessenger messenger;
  Session session{messenger};
  void SetUp() override { session.workDir = dir.path().string(); }
  std::string file(const std::string& name) const { return dir.file(name); }
};

// A row in plain strings, so that one comparison covers material, size and types. The order of the
// types counts: {"T1", "T2"} does not equal {"T2", "T1"}.
struct RowView {
  std::string material;
  uint16_t length, width;
  std::vector<std::string> types;
  friend bool operator==(const RowView&, const RowView&) = default;
};
std::vector<RowView> view(const std::vector<MaterialRow>& rows) {
  std::vector<RowView> out;
  for (const auto& r : rows) {
    RowView v{r.material.str(), r.length, r.width, {}};
    for (const auto& t : r.types) v.types.push_back(t.str());
    out.push_back(v);
  }
  return out;
}
// makeCatalogSheet takes the sizes as text, as they are typed, so the numbers are turned into
// strings first.
CatalogSheet rec(const char* m, const char* t, uint16_t l, uint16_t a) {
  return makeCatalogSheet(m, t, std::to_string(l), std::to_string(a));
}

// Rows come in the order in which their material and size first appear. The third record joins the
// first row although A in 2440 x 1830 stands between them, and B comes last because nothing before
// it matches.
TEST(GroupCatalog, OneRowPerMaterialAndSizeWithTheTypesInFileOrder) {
  // Same material in two sizes; types gathered per size, even when records of the sizes interleave.
  const auto rows = groupCatalog({rec("A", "T1", 3302, 2134), rec("A", "T1", 2440, 1830), rec("A", "T2", 3302, 2134),
                                  rec("B", "X", 3302, 2134), rec("A", "T3", 2440, 1830)});
  EXPECT_EQ(view(rows),
            (std::vector<RowView>{
                {"A", 3302, 2134, {"T1", "T2"}}, {"A", 2440, 1830, {"T1", "T3"}}, {"B", 3302, 2134, {"X"}}}));
}

TEST(GroupCatalog, DuplicatesStayAndMaterialsAreComparedExactly) {
  // Four records give three rows: the repeated "18" is listed twice in its row, while a small m or
  // a trailing blank makes another material.
  const auto rows = groupCatalog({rec("Melamina", "18", 2440, 1830), rec("Melamina", "18", 2440, 1830),
                                  rec("melamina", "18", 2440, 1830), rec("Melamina ", "18", 2440, 1830)});
  EXPECT_EQ(view(rows), (std::vector<RowView>{{"Melamina", 2440, 1830, {"18", "18"}},
                                              {"melamina", 2440, 1830, {"18"}},
                                              {"Melamina ", 2440, 1830, {"18"}}}));
  EXPECT_TRUE(groupCatalog({}).empty());
}

TEST_F(CatalogFiles, MissingCatalogueIsCreatedEmptyAndExistingOneIsFoundInAnyCase) {
  // Reading has a side effect: when there is no catalogue, an empty file is created and an empty
  // list returned.
  EXPECT_TRUE(readCatalog(session).empty());
  EXPECT_EQ(std::filesystem::file_size(file("material.db")), 0u);

  // The file just created has to go, or the folder could hold two names that differ only in case
  // and the lookup would have a choice.
  std::filesystem::remove(file("material.db"));
  // Bytes behind the texts mean nothing and are ignored.
  test::writeBytes(file("Material.DB"),
                   concat({catalogRecord("A", "T1", 3302, 2134, 0xEE), catalogRecord("B", "", 100, 4999)}));
  const auto records = readCatalog(session);
  ASSERT_EQ(records.size(), 2u);
  // The stored record is padded with 0xEE and still equals one built from texts, so the padding
  // plays no part in the comparison.
  EXPECT_EQ(records[0], rec("A", "T1", 3302, 2134));
  EXPECT_EQ(records[1].material.str(), "B");
  EXPECT_TRUE(records[1].type.empty());
  EXPECT_FALSE(std::filesystem::exists(file("material.db")));  // no second catalogue was created
}

TEST_F(CatalogFiles, AddedRecordsGoToTheEndWithTextsCut) {
  // The 0x55 padding shows whether the old record is left alone: decoding it and writing it again
  // could change those bytes.
  const auto first = catalogRecord("A", "T1", 3302, 2134, 0x55);
  test::writeBytes(file("material.db"), first);
  // The type has 25 characters and the record keeps the first 20, so "12345" at the end is lost
  // without an error.
  addToCatalog(session, makeCatalogSheet("Aglomerado", "1234567890123456789012345", "2440", "1830"));
  EXPECT_EQ(test::readBytes(file("material.db")),
            concat({first, catalogRecord("Aglomerado", "12345678901234567890", 2440, 1830)}));
}

TEST_F(CatalogFiles, AddingToAMissingCatalogueCreatesIt) {
  // The new file holds exactly one record, with no header before it.
  addToCatalog(session, makeCatalogSheet("MDF", "3mm", "2440", "1220"));
  EXPECT_EQ(test::readBytes(file("material.db")), catalogRecord("MDF", "3mm", 2440, 1220));
}

TEST_F(CatalogFiles, EraseRemovesTheMaterialInEverySizeAndKeepsTheRestAsTheyWere) {
  // The records differ from A in one respect each: a2 has another size and must go too, while
  // lowerA differs only in case and must stay. The padding of b1 and c1 must come through
  // unchanged.
  const auto a1 = catalogRecord("A", "T1", 3302, 2134), b1 = catalogRecord("B", "T1", 3302, 2134, 0x77),
             a2 = catalogRecord("A", "T2", 2440, 1830), lowerA = catalogRecord("a", "T1", 3302, 2134),
             c1 = catalogRecord("C", "X", 1000, 500, 0x11);
  test::writeBytes(file("material.db"), concat({a1, b1, a2, lowerA, c1}));
  ShortString<30> a;
  a.set("A");
  eraseMaterial(session, a);
  EXPECT_EQ(test::readBytes(file("material.db")), concat({b1, lowerA, c1}));
  // The scratch file is gone once the erase has succeeded.
  EXPECT_FALSE(std::filesystem::exists(file("temp.$$$")));

  ShortString<30> none;
  none.set("Z");
  // Erasing a material that is not there is no error and leaves the same bytes.
  eraseMaterial(session, none);
  EXPECT_EQ(test::readBytes(file("material.db")), concat({b1, lowerA, c1}));
}

TEST_F(CatalogFiles, AFailedEraseLeavesTheCatalogueWhole) {
  const auto bytes = concat({catalogRecord("A", "T1", 3302, 2134), catalogRecord("B", "T1", 3302, 2134)});
  test::writeBytes(file("material.db"), bytes);
  ShortString<30> a;
  a.set("A");

  // The scratch name is taken by a folder: the new catalogue cannot be put in place.
  std::filesystem::create_directory(file("temp.$$$"));
  // The failure must come before the old catalogue is touched. The folder stays as well: the
  // clean-up may not remove something the erase did not create.
  EXPECT_THROW(eraseMaterial(session, a), IoError);
  EXPECT_EQ(test::readBytes(file("material.db")), bytes);
  EXPECT_TRUE(std::filesystem::is_directory(file("temp.$$$")));

  // A stale scratch file from an earlier failure is simply replaced.
  std::filesystem::remove(file("temp.$$$"));
  // If the erase appended to the scratch file, these three bytes would end up in front of the
  // records.
  test::writeBytes(file("temp.$$$"), {1, 2, 3});
  eraseMaterial(session, a);
  EXPECT_EQ(test::readBytes(file("material.db")), catalogRecord("B", "T1", 3302, 2134));
  EXPECT_FALSE(std::filesystem::exists(file("temp.$$$")));
}

TEST(LeadingNumber, ReadsTheLeadingDigitsAfterBlanks) {
  // Blanks and tabs are skipped, then digits are read up to the first other character, so "12 34"
  // gives 12. A sign is not a digit and gives 0, the same result as for a text without a number.
  // Values too large for 32 bits stop at 4294967295 and do not wrap round.
  const std::pair<const char*, uint32_t> cases[] = {
      {"3302", 3302},
      {"  42x", 42},
      {"0 mm", 0},
      {"mm", 0},
      {"", 0},
      {"   ", 0},
      {"-5", 0},
      {"+5", 0},
      {"12 34", 12},
      {"\t7", 7},
      {"007", 7},
      {"4999", 4999},
      {"99999999999", 4294967295u},
      {"x12", 0},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(LeadingNumber(text), want) << '"' << text << '"';
}

TEST(MaterialEntry, SaveNeedsBothTextsAndSizesFrom100To4999) {
  struct Case {
    const char *material, *type, *length, *width;
    bool valid;
  };
  // Both limits are inclusive: 100 and 4999 pass, 99 and 5000 fail. " 3302" passes because leading
  // blanks are skipped, and "0 mm" reads as 0 and is too small.
  const Case cases[] = {
      {"A", "T", "100", "4999", true}, {"A", "T", "99", "2134", false},   {"A", "T", "3302", "5000", false},
      {"A", "T", "4999", "100", true}, {"", "T", "3302", "2134", false},  {"A", "", "3302", "2134", false},
      {"A", "T", "", "2134", false},   {"A", "T", " 3302", "2134", true}, {"A", "T", "0 mm", "2134", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(validMaterialEntry(c.material, c.type, c.length, c.width), c.valid)
        << c.material << "|" << c.type << "|" << c.length << "|" << c.width;
}

TEST(MaterialEntry, SaysOnlyWhatIsLacking) {
  struct Case {
    const char *material, *type, *length, *width, *lacks;
  };
  // Fields are named in the order material, type, length, width. When both sizes are lacking they
  // share one phrase, so the range is written once; a size out of range counts as lacking, just
  // like an empty one.
  const Case cases[] = {
      {"A", "T", "100", "4999", ""},
      {"", "", "0 mm", "", "Enter the material, the type, and the length and width (100 to 4999 mm) first"},
      {"A", "", "3302", "2134", "Enter the type first"},
      {"", "T", "3302", "2134", "Enter the material first"},
      {"", "", "3302", "2134", "Enter the material and the type first"},
      {"A", "T", "99", "2134", "Enter the length (100 to 4999 mm) first"},
      {"A", "T", "3302", "5000", "Enter the width (100 to 4999 mm) first"},
      {"A", "", "", "2134", "Enter the type and the length (100 to 4999 mm) first"},
  };
  for (const auto& c : cases) {
    const std::string lacks = materialEntryLacks(c.material, c.type, c.length, c.width);
    EXPECT_EQ(lacks, c.lacks) << c.material << "|" << c.type << "|" << c.length << "|" << c.width;
    // Ties the message to the check: it is empty exactly when the entry is valid. A rule changed
    // in one function and not in the other fails here.
    EXPECT_EQ(lacks.empty(), validMaterialEntry(c.material, c.type, c.length, c.width)) << lacks;
  }
}

TEST(EntryLacks, OneSentenceOfWhatToEnterAndWhatToChoose) {
  EXPECT_EQ(entryLacks({}), "");
  EXPECT_EQ(entryLacks({}, "the material"), "Choose the material first");
  EXPECT_EQ(entryLacks({"the code"}, "the material"), "Enter the code and choose the material first");
  // Before a "choose" part the typed fields are joined by commas alone, because the "and" belongs
  // to the frame. Without that part, as in the next case, the "and" stands before the last field.
  EXPECT_EQ(entryLacks({"A", "B"}, "C"), "Enter A, B, and choose C first");
  EXPECT_EQ(entryLacks({"A", "B", "C", "D"}), "Enter A, B, C, and D first");
}

// The sentence in another language: its frame, the joints of its list and the fields are the
// language's own (Spanish has no comma before "y").
TEST(EntryLacks, TheSentenceAndItsFieldsInTheLanguage) {
  class SpanishWords : public Language {
   public:
    // A text of another context, or one not in the map, comes back unchanged.
    std::string translate(const char* context, const char* source) const override {
      // The keys are the source texts with their placeholders still in them; the values go in
      // after translation, so each translation needs the same placeholders in the same order.
      const std::map<std::string, std::string> words{{"Enter %s first", "Escriba primero %s"},
                                                     {"Enter %s, and choose %s first", "Escriba %s y elija %s"},
                                                     {"Choose %s first", "Elija primero %s"},
                                                     {"%s, and %s", "%s y %s"},
                                                     {"%s and %s", "%s y %s"},
                                                     {"the material", "el material"},
                                                     {"the type", "el tipo"},
                                                     {"the length (%d to %d mm)", "el largo (de %d a %d mm)"}};
      const auto it = words.find(source);
      return std::string(context) == "Catalog" && it != words.end() ? it->second : source;
    }
  } es;
  // A length of 99 is below the minimum and 2134 is a good width, so three fields are lacking. The
  // joint for longer lists puts "y" before the last one, and the limits fill the two %d.
  EXPECT_EQ(materialEntryLacks("", "", "99", "2134", es),
            "Escriba primero el material, el tipo y el largo (de 100 a 4999 mm)");
  EXPECT_EQ(materialEntryLacks("", "T", "3302", "2134", es), "Escriba primero el material");
  EXPECT_EQ(entryLacks({"A", "B"}, "C", es), "Escriba A, B y elija C");
  // The name arrives here already translated, since catalogueFieldName is given the language too.
  EXPECT_EQ(entryLacks({}, catalogueFieldName(CatalogueField::Material, es), es), "Elija primero el material");
  EXPECT_EQ(catalogueFieldName(CatalogueField::Code), "the code");
}

TEST(KeyRules, NamesTakeSpaceToLowercaseZAndSizesTakeDigits) {
  // The range runs from the blank (32) to z (122), with backspace let through so that typing can
  // be corrected. The next character, "{" (123), is the first one refused.
  for (char32_t c : {U'\b', U' ', U'A', U'z', U'0', U'-', U'_', U'`'}) EXPECT_TRUE(acceptNameKey(c)) << int(c);
  for (char32_t c : {U'{', U'|', U'}', U'~', char32_t(127), char32_t(31), U'\t', U'\r', U'é', U'ñ', U'€'})
    EXPECT_FALSE(acceptNameKey(c)) << int(c);
  for (char32_t c : {U'\b', U'0', U'5', U'9'}) EXPECT_TRUE(acceptDigitKey(c)) << int(c);
  // The characters "/" and ":" stand directly before 0 and after 9, so a range one too wide would
  // show.
  for (char32_t c : {U' ', U'-', U'a', U'/', U':', U'.'}) EXPECT_FALSE(acceptDigitKey(c)) << int(c);
}

TEST(SheetText, MaterialTypeAndSize) {
  EXPECT_EQ(sheetText(rec("Melamina", "Blanco 18", 3302, 2134)), "Melamina Blanco 18 3302mm x 2134mm");
  // An empty sheet still has two blanks in front: the one between material and type, and the one
  // before the size.
  EXPECT_EQ(sheetText(CatalogSheet{}), "  0mm x 0mm");
}

TEST(SheetText, TheNameIsTheMaterialABlankAndTheTypeWhateverTheyHold) {
  struct Case {
    const char *material, *type, *name;
  };
  // Nothing is trimmed: two blanks after Roble, the joining one and the one before 18 make four.
  const Case cases[] = {{"Melamina", "Blanco 18", "Melamina Blanco 18"},
                        {"Melamina", "", "Melamina "},
                        {"", "18", " 18"},
                        {"", "", " "},
                        {"Roble  ", " 18", "Roble    18"},
                        {"Aglomerado Enchapado", "Raíz", "Aglomerado Enchapado Raíz"}};
  for (const auto& c : cases) {
    EXPECT_EQ(sheetName(c.material, c.type), c.name) << c.material << "|" << c.type;
    EXPECT_EQ(sheetText(c.material, c.type, 2440, 1830), std::string(c.name) + " 2440mm x 1830mm");
  }
}

}  // namespace
}  // namespace qv
