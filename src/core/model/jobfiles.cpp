/*
 * Turns quote and layout files into job and placement records and back, and derives sheet groups,
 * totals and piece rectangles from the records. The two file names are set as a pair in the
 * session, while the reading and writing functions take their file name as an argument. Records
 * read from a layout file all pass through placementFault before the caller gets them; writing
 * does not check them. The order of the records matters: groupLayouts, on which layoutNumber and
 * layoutTotals rest, joins only neighbours.
 */
#include "core/model/jobfiles.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/model/session.h"

namespace qv {

namespace {
// Byte offset of the start of the last `count` UTF-8 characters of s (0 when s has no more).
std::size_t startOfLastChars(const std::string& s, std::size_t count) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the inner loop steps over them to
  // the lead byte and an accented letter counts once. For "peñas" and 3 the result is 2, the first
  // byte of "ñ".
  std::size_t i = s.size();
  while (count > 0 && i > 0) {
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    --count;
  }
  return i;
}

std::string lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // the bytes of accented letters would be where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

std::string layoutFileNameFor(const std::string& quoteFileName) {
  // The cut counts characters and does not look for a dot, so "peñas" gives "peOPT" and no
  // character is split.
  return quoteFileName.substr(0, startOfLastChars(quoteFileName, 3)) + "OPT";
}

void setJobFileNames(Session& session, const std::string& quoteFileName) {
  const Language& language = *session.language;
  // Both checks come before the first assignment, so a refused name leaves the session with its
  // old, matching pair.
  if (utf8Length(quoteFileName) > kMaxFileNameLength)
    throw IoError(
        quoteFileName,
        language.translate("JobFiles", "the file name is longer than 80 characters; choose a shorter name or folder"));
  const std::string layout = layoutFileNameFor(quoteFileName);
  // Compared without regard to case: "casa.opt" gives "casa.OPT", which is the same file where the
  // file system ignores case, and saving the layout would overwrite the quote.
  if (lower(layout) == lower(quoteFileName))
    throw IoError(quoteFileName, language.translate("JobFiles",
                                                    "a quote file cannot end in \"OPT\": that is the "
                                                    "name of its layout file"));
  session.quoteFileName = quoteFileName;
  session.layoutFileName = layout;
}

Job readQuoteFile(const std::string& fileName, const Language& language) {
  RecordFile f(fileName, Job::kSize, RecordFile::Mode::Read, language);
  if (f.size() < 1) throw IoError(fileName, language.translate("JobFiles", "the file is not a complete quote file"));
  std::vector<uint8_t> buf(Job::kSize);
  f.read(buf.data());
  f.close();
  return Job::fromBytes(buf.data());
}

void writeQuoteFile(const std::string& fileName, const Job& job) { writeFileAtomically(fileName, job.toBytes()); }

std::vector<Placement> readLayoutFile(const std::string& fileName, const Language& language) {
  RecordFile f(fileName, Placement::kSize, RecordFile::Mode::Read, language);
  const std::size_t n = f.size();
  std::vector<Placement> out(n);
  uint8_t buf[Placement::kSize];
  for (std::size_t i = 0; i < n; ++i) {
    f.read(buf);
    out[i].decode(buf);
  }
  f.close();
  // Checked only once all records are decoded; an exception here discards the whole list, so no
  // caller works with part of a layout.
  checkLayoutRecords(fileName, out, language);
  return out;
}

namespace {
// Whether `count` pieces of `step` from `start` end inside `sheet`, the last one's cut allowed past
// the edge (see placementFault).
bool runFits(int64_t start, int64_t count, int64_t step, int64_t sheet) {
  if (count == 0) return true;
  // The slack stays below one piece, so a whole piece can't lie past the edge. Pieces of 500 mm
  // get 255: four from 2000 end at 4000 and fit a sheet of 3900. Pieces of 100 mm get only 99. The
  // step must be at least 1, which placementFault ensures first.
  const int64_t slack = std::min<int64_t>(kMaxCutWidth, step - 1);
  return start + count * step <= sheet + slack;
}

int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t r = 0;
  // Every overflow becomes the largest value, which is right only upwards, so the operands must
  // not be negative.
  return __builtin_add_overflow(a, b, &r) ? std::numeric_limits<int64_t>::max() : r;
}
int64_t saturatingMul(int64_t a, int64_t b) {
  int64_t r = 0;
  return __builtin_mul_overflow(a, b, &r) ? std::numeric_limits<int64_t>::max() : r;
}
}  // namespace

std::optional<std::string> placementFault(const Placement& r, const Language& language) {
  if (r.sheetLength == 0 || r.sheetWidth == 0)
    return format(language.translate("JobFiles", "its sheet of %d x %d mm has no size").c_str(), int{r.sheetLength},
                  int{r.sheetWidth});
  // 0 names no entry: the add-sheets command writes it for a piece that the job's table does not hold.
  if (r.pieceType > kTableSize)
    return format(language.translate("JobFiles", "its piece type %d is not one of 0 to %d").c_str(), int{r.pieceType},
                  kTableSize);
  const int64_t pieces = r.piecesPerSheet();
  // Without pieces, the piece size and position are not looked at, so they may hold anything.
  if (pieces == 0) return std::nullopt;
  if (pieces > kMaxRecordPieces)
    return format(language.translate("JobFiles", "it holds %lld pieces on one sheet").c_str(),
                  static_cast<long long>(pieces));
  if (r.pieceLength == 0 || r.pieceWidth == 0)
    return format(language.translate("JobFiles", "its pieces of %d x %d mm have no size").c_str(), int{r.pieceLength},
                  int{r.pieceWidth});
  // The pieces' block is as long as its longer kind of row and has one more row for a partial one:
  // 2 full rows of 4 and a partial row of 1 are checked as 4 along and 3 across.
  const int64_t along = std::max(r.piecesPerRow, r.piecesInPartialRow);
  const int64_t rows = int64_t{r.fullRows} + (r.piecesInPartialRow > 0 ? 1 : 0);
  if (!runFits(r.bandStart, along, r.pieceLength, r.sheetLength) ||
      !runFits(r.rowStart, rows, r.pieceWidth, r.sheetWidth))
    return format(language.translate("JobFiles", "its pieces reach beyond its sheet of %d x %d mm").c_str(),
                  int{r.sheetLength}, int{r.sheetWidth});
  return std::nullopt;
}

