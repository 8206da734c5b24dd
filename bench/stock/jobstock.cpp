/*
 * Builds a job's stock from one random stream seeded by the job's name, so the same name and sheet
 * size give the same records. makeJobStock fills the records, flags and sheet slots and then
 * encodes them; writeJobStock puts those bytes on disk, and fileBytes reads a file back to compare
 * with them. Index i must mean the same record in remainders, in usable and in storeBytes.
 */
#include "stock/jobstock.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "common/panels.h"
#include "core/base/errors.h"
#include "core/base/real48.h"
#include "core/base/recordfile.h"

namespace qv::bench {

namespace {

// The job's seed: FNV-1a of its name.
uint64_t seedOf(const std::string& name) {
  uint64_t h = 0xCBF29CE484222325ull;
  // Taking each char as unsigned keeps bytes from 128 up from sign-extending into the high bits,
  // so the seed doesn't depend on the signedness of char.
  for (const unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

CatalogSheet sheetOf(const char* material, const char* type, int length, int width) {
  CatalogSheet s;
  s.material.set(material);
  s.type.set(type);
  s.length = static_cast<uint16_t>(length);
  s.width = static_cast<uint16_t>(width);
  return s;
}

}  // namespace

JobStock makeJobStock(const std::string& jobName, int sheetLength, int sheetWidth) {
  Numbers numbers{seedOf(jobName)};
  JobStock stock;
  int day = 0;
  auto add = [&](const char* material, const char* type, bool used, const std::string& code, bool usable) {
    Remainder r;
    // A side of 400 leaves the range 300..300; a shorter one would put the upper end below the
    // lower.
    r.length = static_cast<uint16_t>(numbers.between(300, sheetLength - 100));
    r.width = static_cast<uint16_t>(numbers.between(300, sheetWidth - 100));
    r.code.set(code);
    r.used = used ? 1 : 0;
    // The day advances once per add, so the nine records run from 45292.25 to 45300.25.
    r.changed = Real48::fromDouble(45292.25 + day++);  // from 1 January 2024, a day apart
    r.material.set(material);
    r.type.set(type);
    stock.remainders.push_back(r);
    stock.usable.push_back(usable);
  };
  auto usable = [&](int n) { add(kStockMaterial, kStockType, false, jobName + "-R" + std::to_string(n), true); };
  // The records to leave alone come early in the file, where a flow in file order meets them first.
  usable(1);
  add("Aglomerado", kStockType, false, jobName + "-X1", false);  // another material
  usable(2);
  add(kStockMaterial, kStockType, true, jobName + "-X2", false);  // already used
  usable(3);
  usable(4);
  add(kStockMaterial, "15 mm blanco", false, jobName + "-X3", false);  // another type
  usable(5);
  usable(6);
  stock.storeBytes.resize(stock.remainders.size() * Remainder::kSize);
  for (std::size_t i = 0; i < stock.remainders.size(); ++i)
    stock.remainders[i].encode(stock.storeBytes.data() + i * Remainder::kSize);

  // Slot 0 stays the filler of zero bytes.
  stock.standard[1] = sheetOf(kStockMaterial, kStockType, sheetLength, sheetWidth);
  stock.standard[2] = sheetOf(kStockMaterial, "15 mm blanco", 3050, 1830);
  stock.standard[3] = sheetOf("Aglomerado", kStockType, 2440, 1830);
  stock.standard[4] = sheetOf("MDF crudo", "9 mm", 2600, 1850);
  // Slots 1..4 fill 5..8, which puts the half of the job's sheet in slot 5, where runMode looks
  // for it.
  for (std::size_t k = 1; k <= 4; ++k) stock.standard[k + 4] = halfSheet(stock.standard[k]);
  stock.standardBytes.resize(kStandardSheetSlots * CatalogSheet::kSize);
  for (std::size_t k = 1; k < kStandardSheetSlots; ++k)
    stock.standard[k].encode(stock.standardBytes.data() + k * CatalogSheet::kSize);
  return stock;
}

void writeJobStock(const std::string& folder, const JobStock& stock) {
  writeFileAtomically(folder + "/" + kRemainderFile, stock.storeBytes);
  writeFileAtomically(folder + "/" + kStandardSheetsFile, stock.standardBytes);
}

std::vector<uint8_t> fileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw IoError(fileName, std::strerror(errno));
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IoError(fileName, "the file cannot be read");
  return bytes;
}

}  // namespace qv::bench
