#include "core/model/jobcommands.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/sheetname.h"

namespace qv {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The whole number of a text, or -1 when the text is not one (blanks around allowed; empty is 0).
int64_t wholeNumber(const std::string& text, bool& ok) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  ok = true;
  if (b == e) return 0;
  int64_t v = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (text[i] < '0' || text[i] > '9' || v > 1000000000) {
      ok = false;
      return -1;
    }
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

}  // namespace

std::string asciiUpperCase(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string fileNamePart(const std::string& name) {
  const std::size_t p = name.find_last_of("/\\:");
  return p == std::string::npos ? name : name.substr(p + 1);
}

TotalsTexts totalsTexts(const Job& job, char decimalSeparator) {
  auto fixed = [decimalSeparator](const char* fmt, double v) {
    std::string s = format(fmt, v);
    for (char& c : s)
      if (c == '.') c = decimalSeparator;
    return s;
  };
  const double yield = job.totalYield.value();
  return TotalsTexts{
      format(" %d lam.", static_cast<int>(job.totalSheets)),
      format(" %d c.", static_cast<int>(job.totalPieces)),
      format(" %d c.", static_cast<int>(job.piecesUsed)),
      fixed(" %.2f %%", yield),
      fixed(" %.2f %%", 100.0 - yield),
      fixed(" %.2f m2.", job.totalSurface * 0.000001),
      fixed(" %.2f m2.", job.surfaceUsed * 0.000001),
  };
}

TotalsTexts resetTotalsTexts() { return TotalsTexts{" 0 lam.", " 0 c.", " 0 c.", " 0%", " 0%", " 0 m2.", " 0 m2."}; }

std::string sheetLine(const std::string& material, const std::string& type, unsigned length, unsigned width) {
  return sheetText(material, type, length, width);
}

std::string sheetLine(const Job& job) {
  return sheetLine(job.material.str(), job.sheetType.str(), job.sheetLength, job.sheetWidth);
}

bool acceptGridKey(int column, char32_t ch) {
  if (ch == 8) return column >= kColLength && column <= kColDescription;
  switch (column) {
    case kColLength:
    case kColWidth:
    case kColQuantity: return (ch >= '0' && ch <= '9') || ch == ' ';
    case kColTurn: return ch == 'N' || ch == 'Y' || ch == 'n' || ch == 'y';
    case kColDescription: return ch >= 32 && ch <= 122;
    default: return false;
  }
}

uint16_t cellNumber(const std::string& text) {
  bool ok = false;
  const int64_t v = wholeNumber(text, ok);
  if (!ok) throw ConversionError("\"" + text + "\" is not a valid whole number");
  if (v > 65535) throw ConversionError("\"" + text + "\" is too large a number");
  return static_cast<uint16_t>(v);
}

CellCheck checkNumberCell(int column, const std::string& text) {
  CellCheck r;
  r.text = text;
  bool ok = false;
  const int64_t v = wholeNumber(text, ok);
  if (!ok) throw ConversionError("\"" + text + "\" is not a valid whole number");
  if (v == 0) {
    r.text.clear();
    return r;
  }
  if (column == kColLength && v > kMaxLength) {
    r.refused = true;
    r.message = "El largo de la pieza es muy grande\rEl tamaño máximo es 4000 mm";
  } else if (column == kColWidth && v > kMaxWidth) {
    r.refused = true;
    r.message = "El ancho de la lámina es muy grande\rEl tamaño máximo es 3000 mm";
  } else if (column == kColQuantity && v > kMaxQuantity) {
    r.refused = true;
    r.message = "Son demasiadas piezas\rla cantidad máxima es 1000 pzas";
  }
  return r;
}

std::string checkTurnCell(const std::string& length, const std::string& width, const std::string& quantity,
                          const std::string& turn) {
  bool ok = false;
  int64_t product = 1;
  for (const std::string* t : {&length, &width, &quantity}) {
    const int64_t v = wholeNumber(*t, ok);
    product *= ok ? v : 0;
  }
  if (product == 0) return "   ";
  if (turn.empty()) return turn;
  if (turn[0] == 'N' || turn[0] == 'n') return kTurnNo;
  if (turn[0] == 'Y' || turn[0] == 'y') return kTurnYes;
  return turn;
}

void storeScreen(Job& job, const JobScreen& screen, const DateStyle& style, int currentYear) {
  Job out = job;
  out.cutWidth = static_cast<uint8_t>(screen.cutWidth);
  out.description.set(screen.description);
  const auto date = parseDate(screen.date, style, currentYear);
  if (!date)
    throw ConversionError("\"" + screen.date + "\" is not a valid date (the expected form is " + datePattern(style) +
                          ")");
  out.date = Real48::fromDouble(dateToSerial(*date));
  for (int r = 1; r <= kMaxRows; ++r) {
    const auto& c = screen.cells[static_cast<std::size_t>(r)];
    PieceRow& p = out.row(r);
    try {
      p.length = cellNumber(c[kColLength]);
      p.width = cellNumber(c[kColWidth]);
      p.quantity = cellNumber(c[kColQuantity]);
      // A cell still being typed in has not been checked yet: it is refused as leaving it would be.
      for (int col : {kColLength, kColWidth, kColQuantity})
        if (const CellCheck k = checkNumberCell(col, c[static_cast<std::size_t>(col)]); k.refused)
          throw ConversionError(k.message);
    } catch (const ConversionError& e) {
      throw ConversionError(format("Row %d: ", r) + e.what());
    }
    // "  NO" as the grid shows it, or an answer typed and not yet turned into it ("n", "No").
    const std::string& turn = c[kColTurn];
    p.mayTurn = turn == kTurnNo || (!turn.empty() && (turn[0] == 'N' || turn[0] == 'n')) ? 0 : 1;
    p.description.set(c[kColDescription]);
  }
  job = out;
}

JobScreen screenOf(const Job& job, const DateStyle& style, char decimalSeparator) {
  JobScreen s;
  s.cutWidth = job.cutWidth;
  s.description = job.description.str();
  s.date = formatDate(serialToDate(job.date.value()), style);
  s.totals = totalsTexts(job, decimalSeparator);
  auto num = [](uint16_t v) { return v == 0 ? std::string() : std::to_string(v); };
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    auto& c = s.cells[static_cast<std::size_t>(r)];
    c[kColLength] = num(p.length);
    c[kColWidth] = num(p.width);
    c[kColQuantity] = num(p.quantity);
    c[kColDescription] = p.description.str();
    c[kColTurn] = p.mayTurn != 0 ? kTurnYes : kTurnNo;
    if (p.length == 0 || p.width == 0 || p.quantity == 0) c[kColTurn] = " ";
  }
  s.hasSheet = !job.sheetType.empty();
  if (s.hasSheet) s.sheet = sheetLine(job);
  return s;
}

