#pragma once

// Job dates as the user types and reads them: the numeric short date form of the user's locale,
// always with a four-digit year, read back leniently (any separators, one- or two-digit years
// placed in a window around the current year).

#include <optional>
#include <string>

#include "core/base/real48.h"

namespace qv {

struct DateStyle {
  enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };
  Order order = Order::DayMonthYear;
  bool padDay = true;      // "05" rather than "5"
  bool padMonth = true;    // "03" rather than "3"
  std::string sep1 = "/";  // between the first and the second field
  std::string sep2 = "/";  // between the second and the third field
  std::string trailing;    // after the third field (some locales end with a point)
};

// The style of a Qt-style date pattern ("dd/MM/yy", "M/d/yyyy", "yyyy-MM-dd", "dd.MM.yy", ...).
// A pattern that is not purely numeric (month names, weekdays) gives the default dd/MM/yyyy.
DateStyle dateStyleFromPattern(const std::string& pattern);

// The date in the style, with a four-digit year. A date that is no calendar date of the years
// 1 to 9999 (the 0/0/0 of a damaged day count, 31/02, month 13) is written as an empty text.
std::string formatDate(const CivilDate& date, const DateStyle& style);

// Reads three groups of digits in the style's order, separated by anything that is not a digit,
// with blanks allowed around. A year of one or two digits lies between currentYear - 80 and
// currentYear + 19 ("26" in 2026 is 2026, "47" is 1947); a year of four digits is taken as it is.
// Impossible dates (31/02/2000, month 13) and anything else give no date.
std::optional<CivilDate> parseDate(const std::string& text, const DateStyle& style, int currentYear);

// The pattern in Qt's notation that formatDate writes (for showing the user what is expected).
std::string datePattern(const DateStyle& style);

}  // namespace qv
