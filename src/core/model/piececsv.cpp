/*
 * Turns the bytes of a CSV file into piece rows, and the rows of a job back into CSV text.
 * parsePieceCsv first settles the encoding, so that the separator search and the Reader work on
 * UTF-8. The Reader feeds libcsv line by line; its callbacks gather fields until a record ends,
 * and the first record fixes which position holds which column for the records after it. The first
 * problem stops the reading and empties the rows, so a caller gets the whole list or none of it.
 * Writing puts its text together in memory before the file is replaced.
 */
#include "core/model/piececsv.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/model/jobcommands.h"

namespace qv {

namespace {

// The order carries meaning: the columns up to kQuantity are the numeric ones that a header must
// name, and the values index kColumnNames and kLimits.
enum Column { kLength, kWidth, kQuantity, kTurn, kDescription, kColumnCount };
const char* const kColumnNames[kColumnCount] = {"length", "width", "quantity", "may-turn", "description"};
// There are limits for the three numeric columns alone, so test column <= kQuantity before
// indexing.
const int kLimits[3] = {kMaxLength, kMaxWidth, kMaxQuantity};

// The result is a view into the caller's text and lives no longer than that text. Line breaks are
// not trimmed.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Changes the bytes A to Z and no others, whatever the locale. Accented capitals in UTF-8 stay as
// they are, which is why the tables that compare against this result list such words in both
// cases.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The column a header name stands for, or -1.
int columnOfName(std::string_view name) {
  std::string key;
  // Blanks, hyphens and underscores are dropped, so "May-Turn", "may_turn" and "may turn" become
  // the one key "mayturn".
  for (char c : lowerAscii(trimmed(name)))
    if (c != ' ' && c != '-' && c != '_') key += c;
  static const std::array<std::pair<const char*, int>, 17> kNames{{{"length", kLength},
                                                                   {"largo", kLength},
                                                                   {"width", kWidth},
                                                                   {"ancho", kWidth},
                                                                   {"quantity", kQuantity},
                                                                   {"qty", kQuantity},
                                                                   {"cantidad", kQuantity},
                                                                   {"mayturn", kTurn},
                                                                   {"turn", kTurn},
                                                                   {"rotate", kTurn},
                                                                   {"girar", kTurn},
                                                                   {"description", kDescription},
                                                                   {"descripcion", kDescription},
                                                                   {"descripci\xc3\xb3n", kDescription},
                                                                   {"descripci\xc3\x93n", kDescription},
                                                                   {"name", kDescription},
                                                                   {"nombre", kDescription}}};
  for (const auto& [n, column] : kNames)
    if (key == n) return column;
  // An unknown name is not a fault: its column is kept as -1 and its values are skipped.
  return -1;
}

// The separator the header line uses most outside quotes: comma, semicolon or tab (comma on a tie).
char detectSeparator(std::string_view text) {
  int counts[3] = {0, 0, 0};
  // A doubled quote inside a quoted name flips this twice, so the state comes out right after it.
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    // Reached outside quotes only, so a line break inside a quoted header name does not end the
    // count.
    if (c == '\n' || c == '\r') break;
    if (c == ',') ++counts[0];
    if (c == ';') ++counts[1];
    if (c == '\t') ++counts[2];
  }
  // The semicolon must beat the comma but may tie with the tab: counts of 0, 2 and 2 give a
  // semicolon, while 1, 1 and 0 fall through to the comma.
  if (counts[1] > counts[0] && counts[1] >= counts[2]) return ';';
  if (counts[2] > counts[0] && counts[2] > counts[1]) return '\t';
  return ',';
}

// The parse of one file: libcsv hands over the fields and the ends of records; this keeps the
// line numbers and checks each record as it ends.
class Reader {
 public:
  // The language is held by reference and must outlive the reader. A reader serves one run, since
  // finish() moves its result out.
  Reader(char separator, const Language& language) : separator_(separator), language_(language) {}

