/*
 * Reads and writes TResiduo records, at the same byte offsets as Remainder uses for its own
 * fields. The functions mirror those for Remainder: whole records, found by a 0-based number, with
 * the file named in each call. A change to the layout here has to be made there as well, or the
 * two would read the same bytes differently.
 */
#include "core/remainders/residuo.h"

#include "core/base/bytes.h"
#include "core/base/errors.h"
#include "core/base/recordfile.h"

namespace qv {

void TResiduo::decode(const uint8_t* p) {
  Largo = le::u16(p + 0);
  Ancho = le::u16(p + 2);
  Codigo.read(p + 4);
  Usado = le::u8(p + 20);
  Fecha.read(p + 21);
  Tipo.read(p + 27);
  Material.read(p + 48);
}

// Writes the fields at the offsets decode reads: two 16-bit sizes, then Codigo at 4, Usado at 20,
// Fecha at 21, Tipo at 27 and Material at 48.
void TResiduo::encode(uint8_t* p) const {
  le::put16(p + 0, Largo);
  le::put16(p + 2, Ancho);
  Codigo.write(p + 4);
  le::put8(p + 20, Usado);
  Fecha.write(p + 21);
  Tipo.write(p + 27);
  Material.write(p + 48);
}

std::vector<TResiduo> readResiduoFile(const std::string& fileName) {
  std::vector<TResiduo> out;
  if (!fileExists(fileName)) return out;
  for (const auto& rec : readAllRecords(fileName, TResiduo::kSize)) {
    TResiduo r;
    r.decode(rec.data());
    out.push_back(r);
  }
  return out;
}

std::size_t appendResiduo(const std::string& fileName, const TResiduo& record) {
  RecordFile f(fileName, TResiduo::kSize,
               fileExists(fileName) ? RecordFile::Mode::ReadWrite : RecordFile::Mode::Create);
  uint8_t buf[TResiduo::kSize];
  record.encode(buf);
  // Taken before the write, so it is both the place to write and the number returned; 0 for an
  // empty file.
  const std::size_t n = f.size();
  f.seek(n);
  f.write(buf);
  f.close();
  return n;
}

TResiduo readResiduo(const std::string& fileName, std::size_t n) {
  RecordFile f(fileName, TResiduo::kSize, RecordFile::Mode::Read);
  // Numbers end at size - 1: with five records, 4 is the last one accepted and 5 raises IoError.
  if (n >= f.size()) throw IoError(fileName, "the remainder store has no record " + std::to_string(n));
  uint8_t buf[TResiduo::kSize];
  f.seek(n);
  f.read(buf);
  f.close();
  TResiduo r;
  r.decode(buf);
  return r;
}

void writeResiduo(const std::string& fileName, std::size_t n, const TResiduo& record) {
  RecordFile f(fileName, TResiduo::kSize, RecordFile::Mode::ReadWrite);
  if (n >= f.size()) throw IoError(fileName, "the remainder store has no record " + std::to_string(n));
  uint8_t buf[TResiduo::kSize];
  record.encode(buf);
  f.seek(n);
  f.write(buf);
  f.close();
}

}  // namespace qv
