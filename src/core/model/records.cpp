/*
 * Converts jobs, piece rows and placements between their structs and fixed-size byte images. Each
 * decode has an encode using the same offsets, so a layout change must be made in both, or stored
 * records no longer read back as written. Job hands its 150 rows to PieceRow, while toBytes and
 * fromBytes wrap the pair for a whole job. The pointers carry no length, so the caller must supply
 * at least kSize bytes.
 */
#include "core/model/records.h"

#include <cstring>

#include "core/base/bytes.h"

namespace qv {

namespace {
constexpr std::array<uint8_t, 11> kSignature = {'b', 'y', ':', ' ', 'W', 'e', 'm', 'b', 0x0D, 0x0A, 0x1B};
}

void PieceRow::decode(const uint8_t* p) {
  length = le::u16(p + 0);
  width = le::u16(p + 2);
  quantity = le::u16(p + 4);
  mayTurn = le::u8(p + 6);
  // The text fills the remaining 31 bytes of the row: 7 + 31 = 38.
  description.read(p + 7);
}

void PieceRow::encode(uint8_t* p) const {
  le::put16(p + 0, length);
  le::put16(p + 2, width);
  le::put16(p + 4, quantity);
  le::put8(p + 6, mayTurn);
  description.write(p + 7);
}

void Job::decode(const uint8_t* p) {
  std::memcpy(signature.data(), p, 11);
  cutWidth = le::u8(p + 11);
  description.read(p + 12);
  date.read(p + 113);
  sheetLength = le::u16(p + 119);
  sheetWidth = le::u16(p + 121);
  sheetType.read(p + 123);
  material.read(p + 144);
  // The last row, i = 149, starts at 175 + 38 x 149 = 5837 and ends just before totalPieces at
  // 5875.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].decode(p + kPiecesOffset + PieceRow::kSize * i);
  totalPieces = le::u16(p + 5875);
  piecesUsed = le::u16(p + 5877);
  totalYield.read(p + 5879);
  totalSurface = le::i32(p + 5885);
  surfaceUsed = le::i32(p + 5889);
  layouts = le::u16(p + 5893);
  totalSheets = le::i32(p + 5895);
}

void Job::encode(uint8_t* p) const {
  std::memcpy(p, signature.data(), 11);
  le::put8(p + 11, cutWidth);
  description.write(p + 12);
  date.write(p + 113);
  le::put16(p + 119, sheetLength);
  le::put16(p + 121, sheetWidth);
  sheetType.write(p + 123);
  material.write(p + 144);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].encode(p + kPiecesOffset + PieceRow::kSize * i);
  le::put16(p + 5875, totalPieces);
  le::put16(p + 5877, piecesUsed);
  totalYield.write(p + 5879);
  le::puti32(p + 5885, totalSurface);
  le::puti32(p + 5889, surfaceUsed);
  le::put16(p + 5893, layouts);
  le::puti32(p + 5895, totalSheets);
}

// Job's operator== compares these bytes, so a field missing from encode would also be ignored in
// comparisons.
std::vector<uint8_t> Job::toBytes() const {
  std::vector<uint8_t> out(kSize);
  encode(out.data());
  return out;
}

Job Job::fromBytes(const uint8_t* p) {
  Job c;
  c.decode(p);
  return c;
}

// The signature stays zero, so hasSignature is false until stampSignature is called.
Job Job::empty() {
  Job c;
  c.sheetLength = 3302;
  c.sheetWidth = 2438;
  return c;
}

void Job::stampSignature() { signature = kSignature; }

// Compares 8 of the 11 bytes: a signature with a different CR LF ESC tail still matches.
bool Job::hasSignature() const { return std::memcmp(signature.data(), kSignature.data(), 8) == 0; }

void Placement::decode(const uint8_t* p) {
  layout = le::u16(p + 0);
  sheetsUpToHere = le::u16(p + 2);
  pieceType = le::u16(p + 4);
  repeat = le::u16(p + 6);
  bandStart = le::u16(p + 8);
  rowStart = le::u16(p + 10);
  piecesPerRow = le::u16(p + 12);
  fullRows = le::u16(p + 14);
  piecesInPartialRow = le::u16(p + 16);
  pieceLength = le::u16(p + 18);
  pieceWidth = le::u16(p + 20);
  sheetLength = le::u16(p + 22);
  sheetWidth = le::u16(p + 24);
  // Signed, unlike the other fields, so that -1 (no remainder) survives the round trip.
  remainder = le::i32(p + 26);
}

void Placement::encode(uint8_t* p) const {
  le::put16(p + 0, layout);
  le::put16(p + 2, sheetsUpToHere);
  le::put16(p + 4, pieceType);
  le::put16(p + 6, repeat);
  le::put16(p + 8, bandStart);
  le::put16(p + 10, rowStart);
  le::put16(p + 12, piecesPerRow);
  le::put16(p + 14, fullRows);
  le::put16(p + 16, piecesInPartialRow);
  le::put16(p + 18, pieceLength);
  le::put16(p + 20, pieceWidth);
  le::put16(p + 22, sheetLength);
  le::put16(p + 24, sheetWidth);
  le::puti32(p + 26, remainder);
}

}  // namespace qv
