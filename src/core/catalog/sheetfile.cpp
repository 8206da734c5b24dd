/*
 * Converts catalogue sheets to and from their 56-byte records and moves them between memory and
 * file. Whole-file writes use the safe replacement, while appending and single reads work directly
 * on an open record file.
 */
#include "core/catalog/sheetfile.h"

#include "core/base/bytes.h"
#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"

namespace qv {

// `p` must point to 56 readable bytes. Each text takes a length byte plus its capacity, so
// material fills 0 to 30, type 31 to 51, and the two sizes 52 to 55.
void CatalogSheet::decode(const uint8_t* p) {
  material.read(p + 0);
  type.read(p + 31);
  length = le::u16(p + 52);
  width = le::u16(p + 54);
}

// Offsets must match decode. The fields cover all 56 bytes, so callers may pass an uninitialised
// buffer.
void CatalogSheet::encode(uint8_t* p) const {
  material.write(p + 0);
  type.write(p + 31);
  le::put16(p + 52, length);
  le::put16(p + 54, width);
}

std::vector<CatalogSheet> readSheetFile(const std::string& fileName, const Language& language) {
  std::vector<CatalogSheet> out;
  for (const auto& bytes : readAllRecords(fileName, CatalogSheet::kSize, language)) {
    CatalogSheet sheet;
    sheet.decode(bytes.data());
    out.push_back(sheet);
  }
  return out;
}

void writeSheetFile(const std::string& fileName, const std::vector<CatalogSheet>& records) {
  std::vector<uint8_t> bytes(records.size() * CatalogSheet::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * CatalogSheet::kSize);
  writeFileAtomically(fileName, bytes);
}

void appendSheet(const std::string& fileName, const CatalogSheet& record) {
  RecordFile f(fileName, CatalogSheet::kSize,
               fileExists(fileName) ? RecordFile::Mode::ReadWrite : RecordFile::Mode::Create);
  uint8_t buf[CatalogSheet::kSize];
  record.encode(buf);
  // size() counts whole records, so an incomplete tail is overwritten: in a 130-byte file the new
  // record starts at byte 112.
  f.seek(f.size());
  f.write(buf);
  f.close();
}

CatalogSheet readSheet(const std::string& fileName, std::size_t n, const Language& language) {
  RecordFile f(fileName, CatalogSheet::kSize, RecordFile::Mode::Read, language);
  // Checked before seeking, so the error names the missing record instead of reporting a read past
  // the end.
  if (n >= f.size())
    throw IoError(fileName, format(language.translate("SheetFile", "the file has no record %zu").c_str(), n));
  uint8_t buf[CatalogSheet::kSize];
  f.seek(n);
  f.read(buf);
  f.close();
  CatalogSheet sheet;
  sheet.decode(buf);
  return sheet;
}

}  // namespace qv
