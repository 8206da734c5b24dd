/*
 * Builds, reads and edits the standard sheets file as an image of fixed-size records. Seeding
 * fills the full sheets from the material catalogue and derives each half with halfSheet; a later
 * change to a full sheet derives its half again, so the two stay in step. Both build the whole
 * image in memory first and hand it over in a single write. The readers need the file to exist
 * already, so seeding has to come first; nothing is cached between calls.
 */
#include "core/catalog/standardsheets.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/catalog/catalog.h"
#include "core/model/session.h"

namespace qv {

CatalogSheet halfSheet(const CatalogSheet& full) {
  CatalogSheet half = full;
  const uint16_t h = static_cast<uint16_t>(full.length / 2);
  // A 2440 x 1830 sheet has h = 1220, and since 1830 is larger the half becomes 1830 x 1220. For
  // 3000 x 1000, h = 1500 stays the longer side and the half is 1500 x 1000.
  if (full.width > h) {
    half.length = full.width;
    half.width = h;
  } else {
    half.length = h;
  }
  return half;
}

std::string standardSheetsPath(const Session& session) { return session.pathAnyCase(kStandardSheetsFile); }

SeedResult seedStandardSheets(const Session& session) {
  const std::string file = standardSheetsPath(session);
  if (fileExists(file)) return SeedResult::Present;
  const std::string catalog = catalogPath(session);
  if (!fileExists(catalog)) return SeedResult::NoCatalog;
  const auto records = readAllRecords(catalog, CatalogSheet::kSize, *session.language);
  // An empty catalogue must stop here: the loop below reads records[0] and takes a remainder by
  // records.size().
  if (records.empty()) return SeedResult::NoCatalog;

  // Slot 0 is not written below, so its filler comes from this zero fill.
  std::vector<uint8_t> bytes(kStandardSheetSlots * CatalogSheet::kSize, 0);
  std::size_t next = 0;
  for (std::size_t k = 1; k <= 4; ++k) {
    const auto& rec = records[next];
    // The full record is copied byte for byte; only the half goes through decode and encode.
    std::copy(rec.begin(), rec.end(), bytes.begin() + static_cast<std::ptrdiff_t>(k * CatalogSheet::kSize));
    CatalogSheet full;
    full.decode(rec.data());
    halfSheet(full).encode(bytes.data() + (k + 4) * CatalogSheet::kSize);
    // With three catalogue records, slots 1 to 4 take records 0, 1, 2 and 0 again.
    next = (next + 1) % records.size();
  }
  writeFileAtomically(file, bytes);
  return SeedResult::Seeded;
}

void seedStandardSheetsQuietly(Session& session) noexcept {
  // The function is noexcept, so an exception that got past this block would end the program.
  try {
    seedStandardSheets(session);
  } catch (...) {
    // Quiet by design: the sheet-source dialog seeds again and reports what stands in the way.
  }
}

namespace {
std::string shortFileText(std::size_t records, const Language& language) {
  return format(language.translate("StandardSheets", "the file holds %zu of the %zu standard sheet records").c_str(),
                records, static_cast<std::size_t>(kStandardSheetSlots));
}

std::vector<uint8_t> readWholeStandardFile(const std::string& file, const Language& language) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) throw IoError(file, std::strerror(errno));
  std::vector<uint8_t> bytes;
  uint8_t buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  const bool bad = std::ferror(in);
  // Saved before fclose, which may change errno.
  const int err = errno;
  std::fclose(in);
  if (bad) throw IoError(file, std::strerror(err));
  // Only the minimum is checked. Bytes past the ninth record stay in the result, so
  // changeStandardSheet writes them back. The message counts whole records, a partial one being
  // dropped by the division.
  if (bytes.size() < kStandardSheetSlots * CatalogSheet::kSize)
    throw IoError(file, shortFileText(bytes.size() / CatalogSheet::kSize, language));
  return bytes;
}
}  // namespace

std::array<CatalogSheet, kStandardSheetSlots> readStandardSheets(const Session& session) {
  const std::string file = standardSheetsPath(session);
  RecordFile f(file, CatalogSheet::kSize, RecordFile::Mode::Read, *session.language);
  const std::size_t n = f.size();
  if (n < kStandardSheetSlots) throw IoError(file, shortFileText(n, *session.language));
  std::array<CatalogSheet, kStandardSheetSlots> out;
  uint8_t buf[CatalogSheet::kSize];
  for (std::size_t k = 0; k < kStandardSheetSlots; ++k) {
    f.read(buf);
    out[k].decode(buf);
  }
  f.close();
  return out;
}

CatalogSheet readStandardSheet(const Session& session, uint16_t slot) {
  const std::string file = standardSheetsPath(session);
  const Language& language = *session.language;
  // Slot 0 is the filler and is refused like a number past the last half.
  if (slot < 1 || slot > 8)
    throw IoError(file,
                  format(language.translate("StandardSheets", "there is no standard sheet %d").c_str(), int{slot}));
  return readSheet(file, slot, language);
}

void changeStandardSheet(const Session& session, uint16_t slot, const CatalogSheet& chosen) {
  const std::string file = standardSheetsPath(session);
  const Language& language = *session.language;
  // Halves cannot be chosen directly, because they are derived from slots 1 to 4. Changing slot 2
  // rewrites records 2 and 6.
  if (slot < 1 || slot > 4)
    throw IoError(
        file, format(language.translate("StandardSheets", "there is no full standard sheet %d").c_str(), int{slot}));
  std::vector<uint8_t> bytes = readWholeStandardFile(file, language);
  CatalogSheet full;
  // Decoding the stored record first keeps its other fields; only material, type and the two sides
  // are taken from the chosen sheet.
  full.decode(bytes.data() + slot * CatalogSheet::kSize);
  full.material.setBytes(chosen.material.bytes());
  full.type.setBytes(chosen.type.bytes());
  full.length = chosen.length;
  full.width = chosen.width;
  full.encode(bytes.data() + slot * CatalogSheet::kSize);
  CatalogSheet half = halfSheet(full);
  CatalogSheet oldHalf;  // keep the slot's meaningless bytes, as an in-place rewrite would
  oldHalf.decode(bytes.data() + (slot + 4) * CatalogSheet::kSize);
  oldHalf.material.setBytes(half.material.bytes());
  oldHalf.type.setBytes(half.type.bytes());
  oldHalf.length = half.length;
  oldHalf.width = half.width;
  oldHalf.encode(bytes.data() + (slot + 4) * CatalogSheet::kSize);
  writeFileAtomically(file, bytes);
}

}  // namespace qv
