#pragma once

// What the layout viewer's commands do to the job and its files: the totals recomputed from the
// layout records, the erasing of one layout, and the check that the layouts were made for the job.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/model/layoutmatch.h"
#include "core/model/records.h"

namespace qv {

struct Session;

// Recomputes piecesUsed, surfaceUsed, totalSurface and totalYield of the job from these records and
// the job's layouts: every record counts its pieces times its repeat count; the sheet surface of
// layout i is taken from the first record of layout i.
void recomputeTotals(Job& job, const std::vector<Placement>& records);

// The records of a layout file once layout `sheet` is taken out: earlier layouts unchanged, later ones
// numbered one lower and their sheetsUpToHere lowered by the erased layout's repeat count.
struct ErasedLayout {
  bool found = false;      // the layout had records
  uint16_t repeat = 0;     // its repeat count
  int32_t remainder = -1;  // the remainder its sheet was cut from, -1 when none
  std::vector<Placement> records;
};
ErasedLayout eraseLayoutRecords(const std::vector<Placement>& records, uint16_t sheet);

// Erases layout `sheet` of the session's job: rewrites the layout file without it (the new content is
// written next to the file and renamed over it), gives the remainder its sheet was cut from back to the
// remainder store, reads the job again from the quote file, lowers layouts and totalSheets, recomputes
// the totals and saves the job. Returns the layout to show next. A layout without records changes
// nothing and is shown again.
uint16_t eraseLayout(Session& session, uint16_t sheet);

// The check of the session's job against the layouts of its layout file, read anew (IoError when it
// cannot be read).
[[nodiscard]] LayoutMatch matchLayoutFile(const Session& session);

// The question asked before printing layouts that were not made for the job as it stands, the one
// asked before erasing one of them, and what the add-sheets command says instead of adding sheets to
// them; in `language`.
std::string staleLayoutsPrintQuestion(LayoutMismatch mismatch, const Language& language = programWords());
std::string staleLayoutsEraseQuestion(LayoutMismatch mismatch, const Language& language = programWords());
std::string staleLayoutsAddSheetsText(LayoutMismatch mismatch, const Language& language = programWords());

// The question asked before erasing.
inline constexpr const char* kEraseQuestion =
    "¿Borrar esta Lámina?\r\r!Todos los cortes serán marcados como \"No Utilizados\" !";

}  // namespace qv
