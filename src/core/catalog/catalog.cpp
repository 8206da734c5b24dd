#include "core/catalog/catalog.h"

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/session.h"

namespace qv {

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
    RecordFile created(file, CatalogSheet::kSize, RecordFile::Mode::Create);
    created.close();
    return {};
  }
  return readSheetFile(file);
}

void addToCatalog(const Session& session, const CatalogSheet& record) { appendSheet(catalogPath(session), record); }

void eraseMaterial(const Session& session, const ShortString<30>& material) {
  const std::string file = catalogPath(session);
  std::vector<uint8_t> kept;
  for (const auto& bytes : readAllRecords(file, CatalogSheet::kSize)) {
    CatalogSheet sheet;
    sheet.decode(bytes.data());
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
    throw;
  }
}

uint32_t LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  return static_cast<uint32_t>(value);
}

bool validMaterialEntry(std::string_view material, std::string_view type, std::string_view lengthText,
                        std::string_view widthText) {
  return !material.empty() && !type.empty() && validSheetSize(LeadingNumber(lengthText)) &&
         validSheetSize(LeadingNumber(widthText));
}

std::string entryLacks(const std::vector<std::string>& toEnter, std::string_view toChoose) {
  if (toEnter.empty()) return toChoose.empty() ? std::string() : "Choose " + std::string(toChoose) + " first";
  // The parts of the sentence, joined as a list: "A and B", "A, B, and C".
  std::vector<std::string> parts = toEnter;
  parts.front() = "Enter " + parts.front();
  if (!toChoose.empty()) parts.push_back("choose " + std::string(toChoose));
  std::string s = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    s += last ? (parts.size() > 2 ? ", and " : " and ") : ", ";
    s += parts[i];
  }
  return s + " first";
}

std::string sizesLacking(std::string_view lengthText, std::string_view widthText) {
  const bool length = !validSheetSize(LeadingNumber(lengthText));
  const bool width = !validSheetSize(LeadingNumber(widthText));
  if (!length && !width) return {};
  const char* which = length && width ? "the length and width" : length ? "the length" : "the width";
  return std::string(which) + " (" + std::to_string(kMinSheetSize) + " to " + std::to_string(kMaxSheetSize) + " mm)";
}

std::string materialEntryLacks(std::string_view material, std::string_view type, std::string_view lengthText,
                               std::string_view widthText) {
  std::vector<std::string> toEnter;
  if (material.empty()) toEnter.emplace_back("the material");
  if (type.empty()) toEnter.emplace_back("the type");
  if (std::string sizes = sizesLacking(lengthText, widthText); !sizes.empty()) toEnter.push_back(std::move(sizes));
  return entryLacks(toEnter);
}

namespace {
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
