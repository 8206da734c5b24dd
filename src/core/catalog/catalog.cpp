/*
 * Lists, extends and prunes the material catalogue, and checks what the user types for a new
 * entry. Records come from the file as sheets and are grouped into rows for display. Erasing
 * instead works on the raw record bytes and swaps in a rewritten file. Typed sizes pass through
 * one number parser and one range test, both for deciding whether an entry is valid and for
 * wording what it lacks, so the two answers agree. Building a record does not check the entry, so
 * callers validate first.
 */
#include "core/catalog/catalog.h"

#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/model/session.h"

namespace qv {

// Searches the rows linearly for each record, which keeps them in order of first appearance.
// Records (A, 2000, 1000, x), (B, 2000, 1000, y), (A, 2000, 1000, z) give row A with types x and
// z, then row B with y.
std::vector<MaterialRow> groupCatalog(const std::vector<CatalogSheet>& records) {
  std::vector<MaterialRow> rows;
  for (const CatalogSheet& record : records) {
    MaterialRow* row = nullptr;
    for (MaterialRow& r : rows) {
      if (r.material == record.material && r.length == record.length && r.width == record.width) {
        row = &r;
        break;
      }
    }
    if (!row) {
      rows.push_back({record.material, record.length, record.width, {}});
      // Taken after push_back, which may move the rows. The pointer is used only until the next
      // record.
      row = &rows.back();
    }
    row->types.push_back(record.type);
  }
  return rows;
}

std::string catalogPath(const Session& session) { return session.pathAnyCase(kMaterialFile); }

std::vector<CatalogSheet> readCatalog(const Session& session) {
  const std::string file = catalogPath(session);
  if (!fileExists(file)) {
    // Create would empty an existing file, so it is reached only when no regular file was found.
    RecordFile created(file, CatalogSheet::kSize, RecordFile::Mode::Create, *session.language);
    created.close();
    return {};
  }
  return readSheetFile(file, *session.language);
}

void addToCatalog(const Session& session, const CatalogSheet& record) { appendSheet(catalogPath(session), record); }

// Reading a missing catalogue raises an error before anything is written. When no record matches,
// the file is still rewritten with the same records.
void eraseMaterial(const Session& session, const ShortString<30>& material) {
  const std::string file = catalogPath(session);
  std::vector<uint8_t> kept;
  for (const auto& bytes : readAllRecords(file, CatalogSheet::kSize, *session.language)) {
    CatalogSheet sheet;
    sheet.decode(bytes.data());
    // Keeps the bytes as read rather than encoding the sheet again, so surviving records stay
    // identical, including the unused bytes behind their texts.
    if (!(sheet.material == material)) kept.insert(kept.end(), bytes.begin(), bytes.end());
  }
  const std::string scratch = session.path(kCatalogScratchFile);
  writeFileAtomically(scratch, kept);
  try {
    renameFile(scratch, file);
  } catch (...) {
    try {
      removeFile(scratch);
    } catch (const IoError&) {
      // The scratch file is only a left-over now; the catalogue itself is untouched.
    }
    // Rethrows the rename's error; a failure to remove the scratch file was swallowed above so
    // that it cannot replace it.
    throw;
  }
}

// Stops at the first character that is not a digit: " 250 mm" gives 250, "12.5" gives 12, and "-5"
// gives 0.
uint32_t LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    // Capping in each round keeps the next multiplication by ten well within 64 bits, however many
    // digits follow.
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  return static_cast<uint32_t>(value);
}

// Must test the same conditions as materialEntryLacks, whose empty result stands for a valid
// entry.
bool validMaterialEntry(std::string_view material, std::string_view type, std::string_view lengthText,
                        std::string_view widthText) {
  return !material.empty() && !type.empty() && validSheetSize(LeadingNumber(lengthText)) &&
         validSheetSize(LeadingNumber(widthText));
}

