#pragma once

// The catalogue record: one material in one type and one sheet size, 56 bytes. The record of
// material.db and of the standard-sheet file MoreUsed.db.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/base/shortstring.h"

namespace qv {

struct CatalogSheet {
  static constexpr std::size_t kSize = 56;
  // Stored as TLamina ("lámina", a sheet): the stored field names follow each comment.
  ShortString<30> material;  // Material
  ShortString<20> type;      // Tipo: the material's type (thickness, finish)
  uint16_t length = 0;       // Largo: sheet length, mm
  uint16_t width = 0;        // Ancho: sheet width, mm

  void decode(const uint8_t* p);
  void encode(uint8_t* p) const;
  friend bool operator==(const CatalogSheet& a, const CatalogSheet& b) {
    return a.material == b.material && a.type == b.type && a.length == b.length && a.width == b.width;
  }
};

inline constexpr const char* kMaterialFile = "material.db";
inline constexpr const char* kStandardSheetsFile = "MoreUsed.db";

// Every record of a file of catalogue records.
std::vector<CatalogSheet> readSheetFile(const std::string& fileName, const Language& language = programWords());
// Replaces the file with these records (safely: temporary file, then rename).
void writeSheetFile(const std::string& fileName, const std::vector<CatalogSheet>& records);
// Appends one record at the end (the file is created when it is missing).
void appendSheet(const std::string& fileName, const CatalogSheet& record);
// Reads record n (counted from 0); IoError when the file has no such record.
CatalogSheet readSheet(const std::string& fileName, std::size_t n, const Language& language = programWords());

}  // namespace qv
