/*
 * Moves a job between its record form and the texts of the main window, and tells the user what
 * preparing the job will do to its rows. screenOf fills the window from a Job and storeScreen
 * reads it back, with the cell checks shared between typing and storing. Text that cannot be read
 * as a number or date raises ConversionError, while a number over its limit comes back from
 * checkNumberCell as a refusal with a message. preparationChanges plays the merging of equal rows
 * through on a copy, and preparationChangesText puts its result into words. Zero and an empty cell
 * mean the same throughout.
 */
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
  // Narrows to [b, e) without the outer blanks. A blank between digits, a sign or a decimal point
  // still fails below, so a valid result is never negative.
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  ok = true;
  if (b == e) return 0;
  int64_t v = 0;
  for (std::size_t i = b; i < e; ++i) {
    // Testing v before it is multiplied keeps it far inside 64 bits: at most 1000000000 * 10 + 9.
    // A longer run of digits is reported as no number at all.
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
  // Only a to z change, whatever the locale, so the bytes of accented letters pass through
  // untouched.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string fileNamePart(const std::string& name) {
  // The colon counts as a separator too, so "C:job" gives "job". A name ending in a separator
  // gives an empty text.
  const std::size_t p = name.find_last_of("/\\:");
  return p == std::string::npos ? name : name.substr(p + 1);
}

namespace {
std::string sheetsText(int sheets, const Language& language) {
  return format(language.translate("JobCommands", " %d lam.").c_str(), sheets);
}
std::string piecesText(int pieces, const Language& language) {
  return format(language.translate("JobCommands", " %d c.").c_str(), pieces);
}
}  // namespace

TotalsTexts totalsTexts(const Job& job, const Language& language) {
  const double yield = job.totalYield.value();
  auto percent = [&language](double v) { return " " + language.decimal(v, 2) + " %"; };
  // Square millimetres to square metres: a 2440 x 1220 sheet is 2976800 mm2 and shows as 2.98.
  auto squareMetres = [&language](double mm2) { return " " + language.decimal(mm2 * 0.000001, 2) + " m2."; };
  // The texts are matched to the fields of TotalsTexts by position, here and in resetTotalsTexts,
  // so a reordered field has to be moved in both.
  return TotalsTexts{
      sheetsText(static_cast<int>(job.totalSheets), language),
      piecesText(static_cast<int>(job.totalPieces), language),
      piecesText(static_cast<int>(job.piecesUsed), language),
      percent(yield),
      percent(100.0 - yield),
      squareMetres(job.totalSurface),
      squareMetres(job.surfaceUsed),
  };
}

TotalsTexts resetTotalsTexts(const Language& language) {
  return TotalsTexts{
      sheetsText(0, language), piecesText(0, language), piecesText(0, language), " 0%", " 0%", " 0 m2.", " 0 m2."};
}

std::string sheetLine(const std::string& material, const std::string& type, unsigned length, unsigned width) {
  return sheetText(material, type, length, width);
}

std::string sheetLine(const Job& job) {
  return sheetLine(job.material.str(), job.sheetType.str(), job.sheetLength, job.sheetWidth);
}

bool acceptGridKey(int column, char32_t ch) {
  // Code 8 is the backspace key, accepted in every editable column; otherwise the turn column
  // could not be corrected.
  if (ch == 8) return column >= kColLength && column <= kColDescription;
  switch (column) {
    case kColLength:
    case kColWidth:
    case kColQuantity: return (ch >= '0' && ch <= '9') || ch == ' ';
    case kColTurn: return ch == 'N' || ch == 'Y' || ch == 'n' || ch == 'y';
    // From the space to 'z', which leaves out braces and everything beyond ASCII.
    case kColDescription: return ch >= 32 && ch <= 122;
    default: return false;
  }
}

namespace {
[[noreturn]] void notAWholeNumber(const std::string& text, const Language& language) {
  throw ConversionError(
      format(language.translate("JobCommands", "\"%s\" is not a valid whole number").c_str(), text.c_str()));
}
}  // namespace

uint16_t cellNumber(const std::string& text, const Language& language) {
  bool ok = false;
  const int64_t v = wholeNumber(text, ok);
  if (!ok) notAWholeNumber(text, language);
  // Without this test the cast would wrap silently: 70000 would be stored as 4464.
  if (v > 65535)
    throw ConversionError(
        format(language.translate("JobCommands", "\"%s\" is too large a number").c_str(), text.c_str()));
  return static_cast<uint16_t>(v);
}

