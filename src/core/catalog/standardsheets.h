#pragma once

// The standard sheets MoreUsed.db: nine catalogue records; slot 0 is a filler of zero bytes, slots 1..4
// the four full standard sheets, slot k + 4 the half of slot k. The sheet-source choice 1..8 names a slot.

#include <array>
#include <cstdint>
#include <string>

#include "core/catalog/sheetfile.h"

namespace qv {

struct Session;

inline constexpr std::size_t kStandardSheetSlots = 9;  // filler + 4 full sheets + 4 halves

// The half of a full sheet: the length halved (remainder dropped); the longer side comes first.
CatalogSheet halfSheet(const CatalogSheet& full);

// Where the standard sheets live for this session ("MoreUsed.db" in the working folder, any case).
std::string standardSheetsPath(const Session& session);

enum class SeedResult {
  Present,    // MoreUsed.db existed already and was left alone
  Seeded,     // written from the first four catalogue records
  NoCatalog,  // material.db is missing or holds no record: nothing written
};
// Creates MoreUsed.db from the catalogue when it does not exist: slot k (1..4) is catalogue record k,
// going round again from the first when the catalogue has fewer than four, and slot k + 4 its half.
// The file is written in one piece, so a failure leaves no MoreUsed.db behind. File errors raise IoError.
SeedResult seedStandardSheets(const Session& session);

// The main window's quiet seeding on every activation: seeds when the catalogue has a record and does
// nothing otherwise. It never shows a message and never throws; a failure leaves no file behind, so a
// later activation (or the sheet-source dialog, which reports it) tries again.
void seedStandardSheetsQuietly(Session& session) noexcept;

// What the sheet-source dialog says when there are no standard sheets and the catalogue is empty.
inline constexpr const char* kNoStandardSheetsMessage =
    "There are no standard sheets yet.\rThey are taken from the first four records of the material catalogue "
    "(material.db), which holds none.\rAdd a material with \"Change Sheet...\" in the main window first.";

// Slots 0..8 of MoreUsed.db; IoError when the file is missing or holds fewer than nine records.
std::array<CatalogSheet, kStandardSheetSlots> readStandardSheets(const Session& session);
// The sheet of the sheet-source choice 1..8; IoError when the file is missing or too short.
CatalogSheet readStandardSheet(const Session& session, uint16_t slot);
// Changes full sheet `slot` (1..4) to the chosen sheet (material cut to 30, type to 20 characters) and
// slot + 4 to its half; every other byte of the file stays as it was. The file is replaced in one piece.
void changeStandardSheet(const Session& session, uint16_t slot, const CatalogSheet& chosen);

}  // namespace qv
