#pragma once

// The rules by which the remainder store residuo.db changes: remainders are appended and never
// removed or moved (a record's number identifies its remainder for good); erasing one in the list and
// taking one for a run mark it used in place, and erasing the layout cut from it gives it back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/language.h"
#include "core/base/shortstring.h"
#include "core/catalog/sheetfile.h"
#include "core/remainders/remainderfile.h"

namespace qv {

struct Session;

// The store for this session: "residuo.db" in the working folder, matched without regard to case, so
// that "Residuo.db" and "residuo.db" are the same file.
std::string remainderStorePath(const Session& session);

// The current local date and time as days since 30 December 1899 (time of day as the fraction).
double currentDateTime();

struct RemainderEntry {
  std::size_t record = 0;  // 0-based position in the store
  Remainder remainder;
};

// The available remainders (not used) in file order; a missing store is created empty first.
std::vector<RemainderEntry> listAvailableRemainders(const Session& session);

// The list's "Material" column: the material, a blank and the type.
std::string remainderSheetText(const Remainder& r);
// The add dialog's sheet text for a sheet picked in the catalogue: the material, a blank and the
// type; empty when nothing was picked (both empty), so that the entry cannot be saved without a sheet.
std::string chosenSheetText(const CatalogSheet& sheet);

// The add dialog may save when the code and the sheet text are filled and both sizes lie in 100..4999.
bool validRemainderEntry(std::string_view code, std::string_view sheetText, std::string_view lengthText,
                         std::string_view widthText);
// What the add dialog's entry lacks (entryLacks, core/catalog/catalog.h): the code, the sizes, the
// material to choose, in `language`; empty exactly when validRemainderEntry.
std::string remainderEntryLacks(std::string_view code, std::string_view sheetText, std::string_view lengthText,
                                std::string_view widthText, const Language& language = programWords());
// The record of a new remainder: code cut to 15 characters, sizes by their leading digits, available,
// dated `now`, material and type the first 20 characters of the chosen sheet's.
Remainder makeRemainder(std::string_view code, std::string_view lengthText, std::string_view widthText,
                        const CatalogSheet& sheet, double now);
// Appends a remainder (the store is created when missing); returns its record number.
std::size_t addRemainder(const Session& session, const Remainder& record);

// Erasing from the list: the first available record with the same code, material, type, length and
// width is marked used in place. Returns false (and changes nothing) when none matches.
bool eraseRemainder(const Session& session, const Remainder& shown);

// Taking for a run: the first available record whose material and type equal the job's exactly (case
// included) is marked used and dated `now`, in place. A missing store is created empty.
std::optional<RemainderEntry> takeRemainder(const Session& session, const ShortString<30>& material,
                                            const ShortString<20>& type, double now);

// Giving back (erasing the layout cut from remainder `record`): it is marked available again in place,
// nothing else changes.
void giveBackRemainder(const Session& session, std::size_t record);

}  // namespace qv
