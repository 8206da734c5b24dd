/*
 * Converts six-byte reals and day numbers to and from native types. What fromDouble splits into
 * exponent, sign and fraction, value() puts together again. The date functions count days in years
 * that begin in March and shift them by the shared kEpoch.
 */
#include "core/base/real48.h"

#include <cmath>

#include "core/base/errors.h"

namespace qv {

double Real48::value() const {
  const int e = raw[0];
  if (e == 0) return 0.0;
  uint64_t f = 0;
  for (int i = 5; i >= 1; --i) f = (f << 8) | raw[i];
  const bool negative = (f >> 39) & 1;
  f &= (uint64_t{1} << 39) - 1;
  const double mantissa = 1.0 + std::ldexp(static_cast<double>(f), -39);
  const double v = std::ldexp(mantissa, e - 129);
  return negative ? -v : v;
}

Real48 Real48::fromDouble(double v) {
  Real48 r;
  if (v == 0.0) return r;
  if (!std::isfinite(v)) throw ConversionError("the value is not a finite number");
  const bool negative = v < 0;
  int exp = 0;
  const double m = std::frexp(std::fabs(v), &exp);  // |v| = m * 2^exp, m in [0.5, 1)
  int e = exp + 128;                                // |v| = (2m) * 2^(exp - 1)
  // Example: -2.5 has m = 0.625 and exp = 2, so e = 130 and f = 0.25 * 2^39 = 2^37; with the sign
  // bit the top byte is 0xA0.
  uint64_t f = static_cast<uint64_t>(std::llround(std::ldexp(2.0 * m - 1.0, 39)));
  // Rounding reached a mantissa of 2.0, which is 1.0 with the next exponent. This comes before the
  // range checks because it can move e across either limit.
  if (f == (uint64_t{1} << 39)) {
    f = 0;
    ++e;
  }
  if (e <= 0) return r;  // below the smallest number the format holds
  if (e > 255) throw ConversionError("the value is too large for a six-byte real");
  if (negative) f |= uint64_t{1} << 39;
  r.raw[0] = static_cast<uint8_t>(e);
  for (int i = 1; i <= 5; ++i) {
    r.raw[i] = static_cast<uint8_t>(f & 0xFF);
    f >>= 8;
  }
  return r;
}

namespace {
// Days from 1 March of year 0 (proleptic Gregorian), the usual civil-from-days arithmetic.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count to the year before, so that the leap day comes last: 1 January 2000
  // has y = 1999 and doy = 306.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe);
}
const int64_t kEpoch = daysFromCivil(1899, 12, 30);
}  // namespace

int32_t dateToSerial(const CivilDate& d) {
  return static_cast<int32_t>(daysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)) -
                              kEpoch);
}

CivilDate serialToDate(double serial) {
  // Written so that NaN fails the test too.
  if (!(serial >= kFirstDaySerial && serial < double{kLastDaySerial} + 1.0)) return CivilDate{0, 0, 0};
  // Rounds down, not towards zero: -0.25 lies in day -1, 29 December 1899.
  int64_t z = static_cast<int64_t>(std::floor(serial)) + kEpoch;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out first; 29 February 2000 (doe 146096) would otherwise give 400 instead
  // of 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

}  // namespace qv