void checkLayoutRecords(const std::string& fileName, const std::vector<Placement>& records, const Language& language) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (const std::optional<std::string> fault = placementFault(records[i], language))
      throw IoError(fileName, format(language.translate("JobFiles", "record %d is damaged: %s").c_str(),
                                     static_cast<int>(i + 1), fault->c_str()));
  }
}

std::vector<uint8_t> encodeLayout(const std::vector<Placement>& records) {
  // Records lie end to end without a header, as readLayoutFile expects; an empty list gives no
  // bytes.
  std::vector<uint8_t> bytes(records.size() * Placement::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * Placement::kSize);
  return bytes;
}

void writeLayoutFile(const std::string& fileName, const std::vector<Placement>& records) {
  writeFileAtomically(fileName, encodeLayout(records));
}

std::vector<SheetLayout> groupLayouts(const std::vector<Placement>& records) {
  std::vector<SheetLayout> out;
  for (const Placement& r : records) {
    // Only the previous group is compared, so a number that comes back later opens a second group:
    // layouts 1, 1, 2, 1 give three groups.
    if (out.empty() || out.back().layout != r.layout) {
      SheetLayout l;
      l.layout = r.layout;
      l.sheetsUpToHere = r.sheetsUpToHere;
      l.repeat = r.repeat;
      l.sheetLength = r.sheetLength;
      l.sheetWidth = r.sheetWidth;
      l.remainder = r.remainder;
      out.push_back(std::move(l));
    }
    out.back().records.push_back(r);
  }
  return out;
}

SheetLayout layoutNumber(const std::vector<Placement>& records, uint16_t n) {
  // The first group with the number wins, and is returned as a copy because the grouped list is
  // temporary.
  for (SheetLayout& l : groupLayouts(records))
    if (l.layout == n) return l;
  return {};
}

LayoutTotals layoutTotals(const std::vector<Placement>& records) {
  LayoutTotals t;
  for (const Placement& r : records) {
    const int64_t pieces = int64_t{r.piecesPerSheet()} * r.repeat;  // below 2^48
    t.piecesPlaced = saturatingAdd(t.piecesPlaced, pieces);
    t.surfaceUsed = saturatingAdd(t.surfaceUsed, saturatingMul(int64_t{r.pieceLength} * r.pieceWidth, pieces));
  }
  // Sheets are counted per group, not per record, since the records of a layout share its sheets:
  // two records of a layout repeated 3 times add 3 sheets, not 6.
  for (const SheetLayout& l : groupLayouts(records)) {
    t.sheetsSurface = saturatingAdd(t.sheetsSurface, int64_t{l.sheetLength} * l.sheetWidth * l.repeat);  // < 2^48
    t.sheets += l.repeat;
    ++t.layouts;
  }
  return t;
}

int64_t netPieceArea(const std::vector<Placement>& records, uint8_t cutWidth) {
  int64_t area = 0;
  for (const Placement& r : records) {
    // Held at 0 for a piece narrower than the cut; otherwise two negative sides would multiply to
    // a positive area. A piece of 504 x 304 with a cut of 4 counts as 500 x 300.
    const int64_t length = std::max<int64_t>(0, int64_t{r.pieceLength} - cutWidth);
    const int64_t width = std::max<int64_t>(0, int64_t{r.pieceWidth} - cutWidth);
    area += length * width * r.piecesPerSheet() * r.repeat;
  }
  return area;
}

std::vector<PieceRect> recordPieces(const Placement& r) {
  std::vector<PieceRect> out;
  // Only the presence of a fault counts here, its text is dropped. The check must precede the
  // reserve and the loops, whose size it limits.
  if (placementFault(r)) return out;  // below: fewer than 2^16 pieces, every position below 2^17
  out.reserve(static_cast<std::size_t>(r.piecesPerSheet()));
  for (int j = 0; j < r.fullRows; ++j)
    for (int k = 0; k < r.piecesPerRow; ++k)
      out.push_back({r.bandStart + k * r.pieceLength, r.rowStart + j * r.pieceWidth, r.pieceLength, r.pieceWidth});
  // The partial row follows the full ones: with rowStart 0, 2 full rows and a piece width of 300
  // it lies at y = 600, or at rowStart itself when there are no full rows.
  for (int k = 0; k < r.piecesInPartialRow; ++k)
    out.push_back(
        {r.bandStart + k * r.pieceLength, r.rowStart + r.fullRows * r.pieceWidth, r.pieceLength, r.pieceWidth});
  return out;
}

}  // namespace qv
