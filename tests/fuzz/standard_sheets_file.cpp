// The standard sheets MoreUsed.db read from any bytes: all nine slots, one slot by the sheet-source
// choice, and changing a full sheet, which touches its slot and its half's slot only.

#include <algorithm>

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/catalog/standardsheets.h"
#include "core/model/session.h"
#include "fuzz_target.h"

namespace qv::fuzz {

int fuzzOne(const uint8_t* data, std::size_t size) {
  SilentMessenger messenger;
  Session session(messenger);
  session.workDir = scratchDir();
  const std::string file = session.path(kStandardSheetsFile);
  writeInput(file, data, size);
  const bool complete = size >= kStandardSheetSlots * CatalogSheet::kSize;

  std::array<CatalogSheet, kStandardSheetSlots> slots;
  try {
    slots = readStandardSheets(session);
    FUZZ_CHECK(complete);
  } catch (const IoError&) {
    FUZZ_CHECK(!complete);
    return 0;
  }
  for (uint16_t slot = 0; slot <= 9; ++slot) {
    try {
      FUZZ_CHECK(readStandardSheet(session, slot) == slots[slot]);
      FUZZ_CHECK(slot >= 1 && slot <= 8);
    } catch (const IoError&) {
      FUZZ_CHECK(slot < 1 || slot > 8);
    }
  }

  // The chosen sheet comes from the file too: slot 1 + data[0] % 8.
  const uint16_t full = static_cast<uint16_t>(1 + data[0] % 4);
  const CatalogSheet chosen = slots[1 + data[0] % 8];
  changeStandardSheet(session, full, chosen);
  const std::vector<uint8_t> after = readBack(file);
  FUZZ_CHECK(after.size() == size);
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t slot = i / CatalogSheet::kSize;
    if (slot != full && slot != full + 4u) FUZZ_CHECK(after[i] == data[i]);
  }
  const std::array<CatalogSheet, kStandardSheetSlots> changed = readStandardSheets(session);
  FUZZ_CHECK(changed[full] == chosen);
  FUZZ_CHECK(changed[full + 4u] == halfSheet(chosen));
  return 0;
}

}  // namespace qv::fuzz
