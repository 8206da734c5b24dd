#pragma once

// The material catalogue material.db as the catalogue dialog sees and edits it: material rows (one per
// distinct material and sheet size) with their types, adding records, erasing a material, and the rules
// for what may be typed into the entry fields of the catalogue and remainder dialogs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/shortstring.h"
#include "core/catalog/sheetfile.h"
#include "core/model/sheetname.h"

namespace qv {

struct Session;

// One row of the material list: a distinct combination of material, length and width, in the order of
// its first record, with the types of every record of that combination in file order (duplicates kept).
struct MaterialRow {
  ShortString<30> material;
  uint16_t length = 0;
  uint16_t width = 0;
  std::vector<ShortString<20>> types;
};

// Groups catalogue records into material rows (materials compared exactly, case included).
std::vector<MaterialRow> groupCatalog(const std::vector<CatalogSheet>& records);

// Scratch file through which an erase rewrites the catalogue.
inline constexpr const char* kCatalogScratchFile = "temp.$$$";

// Where the catalogue lives for this session ("material.db" in the working folder, any case).
std::string catalogPath(const Session& session);
// Every record of the catalogue; a missing catalogue is created empty first.
std::vector<CatalogSheet> readCatalog(const Session& session);
// Appends one record at the end of the catalogue (created when missing).
void addToCatalog(const Session& session, const CatalogSheet& record);
// Removes every record of this material, whatever its size and type; the others keep their order.
// The remaining records are written to "temp.$$$" next to the catalogue, which then replaces it by a
// rename: when anything fails the catalogue stays as it was and the error is raised.
void eraseMaterial(const Session& session, const ShortString<30>& material);

// The number in a size field: the decimal number formed by the leading digits after any leading
// blanks; 0 when the text does not begin with a digit. Very long numbers stop growing at 4294967295.
uint32_t LeadingNumber(std::string_view text);

// Sheet lengths and widths typed by the user must lie in 100..4999 mm.
inline constexpr uint32_t kMinSheetSize = 100;
inline constexpr uint32_t kMaxSheetSize = 4999;
inline bool validSheetSize(uint32_t mm) { return mm >= kMinSheetSize && mm <= kMaxSheetSize; }

// Key rules of the entry fields. `c` is the character a key press would insert (8 = Backspace).
// Names, types and codes take Backspace and the characters from space up to 'z'.
inline bool acceptNameKey(char32_t c) { return c == 8 || (c >= 32 && c <= 122); }
// Sizes take Backspace and the digits only.
inline bool acceptDigitKey(char32_t c) { return c == 8 || (c >= '0' && c <= '9'); }

// The new-material entry: may be saved when material and type are filled and both sizes are valid.
bool validMaterialEntry(std::string_view material, std::string_view type, std::string_view lengthText,
                        std::string_view widthText);

// What an entry of the catalogue or remainder dialogs still lacks, as its greyed-out save button says
// it: the fields to fill and, when given, what to choose, in one sentence ("Enter the code, the length
// and width (100 to 4999 mm), and choose the material first"); empty when nothing is lacking. The
// fields and what to choose are given in `language` already (catalogueFieldName, sizesLacking).
std::string entryLacks(const std::vector<std::string>& toEnter, std::string_view toChoose = {},
                       const Language& language = programWords());
// The fields an entry may lack, as entryLacks names them: "the material", "the type", "the code".
enum class CatalogueField { Material, Type, Code };
std::string catalogueFieldName(CatalogueField field, const Language& language = programWords());
// The sizes an entry lacks, as one of entryLacks's fields: "the length and width (100 to 4999 mm)",
// or only the length or the width; empty when both are valid sizes.
std::string sizesLacking(std::string_view lengthText, std::string_view widthText,
                         const Language& language = programWords());
// What the new-material entry lacks; empty exactly when validMaterialEntry.
std::string materialEntryLacks(std::string_view material, std::string_view type, std::string_view lengthText,
                               std::string_view widthText, const Language& language = programWords());
// The record made of the entry's texts (UTF-8): material cut to 30 characters, type to 20, the sizes by
// LeadingNumber.
CatalogSheet makeCatalogSheet(std::string_view material, std::string_view type, std::string_view lengthText,
                              std::string_view widthText);

// A catalogue sheet's name with its size (core/model/sheetname.h).
std::string sheetText(const CatalogSheet& sheet);

}  // namespace qv