  PieceCsvRead run(std::string_view text) {
    csv_parser parser;
    // Strict mode makes a misplaced quote an error instead of part of the text, and
    // CSV_STRICT_FINI does the same for a quoted field still open at the end of the input.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
      fail(1, 0, "", language_.translate("PieceCsv", "out of memory"));
      return finish();
    }
    // Frees the buffers that libcsv holds inside the parser on each way out from here; the parser
    // itself lives on the stack.
    std::unique_ptr<csv_parser, void (*)(csv_parser*)> guard(&parser, csv_free);
    csv_set_delim(&parser, static_cast<unsigned char>(separator_));
    // The text is fed one physical line at a time, so that every record knows its line.
    std::size_t pos = 0;
    while (pos < text.size() && !result_.problem) {
      std::size_t end = pos;
      // A line ends at LF, or at a CR that no LF follows. In "a\r\nb" the scan passes the CR and
      // stops at the LF, so the pair counts as one break.
      while (end < text.size() && text[end] != '\n' &&
             !(text[end] == '\r' && (end + 1 == text.size() || text[end + 1] != '\n')))
        ++end;
      if (end < text.size()) ++end;  // the line's break belongs to it
      const std::string_view chunk = text.substr(pos, end - pos);
      if (!recordStarted_ && fields_.empty() && !blank(chunk)) {
        recordStarted_ = true;
        recordLine_ = line_;
      }
      // Both callbacks run inside this call. They cannot stop the parser, so they check for a
      // problem themselves. A short count means a syntax error, placed in the field after those
      // already gathered: with two complete fields, column 3.
      const std::size_t used = csv_parse(&parser, chunk.data(), chunk.size(), onField, onRecordEnd, this);
      if (used != chunk.size() && !result_.problem) {
        fail(line_, static_cast<int>(fields_.size()) + 1, fieldName(static_cast<int>(fields_.size())),
             csv_error(&parser) == CSV_EPARSE
                 ? language_.translate("PieceCsv",
                                       "a quote in the wrong place (a quoted field must be quoted whole, and a quote "
                                       "inside it written twice)")
                 : std::string(csv_strerror(csv_error(&parser))));
      }
      // Counted after the parse, because onRecordEnd may read line_ while the line is being
      // handled.
      ++line_;
      pos = end;
    }
    // A last record without a line break ends only here, so record() can still report a problem of
    // its own; the second test keeps that one. The record's first line is named, as line_ is
    // already past the end.
    if (!result_.problem && csv_fini(&parser, onField, onRecordEnd, this) != 0 && !result_.problem)
      fail(recordLine_, static_cast<int>(fields_.size()) + 1, fieldName(static_cast<int>(fields_.size())),
           language_.translate("PieceCsv", "a quoted field is not closed"));
    if (!result_.problem && !haveHeader_)
      fail(1, 0, "",
           language_.translate("PieceCsv",
                               "the file is empty: it needs a header row (length, width, quantity, may-turn, "
                               "description)"));
    return finish();
  }

 private:
  // libcsv takes plain functions, so the reader comes back through the last argument given to
  // csv_parse and csv_fini.
  static void onField(void* data, std::size_t size, void* self) {
    auto* r = static_cast<Reader*>(self);
    if (r->result_.problem) return;
    r->fields_.emplace_back(data ? static_cast<const char*>(data) : "", data ? size : 0);
  }
  // The fields are cleared even after a problem, and the next line that is not blank starts a new
  // record.
  static void onRecordEnd(int, void* self) {
    auto* r = static_cast<Reader*>(self);
    if (!r->result_.problem) r->record(r->recordStarted_ ? r->recordLine_ : r->line_);
    r->fields_.clear();
    r->recordStarted_ = false;
  }

  // With tab as the separator, a line of tabs is a record of empty fields and not a blank line.
  bool blank(std::string_view chunk) const {
    for (char c : chunk)
      if (c != ' ' && c != '\r' && c != '\n' && !(c == '\t' && separator_ != '\t')) return false;
    return true;
  }

  // Empty before the header is read, for a skipped column and for a position beyond the header;
  // the message then leaves the name out.
  std::string fieldName(int index) const {
    if (!haveHeader_ || index < 0 || index >= static_cast<int>(columnOf_.size()) || columnOf_[index] < 0) return {};
    return kColumnNames[columnOf_[static_cast<std::size_t>(index)]];
  }

  void fail(int line, int column, std::string field, std::string reason) {
    if (result_.problem) return;
    result_.problem = PieceCsvProblem{line, column, std::move(field), std::move(reason)};
  }