// Fails in two ways: text that is no number throws, while a number over the limit returns with
// refused set and the text kept, so the caller can show the message and leave the cell as typed.
CellCheck checkNumberCell(int column, const std::string& text, const Language& language) {
  CellCheck r;
  r.text = text;
  bool ok = false;
  const int64_t v = wholeNumber(text, ok);
  if (!ok) notAWholeNumber(text, language);
  // Zero is shown as an empty cell, so "0" or blanks clear the text and no limit applies.
  if (v == 0) {
    r.text.clear();
    return r;
  }
  // The limits are also written out in the messages, so a change to one of these constants needs
  // the matching text changed as well. Other columns are never refused.
  if (column == kColLength && v > kMaxLength) {
    r.refused = true;
    r.message = language.translate("JobCommands", "El largo de la pieza es muy grande\rEl tamaño máximo es 4000 mm");
  } else if (column == kColWidth && v > kMaxWidth) {
    r.refused = true;
    r.message = language.translate("JobCommands", "El ancho de la lámina es muy grande\rEl tamaño máximo es 3000 mm");
  } else if (column == kColQuantity && v > kMaxQuantity) {
    r.refused = true;
    r.message = language.translate("JobCommands", "Son demasiadas piezas\rla cantidad máxima es 1000 pzas");
  }
  return r;
}

std::string checkTurnCell(const std::string& length, const std::string& width, const std::string& quantity,
                          const std::string& turn) {
  bool ok = false;
  int64_t product = 1;
  for (const std::string* t : {&length, &width, &quantity}) {
    const int64_t v = wholeNumber(*t, ok);
    // A number that is empty, zero or unreadable makes the product 0, and the turn answer is then
    // blanked because the row is not a complete piece yet.
    product *= ok ? v : 0;
  }
  if (product == 0) return "   ";
  if (turn.empty()) return turn;
  if (turn[0] == 'N' || turn[0] == 'n') return kTurnNo;
  if (turn[0] == 'Y' || turn[0] == 'y') return kTurnYes;
  // The grid's own forms come through here unchanged: "  NO" starts with a blank, so neither
  // letter test matches it.
  return turn;
}

void storeScreen(Job& job, const JobScreen& screen, const DateStyle& style, int currentYear, const Language& language) {
  // All changes go to a copy that is assigned back at the very end, so a bad date or cell in any
  // row leaves the caller's job as it was.
  Job out = job;
  out.cutWidth = static_cast<uint8_t>(screen.cutWidth);
  out.description.set(screen.description);
  const auto date = parseDate(screen.date, style, currentYear);
  if (!date)
    throw ConversionError(
        format(language.translate("JobCommands", "\"%s\" is not a valid date (the expected form is %s)").c_str(),
               screen.date.c_str(), datePattern(style).c_str()));
  out.date = Real48::fromDouble(dateToSerial(*date));
  for (int r = 1; r <= kMaxRows; ++r) {
    const auto& c = screen.cells[static_cast<std::size_t>(r)];
    PieceRow& p = out.row(r);
    // Whichever check fails, the handler below puts the row number in front of its message; a
    // refusal is thrown for that reason instead of being returned.
    try {
      p.length = cellNumber(c[kColLength], language);
      p.width = cellNumber(c[kColWidth], language);
      p.quantity = cellNumber(c[kColQuantity], language);
      // A cell still being typed in has not been checked yet: it is refused as leaving it would be.
      for (int col : {kColLength, kColWidth, kColQuantity})
        if (const CellCheck k = checkNumberCell(col, c[static_cast<std::size_t>(col)], language); k.refused)
          throw ConversionError(k.message);
    } catch (const ConversionError& e) {
      throw ConversionError(format(language.translate("JobCommands", "Row %d: %s").c_str(), r, e.what()));
    }
    // "  NO" as the grid shows it, or an answer typed and not yet turned into it ("n", "No").
    const std::string& turn = c[kColTurn];
    // Anything that is not a no is stored as 1, including the blank turn cell of an empty or
    // incomplete row.
    p.mayTurn = turn == kTurnNo || (!turn.empty() && (turn[0] == 'N' || turn[0] == 'n')) ? 0 : 1;
    p.description.set(c[kColDescription]);
  }
  job = out;
}

