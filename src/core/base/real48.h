#pragma once

// The six-byte real of our records: byte 0 the biased exponent (0 means the value 0), bytes 1..5 a
// 39-bit fraction, least significant byte first, with the sign in the top bit of byte 5:
// value = (-1)^s * (1 + f / 2^39) * 2^(e - 129).

#include <array>
#include <cstdint>

namespace qv {

struct Real48 {
  static constexpr std::size_t kSize = 6;
  std::array<uint8_t, 6> raw{};

  double value() const;
  // Encodes a finite value, rounding the fraction to the nearest 39 bits. Values too small for the
  // format become 0; values too large, infinities and NaN raise ConversionError.
  static Real48 fromDouble(double v);

  void read(const uint8_t* p) {
    for (std::size_t i = 0; i < 6; ++i) raw[i] = p[i];
  }
  void write(uint8_t* p) const {
    for (std::size_t i = 0; i < 6; ++i) p[i] = raw[i];
  }
  friend bool operator==(const Real48&, const Real48&) = default;
};

// Dates are stored as days since 30 December 1899, the time of day as the fraction.
struct CivilDate {
  int year = 1899;
  int month = 12;
  int day = 30;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};
// Day number of a calendar date (30 December 1899 is 0; 1 January 2000 is 36526).
int32_t dateToSerial(const CivilDate& d);
// The day numbers of 1 January of year 1 and of 31 December 9999, the calendar's ends.
inline constexpr int32_t kFirstDaySerial = -693593;
inline constexpr int32_t kLastDaySerial = 2958465;
// Calendar date of the whole part of a day number. A day number outside the calendar (before
// kFirstDaySerial, after kLastDaySerial, infinite or NaN: a damaged file) gives the date 0/0/0,
// which is no calendar date.
CivilDate serialToDate(double serial);

}  // namespace qv
