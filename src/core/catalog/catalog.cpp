#include "core/catalog/catalog.h"

#include <cstring>

#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/model/session.h"

namespace qv {

std::vector<MaterialRow> GroupCatalog(const std::vector<CatalogSheet>& records) {
  std::vector<MaterialRow> rows;
  for (const CatalogSheet& rec : records) {
    MaterialRow* row = nullptr;
    for (MaterialRow& r : rows) {
      if (r.material == rec.material && r.length == rec.length && r.width == rec.width) {
        row = &r;
        break;
      }
    }
    if (!row) {
      rows.push_back({rec.material, rec.length, rec.width, {}});
      row = &rows.back();
    }
    row->types.push_back(rec.type);
  }
  return rows;
}

std::string CatalogPath(const Session& session) { return session.pathAnyCase(kMaterialFile); }

std::vector<CatalogSheet> ReadCatalog(const Session& session) {
  const std::string file = CatalogPath(session);
  if (!fileExists(file)) {
    RecordFile created(file, CatalogSheet::kSize, RecordFile::Mode::Create);
    created.close();
    return {};
  }
  return readSheetFile(file);
}

void AddToCatalog(const Session& session, const CatalogSheet& record) { appendSheet(CatalogPath(session), record); }

void EraseMaterial(const Session& session, const ShortString<30>& material) {
  const std::string file = CatalogPath(session);
  std::vector<uint8_t> kept;
  for (const auto& rec : readAllRecords(file, CatalogSheet::kSize)) {
    CatalogSheet l;
    l.decode(rec.data());
    if (!(l.material == material)) kept.insert(kept.end(), rec.begin(), rec.end());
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

bool ValidMaterialEntry(std::string_view material, std::string_view tipo, std::string_view largoText,
                        std::string_view anchoText) {
  return !material.empty() && !tipo.empty() && ValidSheetSize(LeadingNumber(largoText)) &&
         ValidSheetSize(LeadingNumber(anchoText));
}

namespace {
uint16_t toField(uint32_t v) { return static_cast<uint16_t>(v > 0xFFFF ? 0xFFFF : v); }
}  // namespace

CatalogSheet makeCatalogSheet(std::string_view material, std::string_view tipo, std::string_view largoText,
                              std::string_view anchoText) {
  CatalogSheet l;
  l.material.set(material);
  l.type.set(tipo);
  l.length = toField(LeadingNumber(largoText));
  l.width = toField(LeadingNumber(anchoText));
  return l;
}

std::string SheetText(const std::string& material, const std::string& tipo, unsigned largo, unsigned ancho) {
  return format("%s %s %umm x %umm", material.c_str(), tipo.c_str(), largo, ancho);
}

std::string SheetText(const CatalogSheet& sheet) {
  return SheetText(sheet.material.str(), sheet.type.str(), sheet.length, sheet.width);
}

}  // namespace qv