JobScreen screenOf(const Job& job, const DateStyle& style, const Language& language) {
  JobScreen s;
  s.cutWidth = job.cutWidth;
  s.description = job.description.str();
  s.date = formatDate(serialToDate(job.date.value()), style);
  s.totals = totalsTexts(job, language);
  // Zero becomes an empty cell, the reverse of cellNumber, which reads an empty cell as 0.
  auto num = [](uint16_t v) { return v == 0 ? std::string() : std::to_string(v); };
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    auto& c = s.cells[static_cast<std::size_t>(r)];
    c[kColLength] = num(p.length);
    c[kColWidth] = num(p.width);
    c[kColQuantity] = num(p.quantity);
    c[kColDescription] = p.description.str();
    c[kColTurn] = p.mayTurn != 0 ? kTurnYes : kTurnNo;
    // Overrides the answer just set: a row missing any of its three numbers shows no turn answer,
    // in line with checkTurnCell.
    if (p.length == 0 || p.width == 0 || p.quantity == 0) c[kColTurn] = " ";
  }
  s.hasSheet = !job.sheetType.empty();
  if (s.hasSheet) s.sheet = sheetLine(job);
  return s;
}

std::string layoutCopyName(const std::string& chosenName) { return layoutFileNameFor(chosenName); }

void copyDataFile(const std::string& source, const std::string& destination) {
  std::error_code ec;
  // Copying a file onto itself is skipped, even when the two names are spelt differently. The
  // comparison needs an existing destination, hence the first test. If it fails, the error code
  // keeps it from throwing and copyFile goes ahead and meets the problem itself.
  if (fileExists(destination) && std::filesystem::equivalent(source, destination, ec) && !ec) return;
  copyFile(source, destination);
}

void checkJobFileName(const std::string& name, const Language& language) {
  // The name is tried on a throwaway session, so the real one keeps its file names whatever
  // happens. With no return value, a bad name can only show as an exception from setJobFileNames.
  // The messenger is declared first because the session refers to it and must be destroyed before
  // it.
  SilentMessenger quiet;
  Session probe(quiet);
  probe.language = &language;
  setJobFileNames(probe, name);
}

bool isUnnamedJob(const std::string& quoteFileName) { return quoteFileName == kEmptyQuoteFile; }

std::string windowCaption(const std::string& quoteFileName, const Language& language) {
  return "Quorvane - " +
         (isUnnamedJob(quoteFileName) ? language.translate("JobCommands", "(new job)") : fileNamePart(quoteFileName));
}

std::vector<int> incompleteRows(const Job& job) {
  std::vector<int> rows;
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    // Counts the numbers present: 0 is an empty row and 3 a complete one, so only 1 or 2 make a
    // row incomplete.
    const int given = (p.length != 0) + (p.width != 0) + (p.quantity != 0);
    if (given > 0 && given < 3) rows.push_back(r);
  }
  return rows;
}

// Goes from left to right: 600, 0, 0 gives the width column and 600, 400, 0 the quantity. A
// missing length gives the length column, and so does a complete row, so call it for incomplete
// rows.
int firstMissingColumn(const PieceRow& row) {
  if (row.length != 0 && row.width == 0) return kColWidth;
  if (row.length != 0 && row.width != 0 && row.quantity == 0) return kColQuantity;
  return kColLength;
}

namespace {

// "3", "3 and 7", "1, 2, 3 and 4"; past ten numbers the rest are counted ("1, 2, ..., 10 and 5 more").
std::string numberList(const std::vector<int>& numbers, const Language& language) {
  constexpr std::size_t kNamed = 10;
  const std::size_t named = std::min(numbers.size(), kNamed);
  std::string list;
  for (std::size_t i = 0; i < named; ++i) {
    const std::string number = std::to_string(numbers[i]);
    // The "and" goes before the last number only when all are named; for a longer list it is kept
    // for the closing count, which would otherwise be a second "and".
    if (i > 0 && i + 1 == named && numbers.size() <= kNamed)
      list = format(language.translate("JobCommands", "%s and %s").c_str(), list.c_str(), number.c_str());
    else
      list += (i > 0 ? ", " : "") + number;
  }
  if (numbers.size() > kNamed)
    list = format(language.translate("JobCommands", "%s and %d more").c_str(), list.c_str(),
                  static_cast<int>(numbers.size() - kNamed));
  return list;
}

// An empty text counts as blank too. Unlike isBlank, a tab does not.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string incompleteRowsText(const std::vector<int>& rows, const Language& language) {
  if (rows.empty()) return "";
  const std::string list = numberList(rows, language);
  return format(rows.size() == 1 ? language
                                       .translate("JobCommands",
                                                  "Row %s is incomplete (length, width or quantity missing) and will "
                                                  "be removed from the job.")
                                       .c_str()
                                 : language
                                       .translate("JobCommands",
                                                  "Rows %s are incomplete (length, width or quantity missing) and "
                                                  "will be removed from the job.")
                                       .c_str(),
                list.c_str());
}

