/*
 * Checks a six-byte real number format and the day serials often stored in it. A double is encoded
 * with fromDouble, its raw bytes are compared with known ones, and read and value take the same
 * bytes back to a double. The date tests turn calendar dates into day counts and back, and the
 * last one feeds decoded reals straight into serialToDate.
 */
#include "core/base/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/base/errors.h"
#include "test_support.h"

namespace qv {
namespace {

struct RealCase {
  double value;
  const char* bytes;
};

class Real48Bytes : public ::testing::TestWithParam<RealCase> {};

TEST_P(Real48Bytes, EncodesAndDecodesExactly) {
  const RealCase c = GetParam();
  const Real48 r = Real48::fromDouble(c.value);
  const auto want = test::hex(c.bytes);
  EXPECT_EQ(std::vector<uint8_t>(r.raw.begin(), r.raw.end()), want);
  Real48 back;
  back.read(want.data());
  EXPECT_EQ(back.value(), c.value);
}

// The first byte is the exponent, 129 standing for 2^0, and the top bit of the last byte is the
// sign. 100 is 1.5625 x 2^6, so the exponent is 129 + 6 = 135 (0x87) and the fraction 0.5625 gives
// 0x48.
INSTANTIATE_TEST_SUITE_P(Known, Real48Bytes,
                         ::testing::Values(RealCase{0.0, "00 00 00 00 00 00"}, RealCase{1.0, "81 00 00 00 00 00"},
                                           RealCase{100.0, "87 00 00 00 00 48"}, RealCase{36526.0, "90 00 00 00 AE 0E"},
                                           RealCase{-1.0, "81 00 00 00 00 80"}, RealCase{0.5, "80 00 00 00 00 00"},
                                           RealCase{0.75, "80 00 00 00 00 40"}));

TEST(Real48, ZeroExponentIsZeroWhateverTheFraction) {
  Real48 r;
  const auto b = test::hex("00 FF FF FF FF FF");
  r.read(b.data());
  EXPECT_EQ(r.value(), 0.0);
}

TEST(Real48, RoundTripsYieldsAndTimesClosely) {
  // A 39-bit fraction is off by at most about 1e-12 of the value, which leaves room under the
  // 1e-11 allowed here.
  for (double v : {87.345678, 99.99, 12.5, 46012.7534722, 1e-30, 1e30}) {
    const double back = Real48::fromDouble(v).value();
    EXPECT_NEAR(back, v, std::abs(v) * 1e-11) << v;
  }
}

TEST(Real48, RoundingCarriesIntoTheExponent) {
  // Just below 2: the 39-bit fraction rounds up to 2^39, which must become 2.0 exactly.
  const double v = 2.0 - std::ldexp(1.0, -45);
  EXPECT_EQ(Real48::fromDouble(v).value(), 2.0);
}

TEST(Real48, RefusesWhatTheFormatCannotHold) {
  EXPECT_THROW(Real48::fromDouble(1e300), ConversionError);
  EXPECT_THROW(Real48::fromDouble(std::numeric_limits<double>::quiet_NaN()), ConversionError);
  // Too large is an error, but too small quietly becomes zero.
  EXPECT_EQ(Real48::fromDouble(1e-300).value(), 0.0);
}

TEST(Dates, DaySerialsFromThe1899Epoch) {
  EXPECT_EQ(dateToSerial({1899, 12, 30}), 0);
  EXPECT_EQ(dateToSerial({2000, 1, 1}), 36526);
  // 1900 was no leap year: 28 February is day 60 and 1 March day 61.
  EXPECT_EQ(dateToSerial({1900, 3, 1}), 61);
  EXPECT_EQ(dateToSerial({2026, 12, 22}), 46378);
  for (int serial : {0, 1, 59, 60, 61, 36526, 46378, 73050}) EXPECT_EQ(dateToSerial(serialToDate(serial)), serial);
  EXPECT_EQ(serialToDate(36526.75), (CivilDate{2000, 1, 1}));
}

TEST(Dates, DayNumbersOutsideTheCalendarGiveNoDate) {
  EXPECT_EQ(serialToDate(kFirstDaySerial), (CivilDate{1, 1, 1}));
  EXPECT_EQ(serialToDate(kLastDaySerial + 0.99), (CivilDate{9999, 12, 31}));
  EXPECT_EQ(dateToSerial({9999, 12, 31}), kLastDaySerial);
  const CivilDate none{0, 0, 0};
  // Half a day before the first serial must give no date, although cutting its fraction towards
  // zero would land on the first day.
  for (double serial : {double{kFirstDaySerial} - 0.5, double{kLastDaySerial} + 1.0, 1e15, -1e300,
                        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(serialToDate(serial), none) << serial;
  // The largest and the most negative six-byte reals, as a damaged quote file may hold them.
  for (const char* bytes : {"FF FF FF FF FF 7F", "FF FF FF FF FF FF", "A0 00 00 00 00 00"}) {
    // The last of these is 2^31 (0xA0 is 160, and 160 - 129 = 31), one more than a 32-bit int
    // holds, so the range has to be checked before any conversion to int.
    Real48 r;
    r.read(test::hex(bytes).data());
    EXPECT_EQ(serialToDate(r.value()), none) << bytes;
  }
}

}  // namespace
}  // namespace qv
