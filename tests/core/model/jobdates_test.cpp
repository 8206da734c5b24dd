/*
 * Checks how dates are written and read in the user's order of day, month and year. A pattern
 * becomes a DateStyle, which then drives both formatDate and parseDate, so a style must be able to
 * read its own output. Bad input gives an empty text or no value.
 */
#include <gtest/gtest.h>

#include "core/model/jobdates.h"

namespace qv {
namespace {

// Order, separators and digit padding come from the pattern, while a two-digit year is widened:
// M/d/yy reports itself as M/d/yyyy.
TEST(DateStyle, NumericPatternsAreReadAndWrittenWithFourDigitYears) {
  struct Case {
    const char* pattern;
    const char* written;  // 5 March 2026
    const char* expected;
  };
  const Case cases[] = {
      {"dd/MM/yyyy", "05/03/2026", "dd/MM/yyyy"}, {"M/d/yy", "3/5/2026", "M/d/yyyy"},
      {"dd.MM.yy", "05.03.2026", "dd.MM.yyyy"},   {"yyyy-MM-dd", "2026-03-05", "yyyy-MM-dd"},
      {"d/M/yy", "5/3/2026", "d/M/yyyy"},         {"yy. M. d.", "2026. 3. 5.", "yyyy. M. d."},
  };
  for (const Case& c : cases) {
    const DateStyle s = dateStyleFromPattern(c.pattern);
    EXPECT_EQ(formatDate(CivilDate{2026, 3, 5}, s), c.written) << c.pattern;
    EXPECT_EQ(datePattern(s), c.expected) << c.pattern;
    EXPECT_EQ(parseDate(c.written, s, 2026), (CivilDate{2026, 3, 5})) << c.pattern;
  }
}

TEST(DateStyle, WhatIsNoCalendarDateIsWrittenEmpty) {
  const DateStyle dmy = dateStyleFromPattern("dd/MM/yyyy");
  const CivilDate noDates[] = {{0, 0, 0},    {2000, 2, 30}, {2001, 2, 29}, {2000, 13, 1},
                               {2000, 1, 0}, {10000, 1, 1}, {0, 1, 1}};
  for (const CivilDate& d : noDates) EXPECT_EQ(formatDate(d, dmy), "") << d.year << "-" << d.month << "-" << d.day;
  EXPECT_EQ(formatDate(CivilDate{2000, 2, 29}, dmy), "29/02/2000");
  EXPECT_EQ(formatDate(CivilDate{1, 1, 1}, dmy), "01/01/0001");
  EXPECT_EQ(formatDate(CivilDate{1899, 12, 30}, dmy), "30/12/1899");  // the day number 0 of an empty job
}

TEST(DateStyle, PatternsWithNamesFallBackToDayMonthYear) {
  for (const char* p : {"ddd d MMM yyyy", "d 'de' MMMM", "", "dd/MM"}) {
    const DateStyle s = dateStyleFromPattern(p);
    EXPECT_EQ(datePattern(s), "dd/MM/yyyy") << p;
  }
}

// The window of 100 years runs from 80 before the current year to 19 after it: with 2026, 45 gives
// 2045 and 46 gives 1946. Years of four digits are taken as typed.
TEST(ParseDate, TwoDigitYearsLieNearTheCurrentYear) {
  const DateStyle dmy = dateStyleFromPattern("dd/MM/yy");
  EXPECT_EQ(parseDate("1/1/26", dmy, 2026), (CivilDate{2026, 1, 1}));
  EXPECT_EQ(parseDate("1/1/45", dmy, 2026), (CivilDate{2045, 1, 1}));
  EXPECT_EQ(parseDate("1/1/46", dmy, 2026), (CivilDate{1946, 1, 1}));
  EXPECT_EQ(parseDate("1/1/99", dmy, 2026), (CivilDate{1999, 1, 1}));
  EXPECT_EQ(parseDate("1/1/0", dmy, 2026), (CivilDate{2000, 1, 1}));
  EXPECT_EQ(parseDate("1/1/1926", dmy, 2026), (CivilDate{1926, 1, 1}));
  // The separator need not be the style's own, and outer blanks are dropped.
  EXPECT_EQ(parseDate(" 29-2-2024 ", dmy, 2026), (CivilDate{2024, 2, 29}));
}

TEST(ParseDate, ImpossibleOrMalformedDatesAreRefused) {
  const DateStyle dmy = dateStyleFromPattern("dd/MM/yyyy");
  for (const char* t : {"31/02/2000", "29/02/1900", "0/1/2000", "1/13/2000", "32/1/2000", "", "  ", "1/1", "1/1/2000/4",
                        "a1/1/2000", "1/1/200", "1/1/20000", "001/1/2000"}) {
    EXPECT_FALSE(parseDate(t, dmy, 2026).has_value()) << t;
  }
  // The style alone fixes the field order, so 29/2 is read here as month 29 and not swapped.
  const DateStyle mdy = dateStyleFromPattern("M/d/yy");
  EXPECT_EQ(parseDate("2/29/2000", mdy, 2026), (CivilDate{2000, 2, 29}));
  EXPECT_FALSE(parseDate("29/2/2000", mdy, 2026).has_value());
}

}  // namespace
}  // namespace qv