  void record(int line) {
    if (!haveHeader_) return header(line);
    bool empty = true;
    for (const std::string& f : fields_)
      if (!trimmed(f).empty()) empty = false;
    // Empty records leave before the row limit is tested, so blank lines at the end of a full list
    // do no harm.
    if (empty) return;
    // Extra fields count as a fault only when they hold something; separators trailing at the end
    // of a line are accepted.
    for (std::size_t i = columnOf_.size(); i < fields_.size(); ++i)
      if (!trimmed(fields_[i]).empty())
        return fail(
            line, static_cast<int>(i) + 1, "",
            format(language_.translate("PieceCsv", "the line has more fields than the header row names (%zu)").c_str(),
                   columnOf_.size()));
    if (static_cast<int>(result_.rows.size()) >= kMaxRows)
      return fail(line, 0, "",
                  format(language_.translate("PieceCsv", "the piece list holds at most %d rows").c_str(), kMaxRows));
    PieceRow row;
    // Stands when the file has no may-turn column or the line stops short of it.
    row.mayTurn = 1;
    for (std::size_t i = 0; i < fields_.size() && i < columnOf_.size(); ++i) {
      const int column = columnOf_[i];
      if (column < 0) continue;
      const std::string_view value = trimmed(fields_[i]);
      const int at = static_cast<int>(i) + 1;
      if (column <= kQuantity) {
        long v = 0;
        // The bound is tested before each digit is added, so v can reach at most 100000 * 10 + 9
        // and cannot overflow. An empty value leaves 0, and a sign or a decimal point is refused.
        for (char c : value) {
          if (c < '0' || c > '9' || v > 100000) {
            return fail(line, at, kColumnNames[column],
                        format(language_.translate("PieceCsv", "\"%s\" is not a whole number").c_str(),
                               std::string(value).c_str()));
          }
          v = v * 10 + (c - '0');
        }
        if (v > kLimits[column])
          return fail(line, at, kColumnNames[column],
                      column == kQuantity
                          ? format(language_.translate("PieceCsv", "%s is more than the largest %s, %d").c_str(),
                                   std::string(value).c_str(), kColumnNames[column], kLimits[column])
                          : format(language_.translate("PieceCsv", "%s is more than the largest %s, %d mm").c_str(),
                                   std::string(value).c_str(), kColumnNames[column], kLimits[column]));
        // The limit test above has to come first, or a large value would be cut to 16 bits and
        // pass as a smaller one.
        const auto n = static_cast<uint16_t>(v);
        (column == kLength ? row.length : column == kWidth ? row.width : row.quantity) = n;
      } else if (column == kTurn) {
        const std::optional<int> turn = mayTurnValue(value);
        if (!turn)
          return fail(
              line, at, kColumnNames[column],
              format(
                  language_.translate("PieceCsv", "\"%s\" is not one of yes, no, y, n, si, true, false, 1, 0").c_str(),
                  std::string(value).c_str()));
        row.mayTurn = static_cast<uint8_t>(*turn);
      } else {
        // Takes the field untrimmed, so blanks at its ends that were quoted in the file are kept.
        // Line breaks and tabs become blanks, which keeps a description on one line.
        std::string text(fields_[i]);
        for (char& c : text)
          if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        row.description.set(text);
      }
    }
    result_.rows.push_back(row);
  }

  void header(int line) {
    haveHeader_ = true;
    std::array<int, kColumnCount> seen{};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const int column = columnOfName(fields_[i]);
      // Skipped columns are entered too, so that positions here match the field positions of later
      // records.
      columnOf_.push_back(column);
      if (column < 0) continue;
      // The count is read before it is raised: "length,largo" finds 0 and then 1, and fails at
      // column 2. Columns that are passed over may repeat.
      if (seen[static_cast<std::size_t>(column)]++)
        return fail(line, static_cast<int>(i) + 1, kColumnNames[column],
                    format(language_.translate("PieceCsv", "the header row names the %s column twice").c_str(),
                           kColumnNames[column]));
    }
    // Only the numeric columns are required. Column 0 is reported because no single field is at
    // fault.
    for (int column = kLength; column <= kQuantity; ++column)
      if (!seen[static_cast<std::size_t>(column)])
        return fail(line, 0, "",
                    format(language_
                               .translate("PieceCsv",
                                          "the header row has no %s column (it must name the columns: length, "
                                          "width, quantity, may-turn, description)")
                               .c_str(),
                           kColumnNames[column]));
  }

  // Drops the rows read before the fault, so that a refused file cannot be taken in part.
  PieceCsvRead finish() {
    if (result_.problem) result_.rows.clear();
    result_.separator = separator_;
    return std::move(result_);
  }

  char separator_;
  const Language& language_;
  PieceCsvRead result_;
  // The fields of the record being read; a record may span several calls of csv_parse.
  std::vector<std::string> fields_;
  std::vector<int> columnOf_;  // the column of each field position, -1 for a column we pass over
  bool haveHeader_ = false;
  bool recordStarted_ = false;
  int recordLine_ = 1;
  int line_ = 1;
};

std::string csvField(const std::string& text) {
  // Blanks at the ends need quotes because CSV readers, libcsv among them, strip them from a bare
  // field.
  const bool quote =
      text.find_first_of(",\"\r\n") != std::string::npos ||
      (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t'));
  return quote ? quotedCsvField(text) : text;
}

}  // namespace

