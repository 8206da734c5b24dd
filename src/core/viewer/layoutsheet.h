#pragma once

// The board a layout is cut from, as the shop fetches it from the rack: the job's own sheet, a
// remainder of the store residuo.db (its code and size), a standard sheet of MoreUsed.db or the half
// of one (or of the job's sheet). The viewer's statistics, the printed layouts, the cut lists, the
// labels, the drawings and `quorvane-cli show` name it in the same words.
//
// The layout's records say what it was cut from (the sheet size and the remainder record of its
// first record); the stores of the session's working folder (names matched without regard to case)
// give the remainder's code and the standard sheets. A store that is missing or cannot be read, or a
// record number beyond its end, is said in the text and is no error; every value read is untrusted.

#include <cstdint>
#include <string>

#include "core/base/language.h"
#include "core/model/jobfiles.h"

namespace qv {

struct Session;

enum class LayoutSheetKind {
  JobSheet,       // the job's own sheet (either way round): nothing to say
  Remainder,      // a remainder of the store (the records name one)
  StandardSheet,  // a full standard sheet of MoreUsed.db
  HalfSheet,      // the half of the job's sheet or of a standard sheet
  OtherSheet,     // a new sheet of none of these sizes (the standard sheets changed or missing since,
                  // the job's sheet changed since): its size, which every heading gives, is all there is
};

// Whether the remainder record was found in the store.
enum class RemainderLookup {
  Found,
  NotInStore,  // the store is missing or holds fewer records
  Unreadable,  // the store could not be read
};

struct LayoutSheet {
  LayoutSheetKind kind = LayoutSheetKind::JobSheet;
  uint16_t length = 0;  // the layout's sheet, mm
  uint16_t width = 0;
  // A remainder only:
  int32_t record = -1;  // its record number in the store (from 0)
  RemainderLookup lookup = RemainderLookup::NotInStore;
  std::string code;           // the user's code, control characters as '?', blanks around it dropped
  uint16_t storedLength = 0;  // its size as the store holds it
  uint16_t storedWidth = 0;
  friend bool operator==(const LayoutSheet&, const LayoutSheet&) = default;
};

// The sheet of a layout whose records give this sheet size and remainder record (negative: none),
// for the session's job and stores.
[[nodiscard]] LayoutSheet layoutSheet(const Session& session, uint16_t sheetLength, uint16_t sheetWidth,
                                      int32_t remainder);
[[nodiscard]] LayoutSheet layoutSheet(const Session& session, const SheetLayout& layout);

// The board in words, a remainder's record counted from 1 (record 5 is the store's fifth); empty for
// the job's own sheet and for a sheet of another size:
//   "Remainder R-17, 1200 x 800 (record 5)"
//   "Remainder 1200 x 800 (record 5)"                      (a remainder without a code)
//   "Remainder R-17, 1200 x 800 (record 5, stored as 1100 x 800)"  (the store's size differs)
//   "Remainder record 17, 1200 x 800 (not in the store)"     (the store holds fewer, or is missing)
//   "Remainder record 17, 1200 x 800 (the store cannot be read)"
//   "Standard sheet 2440 x 1220", "Half sheet 1220 x 1220"
// The size is the layout's sheet, length first. In `language`.
[[nodiscard]] std::string layoutSheetText(const LayoutSheet& sheet, const Language& language = programWords());
// The same for the layout's records, in the session's language; empty for a layout without records.
[[nodiscard]] std::string layoutSheetText(const Session& session, const SheetLayout& layout);

}  // namespace qv
