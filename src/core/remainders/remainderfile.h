#pragma once

// The remainder store residuo.db: one 69-byte record per reusable offcut, only ever appended;
// a record's number identifies the remainder for good.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/real48.h"
#include "core/base/shortstring.h"

namespace qv {

struct Remainder {
  static constexpr std::size_t kSize = 69;
  // Stored as TResiduo ("residuo", a remainder): the stored field names follow each comment.
  uint16_t length = 0;       // Largo: mm
  uint16_t width = 0;        // Ancho: mm
  ShortString<15> code;      // Codigo: the user's code for the offcut
  uint8_t used = 0;          // Usado: 0 available, 1 used by a run or erased by the user
  Real48 changed;            // Fecha: date and time of the last change of state
  ShortString<20> type;      // Tipo: the material's type
  ShortString<20> material;  // Material

  void decode(const uint8_t* p);
  void encode(uint8_t* p) const;
};

// The store is reached as "residuo.db" and as "Residuo.db": names are matched without regard to case.
inline constexpr const char* kRemainderFile = "residuo.db";

std::vector<Remainder> readRemainderFile(const std::string& fileName);  // a missing file reads as empty
// Appends one record (the file is created when it is missing); returns its record number.
std::size_t appendRemainderRecord(const std::string& fileName, const Remainder& record);
Remainder readRemainderRecord(const std::string& fileName, std::size_t n);
// Rewrites record n in place.
void writeRemainderRecord(const std::string& fileName, std::size_t n, const Remainder& record);

}  // namespace qv
