#pragma once

// The shop's stock the stock benchmark gives each job: a remainder store residuo.db and the standard
// sheets MoreUsed.db, made from a fixed seed per job (the same on every machine), with the bytes
// written, so that the check can compare the files after a plan is kept.
//
// The store holds six usable remainders (available, of the job's material and type, length
// 300..L-100 and width 300..W-100 for the job's L x W sheet) and, between them, records that a plan
// must leave alone: one of another material, one of the job's material already used, one of the
// job's material in another type. MoreUsed.db holds the job's sheet in slot 1 and its half in slot
// 5, of the job's material and type; slots 2..4 (and their halves) are sheets of other materials or
// types, of sizes that no job uses.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/catalog/sheetfile.h"
#include "core/catalog/standardsheets.h"
#include "core/remainders/remainderfile.h"

namespace qv::bench {

inline constexpr const char* kStockMaterial = "Melamina";
inline constexpr const char* kStockType = "18 mm blanco";
inline constexpr int kUsableRemainders = 6;

struct JobStock {
  std::vector<Remainder> remainders;  // residuo.db, in file order
  std::vector<bool> usable;           // per record: a plan may cut it
  std::array<CatalogSheet, kStandardSheetSlots> standard{};
  std::vector<uint8_t> storeBytes;     // residuo.db as written
  std::vector<uint8_t> standardBytes;  // MoreUsed.db as written
};

// The stock of the job named `jobName` on a sheet of sheetLength x sheetWidth (at least 400 x 400).
[[nodiscard]] JobStock makeJobStock(const std::string& jobName, int sheetLength, int sheetWidth);

// Writes residuo.db and MoreUsed.db into `folder` (replacing them); IoError when a file cannot be
// written.
void writeJobStock(const std::string& folder, const JobStock& stock);

// Every byte of a file; IoError when it cannot be read.
[[nodiscard]] std::vector<uint8_t> fileBytes(const std::string& fileName);

}  // namespace qv::bench
