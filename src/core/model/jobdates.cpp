/*
 * Translates between calendar dates and numeric text in the form that a DateStyle describes.
 * dateStyleFromPattern builds the style from a locale's pattern; formatDate and datePattern write
 * by it, while parseDate takes just the field order from it and ignores separators and padding.
 * Both formatDate and parseDate accept only real calendar dates from year 1 on, and report
 * anything else by an empty result.
 */
#include "core/model/jobdates.h"

#include <cctype>
#include <vector>

namespace qv {

namespace {

// Century years are leap only when 400 divides them: 2000 is, 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be known to lie in 1..12, as it indexes the table; both callers test it
// earlier in the same condition.
int daysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

std::string number(int v, std::size_t width) {
  std::string s = std::to_string(v);
  while (s.size() < width) s.insert(s.begin(), '0');
  return s;
}

}  // namespace

DateStyle dateStyleFromPattern(const std::string& pattern) {
  DateStyle style;
  std::vector<char> fields;  // 'd', 'M', 'y' in pattern order
  std::vector<std::string> seps(4);
  bool padDay = true, padMonth = true;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\'') return DateStyle{};  // quoted text: not a plain numeric form
    if (std::isalpha(static_cast<unsigned char>(c))) {
      std::size_t n = 0;
      while (i < pattern.size() && pattern[i] == c) ++i, ++n;
      if (c == 'd' && n <= 2) {
        padDay = n == 2;
      } else if (c == 'M' && n <= 2) {
        padMonth = n == 2;
      } else if (c == 'y' && (n == 2 || n == 4)) {
      } else {
        return DateStyle{};
      }
      // A repeated field is refused, so fields holds at most three letters and the index into seps
      // stays within its four entries.
      for (char f : fields)
        if (f == c) return DateStyle{};
      fields.push_back(c);
    } else {
      // The character goes to the slot of the fields read so far: "dd. MM. yyyy." puts a point and
      // a blank into slots 1 and 2, and a point into slot 3.
      seps[fields.size()] += c;
      ++i;
    }
  }
  if (fields.size() != 3 || !seps[0].empty()) return DateStyle{};
  const std::string order(fields.begin(), fields.end());
  if (order == "dMy") {
    style.order = DateStyle::Order::DayMonthYear;
  } else if (order == "Mdy") {
    style.order = DateStyle::Order::MonthDayYear;
  } else if (order == "yMd") {
    style.order = DateStyle::Order::YearMonthDay;
  } else {
    return DateStyle{};
  }
  // Without a separator the written digits would run together, and parseDate could not find three
  // groups.
  if (seps[1].empty() || seps[2].empty()) return DateStyle{};
  style.padDay = padDay;
  style.padMonth = padMonth;
  style.sep1 = seps[1];
  style.sep2 = seps[2];
  style.trailing = seps[3];
  return style;
}

std::string formatDate(const CivilDate& date, const DateStyle& style) {
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > daysInMonth(date.year, date.month))
    return {};
  const std::string d = number(date.day, style.padDay ? 2 : 1);
  const std::string m = number(date.month, style.padMonth ? 2 : 1);
  // Four digits keep parseDate from taking an early year for a short one: year 33 is written 0033.
  const std::string y = number(date.year, 4);
  switch (style.order) {
    case DateStyle::Order::DayMonthYear: return d + style.sep1 + m + style.sep2 + y + style.trailing;
    case DateStyle::Order::MonthDayYear: return m + style.sep1 + d + style.sep2 + y + style.trailing;
    case DateStyle::Order::YearMonthDay: return y + style.sep1 + m + style.sep2 + d + style.trailing;
  }
  return {};
}

std::string datePattern(const DateStyle& style) {
  const std::string d = style.padDay ? "dd" : "d";
  const std::string m = style.padMonth ? "MM" : "M";
  switch (style.order) {
    case DateStyle::Order::DayMonthYear: return d + style.sep1 + m + style.sep2 + "yyyy" + style.trailing;
    case DateStyle::Order::MonthDayYear: return m + style.sep1 + d + style.sep2 + "yyyy" + style.trailing;
    case DateStyle::Order::YearMonthDay: return "yyyy" + style.sep1 + m + style.sep2 + d + style.trailing;
  }
  return {};
}

std::optional<CivilDate> parseDate(const std::string& text, const DateStyle& style, int currentYear) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  std::vector<std::string> groups;
  std::size_t i = b;
  while (i < e) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      std::size_t j = i;
      while (j < e && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      groups.push_back(text.substr(i, j - i));
      i = j;
    } else {
      if (i == b) return std::nullopt;  // must begin with a digit
      ++i;
    }
  }
  // A time after the date adds groups, so "1/2/2024 10:30" is refused.
  if (groups.size() != 3) return std::nullopt;
  // Separators may be anything, but only between the groups and after the last one.
  std::string ys, ms, ds;
  switch (style.order) {
    case DateStyle::Order::DayMonthYear: ds = groups[0], ms = groups[1], ys = groups[2]; break;
    case DateStyle::Order::MonthDayYear: ms = groups[0], ds = groups[1], ys = groups[2]; break;
    case DateStyle::Order::YearMonthDay: ys = groups[0], ms = groups[1], ds = groups[2]; break;
  }
  // The lengths are limited before std::stoi, which would throw on a number too large for an int.
  if (ds.size() > 2 || ms.size() > 2) return std::nullopt;
  if (ys.size() == 3 || ys.size() > 4) return std::nullopt;
  const int day = std::stoi(ds);
  const int month = std::stoi(ms);
  int year = std::stoi(ys);
  if (ys.size() <= 2) {
    // For 2026 low is 1946, so "45" first becomes 1945, lies below low and moves on to 2045, while
    // "46" stays 1946.
    const int low = currentYear - 80;
    year += (low / 100) * 100;
    if (year < low) year += 100;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
  return CivilDate{year, month, day};
}

}  // namespace qv