// The text a "b" comes out as "a ""b""".
std::string quotedCsvField(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// A column of 0 and an empty field name mean that the part is not known, and the message is worded
// without it.
std::string PieceCsvRead::message(const Language& language) const {
  if (!problem) return {};
  const PieceCsvProblem& p = *problem;
  const char* reason = p.reason.c_str();
  if (p.column <= 0 && p.field.empty())
    return format(language.translate("PieceCsv", "Line %d: %s").c_str(), p.line, reason);
  if (p.column <= 0)
    return format(language.translate("PieceCsv", "Line %d (%s): %s").c_str(), p.line, p.field.c_str(), reason);
  if (p.field.empty())
    return format(language.translate("PieceCsv", "Line %d, column %d: %s").c_str(), p.line, p.column, reason);
  return format(language.translate("PieceCsv", "Line %d, column %d (%s): %s").c_str(), p.line, p.column,
                p.field.c_str(), reason);
}

// The empty text is among the yes spellings, so a caller that must tell an empty cell from a yes
// has to test for it first.
std::optional<int> mayTurnValue(std::string_view text) {
  const std::string t = lowerAscii(trimmed(text));
  for (const char* yes : {"", "yes", "y", "si", "s\xc3\xad", "s\xc3\x8d", "s", "true", "1", "x"})
    if (t == yes) return 1;
  for (const char* no : {"no", "n", "false", "0"})
    if (t == no) return 0;
  return std::nullopt;
}

PieceCsvRead parsePieceCsv(std::string_view bytes, const Language& language) {
  // Tested before the encoding check, since UTF-16 bytes would otherwise be read as Windows-1252
  // and give a misleading fault.
  if (bytes.size() >= 2 && ((bytes[0] == '\xff' && bytes[1] == '\xfe') || (bytes[0] == '\xfe' && bytes[1] == '\xff'))) {
    PieceCsvRead r;
    r.problem = PieceCsvProblem{
        1, 0, "", language.translate("PieceCsv", "the file is UTF-16 text; save it as CSV in UTF-8 or Windows-1252")};
    return r;
  }
  // Left in place, the mark would become part of the first column's name, which would then match
  // nothing.
  if (bytes.substr(0, 3) == "\xef\xbb\xbf") bytes.remove_prefix(3);
  // Declared out here because the view below may point into it and must stay valid until the run
  // ends.
  std::string converted;
  const bool windows1252 = !isUtf8(bytes);
  if (windows1252) converted = cp1252ToUtf8(bytes);
  const std::string_view text = windows1252 ? std::string_view(converted) : bytes;
  PieceCsvRead r = Reader(detectSeparator(text), language).run(text);
  r.windows1252 = windows1252;
  return r;
}

PieceCsvRead readPieceCsvFile(const std::string& fileName, const Language& language) {
  // Binary mode keeps the line breaks as they are in the file, so the reader sees the same bytes
  // on each platform.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw IoError(fileName, std::strerror(errno));
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IoError(fileName, std::strerror(errno));
  return parsePieceCsv(bytes, language);
}

std::string pieceCsvText(const Job& job) {
  std::string out(kPieceCsvHeader);
  out += "\r\n";
  auto number = [](uint16_t v) { return v == 0 ? std::string() : std::to_string(v); };
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    // The may-turn flag alone does not make a row worth writing. Gaps close up: with rows 1 and 3
    // filled, the file has two lines, which read back as rows 1 and 2.
    if (p.length == 0 && p.width == 0 && p.quantity == 0 && p.description.empty()) continue;
    out += number(p.length) + ',' + number(p.width) + ',' + number(p.quantity) + ',' + (p.mayTurn ? "yes" : "no") +
           ',' + csvField(p.description.str()) + "\r\n";
  }
  return out;
}

void writePieceCsvFile(const std::string& fileName, const Job& job) {
  const std::string text = pieceCsvText(job);
  writeFileAtomically(fileName, std::vector<uint8_t>(text.begin(), text.end()));
}

void replacePieceRows(Job& job, const std::vector<PieceRow>& rows) {
  for (int r = 1; r <= kMaxRows; ++r) {
    // Job rows count from 1 and the vector from 0. With two rows given, rows 1 and 2 are set and
    // those from 3 on become empty.
    const auto i = static_cast<std::size_t>(r - 1);
    job.row(r) = i < rows.size() ? rows[i] : PieceRow{};
  }
}

}  // namespace qv