std::string entryLacks(const std::vector<std::string>& toEnter, std::string_view toChoose, const Language& language) {
  const std::string choose(toChoose);
  if (toEnter.empty())
    return choose.empty() ? std::string()
                          : format(language.translate("Catalog", "Choose %s first").c_str(), choose.c_str());
  // The fields as a list: "A", "A and B", "A, B, and C"; before what to choose, "A, B" (the sentence
  // then goes on with "and choose").
  std::string list = toEnter.front();
  const std::size_t n = toEnter.size();
  // Joins from left to right, so only the last field may get "and". With three fields the list
  // grows from "A" to "A, B" to "A, B, and C". When there is something to choose, commas are used
  // throughout.
  for (std::size_t i = 1; i < n; ++i) {
    if (i + 1 < n || !choose.empty())
      list = format(language.translate("Catalog", "%s, %s").c_str(), list.c_str(), toEnter[i].c_str());
    else if (n > 2)
      list = format(language.translate("Catalog", "%s, and %s").c_str(), list.c_str(), toEnter[i].c_str());
    else
      list = format(language.translate("Catalog", "%s and %s").c_str(), list.c_str(), toEnter[i].c_str());
  }
  if (choose.empty()) return format(language.translate("Catalog", "Enter %s first").c_str(), list.c_str());
  // A single field needs no comma before "and choose"; two or more do, because the list itself has
  // commas.
  if (n == 1)
    return format(language.translate("Catalog", "Enter %s and choose %s first").c_str(), list.c_str(), choose.c_str());
  return format(language.translate("Catalog", "Enter %s, and choose %s first").c_str(), list.c_str(), choose.c_str());
}

std::string catalogueFieldName(CatalogueField field, const Language& language) {
  switch (field) {
    case CatalogueField::Material: return language.translate("Catalog", "the material");
    case CatalogueField::Type: return language.translate("Catalog", "the type");
    case CatalogueField::Code: return language.translate("Catalog", "the code");
  }
  // Reached only for a value outside the enumeration.
  return {};
}

// Typed "5000" and "300", only the length is out of range, giving "the length (100 to 4999 mm)".
std::string sizesLacking(std::string_view lengthText, std::string_view widthText, const Language& language) {
  const bool length = !validSheetSize(LeadingNumber(lengthText));
  const bool width = !validSheetSize(LeadingNumber(widthText));
  if (!length && !width) return {};
  const std::string which = length && width ? language.translate("Catalog", "the length and width (%d to %d mm)")
                            : length        ? language.translate("Catalog", "the length (%d to %d mm)")
                                            : language.translate("Catalog", "the width (%d to %d mm)");
  // The limits are unsigned constants, cast to int to match the %d conversions that translations
  // keep.
  return format(which.c_str(), static_cast<int>(kMinSheetSize), static_cast<int>(kMaxSheetSize));
}

std::string materialEntryLacks(std::string_view material, std::string_view type, std::string_view lengthText,
                               std::string_view widthText, const Language& language) {
  std::vector<std::string> toEnter;
  if (material.empty()) toEnter.push_back(catalogueFieldName(CatalogueField::Material, language));
  if (type.empty()) toEnter.push_back(catalogueFieldName(CatalogueField::Type, language));
  if (std::string sizes = sizesLacking(lengthText, widthText, language); !sizes.empty())
    toEnter.push_back(std::move(sizes));
  return entryLacks(toEnter, {}, language);
}

namespace {
// Caps instead of wrapping: 70000 becomes 65535, still an invalid size, where a plain cast would
// give 4464, which would pass as valid.
uint16_t toField(uint32_t v) { return static_cast<uint16_t>(v > 0xFFFF ? 0xFFFF : v); }
}  // namespace

CatalogSheet makeCatalogSheet(std::string_view material, std::string_view type, std::string_view lengthText,
                              std::string_view widthText) {
  CatalogSheet sheet;
  sheet.material.set(material);
  sheet.type.set(type);
  sheet.length = toField(LeadingNumber(lengthText));
  sheet.width = toField(LeadingNumber(widthText));
  return sheet;
}

std::string sheetText(const CatalogSheet& sheet) {
  return sheetText(sheet.material.str(), sheet.type.str(), sheet.length, sheet.width);
}

}  // namespace qv
