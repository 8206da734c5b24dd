// Piece lists in CSV: any bytes read as a piece list; what is read is within the grid's limits and,
// written out again, reads back as the same rows.

#include <string_view>

#include "core/model/jobcommands.h"
#include "core/model/piececsv.h"
#include "fuzz_target.h"

namespace qv::fuzz {

int fuzzOne(const uint8_t* data, std::size_t size) {
  const PieceCsvRead read = parsePieceCsv(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.ok()) {
    FUZZ_CHECK(read.rows.empty());
    FUZZ_CHECK(read.problem->line >= 1);
    FUZZ_CHECK(!read.message().empty());
    return 0;
  }
  FUZZ_CHECK(read.rows.size() <= static_cast<std::size_t>(kMaxRows));
  for (const PieceRow& p : read.rows) {
    FUZZ_CHECK(p.length <= kMaxLength && p.width <= kMaxWidth && p.quantity <= kMaxQuantity);
    FUZZ_CHECK(p.mayTurn <= 1);
  }
  Job job = Job::empty();
  replacePieceRows(job, read.rows);
  const PieceCsvRead again = parsePieceCsv(pieceCsvText(job));
  FUZZ_CHECK(again.ok());
  Job back = Job::empty();
  replacePieceRows(back, again.rows);
  // Wholly empty rows are not written, so compare what both write.
  FUZZ_CHECK(pieceCsvText(back) == pieceCsvText(job));
  return 0;
}

}  // namespace qv::fuzz
