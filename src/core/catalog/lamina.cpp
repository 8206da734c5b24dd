/*
 * Turns TLamina records into fixed-size byte blocks and back, and reads, replaces and extends
 * files made of such blocks. decode and encode share one byte layout and the file functions go
 * through that pair, so an offset changed in one must change in the other. Whole files are read
 * and written in record order.
 */
#include "core/catalog/lamina.h"

#include "core/base/bytes.h"
#include "core/base/errors.h"
#include "core/base/recordfile.h"

namespace qv {

void TLamina::decode(const uint8_t* p) {
  Material.read(p + 0);
  Tipo.read(p + 31);
  Largo = le::u16(p + 52);
  Ancho = le::u16(p + 54);
}

void TLamina::encode(uint8_t* p) const {
  Material.write(p + 0);
  Tipo.write(p + 31);
  le::put16(p + 52, Largo);
  le::put16(p + 54, Ancho);
}

std::vector<TLamina> readLaminaFile(const std::string& fileName) {
  std::vector<TLamina> out;
  for (const auto& rec : readAllRecords(fileName, TLamina::kSize)) {
    TLamina l;
    l.decode(rec.data());
    out.push_back(l);
  }
  return out;
}

void writeLaminaFile(const std::string& fileName, const std::vector<TLamina>& records) {
  std::vector<uint8_t> bytes(records.size() * TLamina::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * TLamina::kSize);
  writeFileAtomically(fileName, bytes);
}

void appendLamina(const std::string& fileName, const TLamina& record) {
  RecordFile f(fileName, TLamina::kSize, fileExists(fileName) ? RecordFile::Mode::ReadWrite : RecordFile::Mode::Create);
  uint8_t buf[TLamina::kSize];
  record.encode(buf);
  // size() and seek() count records, not bytes: in a file holding records 0 to 2 the new one goes
  // to position 3.
  f.seek(f.size());
  f.write(buf);
  f.close();
}

TLamina readLamina(const std::string& fileName, std::size_t n) {
  RecordFile f(fileName, TLamina::kSize, RecordFile::Mode::Read);
  if (n >= f.size()) throw IoError(fileName, "the file has no record " + std::to_string(n));
  uint8_t buf[TLamina::kSize];
  f.seek(n);
  f.read(buf);
  f.close();
  TLamina l;
  l.decode(buf);
  return l;
}

}  // namespace qv
