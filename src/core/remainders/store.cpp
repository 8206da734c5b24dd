/*
 * Each store operation works out the path from the session, opens the file afresh and keeps
 * nothing in memory between calls. Listing, erasing and taking share one forward scan; the last
 * two stop at the first match and rewrite that record. Appending and giving back go through the
 * single-record functions instead. The entry helpers touch no file: they judge the dialog's texts
 * and build the record that addRemainder then stores.
 */
#include "core/remainders/store.h"

#include <chrono>
#include <ctime>

#include "core/base/errors.h"
#include "core/base/real48.h"
#include "core/base/recordfile.h"
#include "core/catalog/catalog.h"
#include "core/model/session.h"

namespace qv {

std::string remainderStorePath(const Session& session) { return session.pathAnyCase(kRemainderFile); }

double currentDateTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The tm fields count years from 1900 and months from 0, hence the two corrections.
  const int32_t day = dateToSerial({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  // The time becomes a fraction of a day: 18:00:00 is 64800 seconds, which adds 0.75 to the day
  // number.
  return day + seconds / 86400.0;
}

namespace {
// Opens the store for reading and writing, creating it empty when it does not exist.
RecordFile openStore(const std::string& file) {
  return RecordFile(file, Remainder::kSize, fileExists(file) ? RecordFile::Mode::ReadWrite : RecordFile::Mode::Create);
}

// Reads the records of an open store in file order, handing each to `visit` with its number, until
// `visit` returns true.
template <typename Visit>
void readRecords(RecordFile& f, Visit visit) {
  // The count is taken once, which holds because visitors rewrite records in place and never
  // append.
  const std::size_t n = f.size();
  uint8_t buf[Remainder::kSize];
  for (std::size_t i = 0; i < n; ++i) {
    f.read(buf);
    Remainder r;
    r.decode(buf);
    if (visit(i, r)) return;
  }
}

// Finds the first available record that `matches`, applies `change` to it and writes it back in
// place; the store is created empty when missing. Returns the changed record, nothing when none matched.
template <typename Matches, typename Change>
std::optional<RemainderEntry> changeFirstAvailable(const Session& session, Matches matches, Change change) {
  RecordFile f = openStore(remainderStorePath(session));
  std::optional<RemainderEntry> changed;
  readRecords(f, [&](std::size_t i, Remainder& r) {
    // The used flag is tested first, so `matches` sees available records only.
    if (r.used != 0 || !matches(r)) return false;
    change(r);
    uint8_t buf[Remainder::kSize];
    r.encode(buf);
    // Reading record i left the position at i + 1, so without this seek the write would overwrite
    // the following record.
    f.seek(i);
    f.write(buf);
    changed = RemainderEntry{i, r};
    // Ending the scan here limits the change to one record, even when later ones match too.
    return true;
  });
  f.close();
  return changed;
}

}  // namespace

std::vector<RemainderEntry> listAvailableRemainders(const Session& session) {
  RecordFile f = openStore(remainderStorePath(session));
  std::vector<RemainderEntry> out;
  readRecords(f, [&out](std::size_t i, const Remainder& r) {
    if (r.used == 0) out.push_back({i, r});
    return false;
  });
  f.close();
  return out;
}

std::string remainderSheetText(const Remainder& r) { return sheetName(r.material.str(), r.type.str()); }

std::string chosenSheetText(const CatalogSheet& sheet) {
  if (sheet.material.empty() && sheet.type.empty()) return {};
  return sheetName(sheet.material.str(), sheet.type.str());
}

bool validRemainderEntry(std::string_view code, std::string_view sheetText, std::string_view lengthText,
                         std::string_view widthText) {
  return !code.empty() && !sheetText.empty() && validSheetSize(LeadingNumber(lengthText)) &&
         validSheetSize(LeadingNumber(widthText));
}

std::string remainderEntryLacks(std::string_view code, std::string_view sheetText, std::string_view lengthText,
                                std::string_view widthText, const Language& language) {
  std::vector<std::string> toEnter;
  if (code.empty()) toEnter.push_back(catalogueFieldName(CatalogueField::Code, language));
  // Both sizes are judged together and add at most one entry to the list, after the code.
  if (std::string sizes = sizesLacking(lengthText, widthText, language); !sizes.empty())
    toEnter.push_back(std::move(sizes));
  const std::string toChoose =
      sheetText.empty() ? catalogueFieldName(CatalogueField::Material, language) : std::string();
  return entryLacks(toEnter, toChoose, language);
}

Remainder makeRemainder(std::string_view code, std::string_view lengthText, std::string_view widthText,
                        const CatalogSheet& sheet, double now) {
  // Clamping keeps an oversized number recognisable as such: a plain cast would turn 70000 into
  // 4464, a size that looks valid, whereas this gives 65535.
  auto field = [](uint32_t v) { return static_cast<uint16_t>(v > 0xFFFF ? 0xFFFF : v); };
  Remainder r;
  r.length = field(LeadingNumber(lengthText));
  r.width = field(LeadingNumber(widthText));
  r.code.set(code);
  r.used = 0;
  r.changed = Real48::fromDouble(now);
  r.type.setBytes(sheet.type.bytes());
  r.material.setBytes(sheet.material.bytes());
  return r;
}

std::size_t addRemainder(const Session& session, const Remainder& record) {
  return appendRemainderRecord(remainderStorePath(session), record);
}

bool eraseRemainder(const Session& session, const Remainder& shown) {
  const auto erased = changeFirstAvailable(
      session,
      [&shown](const Remainder& r) {
        // The match is by content, not record number, so of two identical offcuts the one earlier
        // in the file is marked, whichever was shown.
        return r.code == shown.code && r.material == shown.material && r.type == shown.type &&
               r.length == shown.length && r.width == shown.width;
      },
      [](Remainder& r) { r.used = 1; });
  return erased.has_value();
}

std::optional<RemainderEntry> takeRemainder(const Session& session, const ShortString<30>& material,
                                            const ShortString<20>& type, double now) {
  // The mark is in the file before this returns, so a second call for the same material gets the
  // next matching record. Keep the returned number: giveBackRemainder needs it to undo the taking.
  return changeFirstAvailable(
      session,
      [&](const Remainder& r) { return r.type.bytes() == type.bytes() && r.material.bytes() == material.bytes(); },
      [now](Remainder& r) {
        r.used = 1;
        r.changed = Real48::fromDouble(now);
      });
}

void giveBackRemainder(const Session& session, std::size_t record) {
  const std::string file = remainderStorePath(session);
  // The whole record is read first because writing replaces all of it; only the flag differs, so
  // the date set by takeRemainder stays. `record` must be the number of an existing record.
  Remainder r = readRemainderRecord(file, record);
  r.used = 0;
  writeRemainderRecord(file, record, r);
}

}  // namespace qv
