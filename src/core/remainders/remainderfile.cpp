/*
 * Converts remainder records to and from their fixed byte layout, and reads, appends or rewrites
 * them by number. Nothing is kept between calls: the functions take the file name anew and work on
 * whole records. encode and decode must stay mirror images, or records already stored would change
 * their meaning.
 */
#include "core/remainders/remainderfile.h"

#include "core/base/bytes.h"
#include "core/base/errors.h"
#include "core/base/recordfile.h"

namespace qv {

// The fields adjoin without gaps: code takes bytes 4 to 19, used 20, changed 21 to 26, type 27 to
// 47 and material 48 to 68, 69 in all. `p` must point to that many bytes.
void Remainder::decode(const uint8_t* p) {
  length = le::u16(p + 0);
  width = le::u16(p + 2);
  code.read(p + 4);
  used = le::u8(p + 20);
  changed.read(p + 21);
  type.read(p + 27);
  material.read(p + 48);
}

void Remainder::encode(uint8_t* p) const {
  le::put16(p + 0, length);
  le::put16(p + 2, width);
  code.write(p + 4);
  le::put8(p + 20, used);
  changed.write(p + 21);
  type.write(p + 27);
  material.write(p + 48);
}

std::vector<Remainder> readRemainderFile(const std::string& fileName) {
  std::vector<Remainder> out;
  if (!fileExists(fileName)) return out;
  for (const auto& rec : readAllRecords(fileName, Remainder::kSize)) {
    Remainder r;
    r.decode(rec.data());
    out.push_back(r);
  }
  return out;
}

std::size_t appendRemainderRecord(const std::string& fileName, const Remainder& record) {
  RecordFile f(fileName, Remainder::kSize,
               fileExists(fileName) ? RecordFile::Mode::ReadWrite : RecordFile::Mode::Create);
  uint8_t buf[Remainder::kSize];
  record.encode(buf);
  // The size before the write is the new record's number: with three records stored (0 to 2), the
  // new one is 3.
  const std::size_t n = f.size();
  f.seek(n);
  f.write(buf);
  f.close();
  return n;
}

Remainder readRemainderRecord(const std::string& fileName, std::size_t n) {
  RecordFile f(fileName, Remainder::kSize, RecordFile::Mode::Read);
  if (n >= f.size()) throw IoError(fileName, "the remainder store has no record " + std::to_string(n));
  uint8_t buf[Remainder::kSize];
  f.seek(n);
  f.read(buf);
  f.close();
  Remainder r;
  r.decode(buf);
  return r;
}

void writeRemainderRecord(const std::string& fileName, std::size_t n, const Remainder& record) {
  RecordFile f(fileName, Remainder::kSize, RecordFile::Mode::ReadWrite);
  // Also refuses n equal to the size, so a rewrite cannot lengthen the store.
  if (n >= f.size()) throw IoError(fileName, "the remainder store has no record " + std::to_string(n));
  uint8_t buf[Remainder::kSize];
  record.encode(buf);
  f.seek(n);
  f.write(buf);
  f.close();
}

}  // namespace qv
