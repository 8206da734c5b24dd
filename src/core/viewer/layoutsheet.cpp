/*
 * Finds out which board a layout was cut from and puts it into words. layoutSheet classifies the
 * sheet by its remainder record first, then by comparing its size with the job's sheet, the full
 * standard sheets and the halves, in that order; layoutSheetText turns the result into a sentence.
 * Store files are read anew on each lookup and nothing is cached. A failed read becomes a lookup
 * state or an empty list, so the text can still be made.
 */
#include "core/viewer/layoutsheet.h"

#include <exception>
#include <vector>

#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/catalog/sheetfile.h"
#include "core/catalog/standardsheets.h"
#include "core/model/session.h"
#include "core/remainders/remainderfile.h"
#include "core/remainders/store.h"

namespace qv {

namespace {

// The same board, either way round.
bool sameSize(unsigned length, unsigned width, unsigned otherLength, unsigned otherWidth) {
  return (length == otherLength && width == otherWidth) || (length == otherWidth && width == otherLength);
}

// A stored code as one line of text: control characters become '?', the blanks around it go.
std::string codeText(const ShortString<15>& code) {
  // Cleaned while still in the one-byte code page, where each character is one byte; the
  // conversion to UTF-8 comes last.
  std::string bytes = code.bytes();
  for (char& c : bytes)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F) c = '?';
  const std::size_t first = bytes.find_first_not_of(' ');
  // A code of blanks alone counts as no code, which selects the wording without one.
  if (first == std::string::npos) return {};
  bytes = bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
  return cp1252ToUtf8(bytes);
}

// Record `sheet.record` of the store, when it is there.
void lookUpRemainder(const std::string& store, LayoutSheet& sheet) {
  // Set first, so that both early returns below, for a missing file and for a record past the end,
  // leave the right answer.
  sheet.lookup = RemainderLookup::NotInStore;
  if (!fileExists(store)) return;
  try {
    RecordFile f(store, Remainder::kSize, RecordFile::Mode::Read);
    const auto record = static_cast<std::size_t>(sheet.record);
    if (record >= f.size()) return;
    uint8_t bytes[Remainder::kSize];
    f.seek(record);
    f.read(bytes);
    f.close();
    Remainder r;
    r.decode(bytes);
    sheet.lookup = RemainderLookup::Found;
    sheet.code = codeText(r.code);
    sheet.storedLength = r.length;
    sheet.storedWidth = r.width;
  } catch (const std::exception&) {
    // Also reached when decoding fails, so Found never stands beside a half-read record.
    sheet.lookup = RemainderLookup::Unreadable;
  }
}

// The records of MoreUsed.db that are there and have a size; none when it is missing or unreadable.
std::vector<CatalogSheet> standardSlots(const Session& session) {
  const std::string file = standardSheetsPath(session);
  try {
    if (fileExists(file)) return readSheetFile(file);
  } catch (const std::exception&) {
  }
  // With no slots, only the job's sheet and its halves can still be recognised.
  return {};
}

bool hasSize(const CatalogSheet& s) { return s.length > 0 && s.width > 0; }

}  // namespace