PreparationChanges preparationChanges(const Job& job) {
  // The merge as the preparation makes it (16-bit sums aside): row k goes into the first earlier row
  // with the same length, width and turn byte, incomplete and empty rows included.
  std::array<PieceRow, kMaxRows + 1> rows{};
  // The merge changes this copy, while given() keeps looking at the job itself, so a row emptied
  // by merging still counts as one the user filled in.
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
      // Quantities add up even when one is 0: rows 600 x 400 with quantity 0 and 600 x 400 with
      // quantity 5 leave row 1 complete with 5, so it is not reported as removed, though
      // incompleteRows lists it.
      a.quantity = static_cast<uint16_t>(a.quantity + b.quantity);
      // Only the first target counts. Once row 5 has gone into row 1 its numbers are zero, and an
      // empty row 3 with the same turn byte matches it again; without the test it would be
      // recorded as merged into row 3.
      if (given(k) && into[static_cast<std::size_t>(k)] == 0) into[static_cast<std::size_t>(k)] = i;
      b.length = b.width = b.quantity = 0;
    }
  }
  // Looks at the rows after merging, so it must not be called before the loops above have
  // finished.
  auto complete = [&rows](int r) {
    const PieceRow& p = rows[static_cast<std::size_t>(r)];
    return p.length != 0 && p.width != 0 && p.quantity != 0;
  };

  PreparationChanges out;
  for (int r = 1; r <= kMaxRows; ++r) {
    if (!given(r)) continue;
    const int target = into[static_cast<std::size_t>(r)];
    // A row that was not merged is left out of the result when complete and listed as removed when
    // not.
    if (target == 0) {
      if (!complete(r)) out.removed.push_back(r);
      continue;
    }
    if (!complete(target)) {  // merged into a row that is removed itself
      out.removed.push_back(r);
      continue;
    }
    // Groups are found by target row and created on first use, so they stand in the order of their
    // first merged row. The iterator is taken from insert because growing the vector invalidates
    // the old one.
    auto m =
        std::find_if(out.merges.begin(), out.merges.end(), [target](const RowMerge& g) { return g.into == target; });
    if (m == out.merges.end()) m = out.merges.insert(out.merges.end(), RowMerge{target, {}, {}});
    m->rows.push_back(r);
    const std::string d = job.row(r).description.str();
    // A description is lost when it holds text that differs from the target's. This is so even if
    // the target has none, because the target's own description is the one compared and it is not
    // filled in.
    if (!blank(d) && d != job.row(target).description.str()) m->descriptionsLost.push_back(r);
  }
  return out;
}

std::string preparationChangesText(const PreparationChanges& changes, const Language& language) {
  // Empty when no row is removed; with no merges either, the whole result is empty and there is
  // nothing to tell the user.
  std::string text = incompleteRowsText(changes.removed, language);
  constexpr std::size_t kNamed = 10;
  for (std::size_t i = 0; i < changes.merges.size() && i < kNamed; ++i) {
    const RowMerge& m = changes.merges[i];
    // The target goes first, then the rows merged into it, which come later in the job, so the
    // list is in rising order: row 4 merged into row 1 reads "1 and 4".
    std::vector<int> all{m.into};
    all.insert(all.end(), m.rows.begin(), m.rows.end());
    const std::string rows = numberList(all, language);
    const std::string lost = numberList(m.descriptionsLost, language);
    std::string line;
    if (m.descriptionsLost.empty())
      line = format(
          language.translate("JobCommands", "Rows %s are the same piece and will be merged into row %d.").c_str(),
          rows.c_str(), m.into);
    else if (m.descriptionsLost.size() == 1)
      line = format(language
                        .translate("JobCommands",
                                   "Rows %s are the same piece and will be merged into row %d; the description of "
                                   "row %s goes.")
                        .c_str(),
                    rows.c_str(), m.into, lost.c_str());
    else
      line = format(language
                        .translate("JobCommands",
                                   "Rows %s are the same piece and will be merged into row %d; the descriptions of "
                                   "rows %s go.")
                        .c_str(),
                    rows.c_str(), m.into, lost.c_str());
    text += (text.empty() ? "" : "\r") + line;
  }
  // Ten lines have been written by now, so the text cannot be empty and the line break needs no
  // test. With 12 groups the count given is 2.
  if (changes.merges.size() > kNamed)
    text += "\r" + format(language.translate("JobCommands", "%d more groups of equal rows will be merged.").c_str(),
                          static_cast<int>(changes.merges.size() - kNamed));
  return text;
}

}  // namespace qv