std::string layoutCopyName(const std::string& chosenName) { return layoutFileNameFor(chosenName); }

void copyDataFile(const std::string& source, const std::string& destination) {
  std::error_code ec;
  if (fileExists(destination) && std::filesystem::equivalent(source, destination, ec) && !ec) return;
  copyFile(source, destination);
}

void checkJobFileName(const std::string& name) {
  SilentMessenger quiet;
  Session probe(quiet);
  setJobFileNames(probe, name);
}

bool isUnnamedJob(const std::string& quoteFileName) { return quoteFileName == kEmptyQuoteFile; }

std::string windowCaption(const std::string& quoteFileName) {
  return "Quorvane - " + (isUnnamedJob(quoteFileName) ? std::string("(new job)") : fileNamePart(quoteFileName));
}

std::vector<int> incompleteRows(const Job& job) {
  std::vector<int> rows;
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    const int given = (p.length != 0) + (p.width != 0) + (p.quantity != 0);
    if (given > 0 && given < 3) rows.push_back(r);
  }
  return rows;
}

int firstMissingColumn(const PieceRow& row) {
  if (row.length != 0 && row.width == 0) return kColWidth;
  if (row.length != 0 && row.width != 0 && row.quantity == 0) return kColQuantity;
  return kColLength;
}