LayoutSheet layoutSheet(const Session& session, uint16_t sheetLength, uint16_t sheetWidth, int32_t remainder) {
  LayoutSheet sheet;
  sheet.length = sheetLength;
  sheet.width = sheetWidth;
  // A record number decides before any size is compared, so a remainder as large as the job's
  // sheet is still named as a remainder.
  if (remainder >= 0) {
    sheet.kind = LayoutSheetKind::Remainder;
    sheet.record = remainder;
    lookUpRemainder(remainderStorePath(session), sheet);
    return sheet;
  }
  const Job& job = session.job;
  if (sameSize(sheetLength, sheetWidth, job.sheetLength, job.sheetWidth)) return sheet;

  const std::vector<CatalogSheet> slots = standardSlots(session);
  std::vector<CatalogSheet> halves;
  // Slot 0 is skipped. Slots 1 to 4 hold full sheets, which are halved for the later comparison;
  // the slots after them are taken as halves already.
  for (std::size_t k = 1; k < slots.size() && k < kStandardSheetSlots; ++k) {
    if (!hasSize(slots[k])) continue;
    // Returns at once, while halves are only collected here and compared after the loop. A size
    // that is both a full sheet and the half of another is therefore named as the full sheet.
    if (k <= 4 && sameSize(sheetLength, sheetWidth, slots[k].length, slots[k].width)) {
      sheet.kind = LayoutSheetKind::StandardSheet;
      return sheet;
    }
    halves.push_back(k <= 4 ? halfSheet(slots[k]) : slots[k]);
  }
  CatalogSheet own;
  own.length = job.sheetLength;
  own.width = job.sheetWidth;
  halves.push_back(halfSheet(own));
  // The job's sheet is halved a second time with its sides swapped, so a cut across either side is
  // recognised; a standard sheet is halved only as stored.
  std::swap(own.length, own.width);
  halves.push_back(halfSheet(own));
  // A half without a size is passed over, or a layout of size 0 x 0 would match it.
  for (const CatalogSheet& h : halves)
    if (hasSize(h) && sameSize(sheetLength, sheetWidth, h.length, h.width)) {
      sheet.kind = LayoutSheetKind::HalfSheet;
      return sheet;
    }
  sheet.kind = LayoutSheetKind::OtherSheet;
  return sheet;
}

LayoutSheet layoutSheet(const Session& session, const SheetLayout& layout) {
  return layoutSheet(session, layout.sheetLength, layout.sheetWidth, layout.remainder);
}

// The translated texts serve as format strings, so a translation must keep the placeholders in the
// same order and of the same types.
std::string layoutSheetText(const LayoutSheet& s, const Language& language) {
  const int length = s.length, width = s.width;
  switch (s.kind) {
    case LayoutSheetKind::JobSheet:
    case LayoutSheetKind::OtherSheet: return {};
    case LayoutSheetKind::StandardSheet:
      return format(language.translate("LayoutSheet", "Standard sheet %d x %d").c_str(), length, width);
    case LayoutSheetKind::HalfSheet:
      return format(language.translate("LayoutSheet", "Half sheet %d x %d").c_str(), length, width);
    case LayoutSheetKind::Remainder: break;
  }
  // Records are counted from 1 for the user, as every message about the store counts them.
  const long long record = int64_t{s.record} + 1;
  switch (s.lookup) {
    case RemainderLookup::NotInStore:
      return format(language.translate("LayoutSheet", "Remainder record %lld, %d x %d (not in the store)").c_str(),
                    record, length, width);
    case RemainderLookup::Unreadable:
      return format(
          language.translate("LayoutSheet", "Remainder record %lld, %d x %d (the store cannot be read)").c_str(),
          record, length, width);
    case RemainderLookup::Found: break;
  }
  const int storedLength = s.storedLength, storedWidth = s.storedWidth;
  // Turning the board is no difference: 1200 x 800 stored as 800 x 1200 gets the short wording,
  // while 1100 x 800 is reported with its stored size.
  if (sameSize(s.storedLength, s.storedWidth, s.length, s.width)) {
    if (s.code.empty())
      return format(language.translate("LayoutSheet", "Remainder %d x %d (record %lld)").c_str(), length, width,
                    record);
    return format(language.translate("LayoutSheet", "Remainder %s, %d x %d (record %lld)").c_str(), s.code.c_str(),
                  length, width, record);
  }
  if (s.code.empty())
    return format(language.translate("LayoutSheet", "Remainder %d x %d (record %lld, stored as %d x %d)").c_str(),
                  length, width, record, storedLength, storedWidth);
  return format(language.translate("LayoutSheet", "Remainder %s, %d x %d (record %lld, stored as %d x %d)").c_str(),
                s.code.c_str(), length, width, record, storedLength, storedWidth);
}

std::string layoutSheetText(const Session& session, const SheetLayout& layout) {
  // Without records there is no sheet to name, so the stores aren't opened.
  if (layout.records.empty()) return {};
  return layoutSheetText(layoutSheet(session, layout), *session.language);
}

}  // namespace qv