namespace {

// "3", "3 and 7", "1, 2, 3 and 4"; past ten numbers the rest are counted ("1, 2, ..., 10 and 5 more").
std::string numberList(const std::vector<int>& numbers) {
  constexpr std::size_t kNamed = 10;
  const std::size_t named = std::min(numbers.size(), kNamed);
  std::string list;
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) list += (i + 1 == named && numbers.size() <= kNamed) ? " and " : ", ";
    list += std::to_string(numbers[i]);
  }
  if (numbers.size() > kNamed) list += " and " + std::to_string(numbers.size() - kNamed) + " more";
  return list;
}

std::string rowsWord(const std::vector<int>& rows) { return rows.size() == 1 ? "row " : "rows "; }

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string incompleteRowsText(const std::vector<int>& rows) {
  if (rows.empty()) return "";
  const std::string list = numberList(rows);
  return (rows.size() == 1 ? "Row " + list + " is" : "Rows " + list + " are") +
         " incomplete (length, width or quantity missing) and will be removed from the job.";
}

PreparationChanges preparationChanges(const Job& job) {
  // The merge as the preparation makes it (16-bit sums aside): row k goes into the first earlier row
  // with the same length, width and turn byte, incomplete and empty rows included.
  std::array<PieceRow, kMaxRows + 1> rows{};
  for (int r = 1; r <= kMaxRows; ++r) rows[static_cast<std::size_t>(r)] = job.row(r);
  std::array<int, kMaxRows + 1> into{};
  auto given = [&job](int r) {
    const PieceRow& p = job.row(r);
    return p.length != 0 || p.width != 0 || p.quantity != 0;
  };
  for (int i = 1; i < kMaxRows; ++i) {
    PieceRow& a = rows[static_cast<std::size_t>(i)];
    for (int k = i + 1; k <= kMaxRows; ++k) {
      PieceRow& b = rows[static_cast<std::size_t>(k)];
      if (a.width != b.width || a.length != b.length || a.mayTurn != b.mayTurn) continue;
      a.quantity = static_cast<uint16_t>(a.quantity + b.quantity);
      if (given(k) && into[static_cast<std::size_t>(k)] == 0) into[static_cast<std::size_t>(k)] = i;
      b.length = b.width = b.quantity = 0;
    }
  }
  auto complete = [&rows](int r) {
    const PieceRow& p = rows[static_cast<std::size_t>(r)];
    return p.length != 0 && p.width != 0 && p.quantity != 0;
  };

  PreparationChanges out;
  for (int r = 1; r <= kMaxRows; ++r) {
    if (!given(r)) continue;
    const int target = into[static_cast<std::size_t>(r)];
    if (target == 0) {
      if (!complete(r)) out.removed.push_back(r);
      continue;
    }
    if (!complete(target)) {  // merged into a row that is removed itself
      out.removed.push_back(r);
      continue;
    }
    auto m =
        std::find_if(out.merges.begin(), out.merges.end(), [target](const RowMerge& g) { return g.into == target; });
    if (m == out.merges.end()) m = out.merges.insert(out.merges.end(), RowMerge{target, {}, {}});
    m->rows.push_back(r);
    const std::string d = job.row(r).description.str();
    if (!blank(d) && d != job.row(target).description.str()) m->descriptionsLost.push_back(r);
  }
  return out;
}

std::string preparationChangesText(const PreparationChanges& changes) {
  std::string text = incompleteRowsText(changes.removed);
  constexpr std::size_t kNamed = 10;
  for (std::size_t i = 0; i < changes.merges.size() && i < kNamed; ++i) {
    const RowMerge& m = changes.merges[i];
    std::vector<int> all{m.into};
    all.insert(all.end(), m.rows.begin(), m.rows.end());
    std::string line =
        "Rows " + numberList(all) + " are the same piece and will be merged into row " + std::to_string(m.into);
    if (!m.descriptionsLost.empty())
      line += "; the description" + std::string(m.descriptionsLost.size() == 1 ? " of " : "s of ") +
              rowsWord(m.descriptionsLost) + numberList(m.descriptionsLost) +
              (m.descriptionsLost.size() == 1 ? " goes" : " go");
    text += (text.empty() ? "" : "\r") + line + ".";
  }
  if (changes.merges.size() > kNamed)
    text += "\r" + std::to_string(changes.merges.size() - kNamed) + " more groups of equal rows will be merged.";
  return text;
}

}  // namespace qv
