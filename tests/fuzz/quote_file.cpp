// Quote files: the job record read from any bytes, written back, shown in the main window's terms
// and dated.

#include <cstring>

#include "core/base/errors.h"
#include "core/model/jobcommands.h"
#include "core/model/jobdates.h"
#include "core/model/jobfiles.h"
#include "fuzz_target.h"

namespace qv::fuzz {

int fuzzOne(const uint8_t* data, std::size_t size) {
  const std::string file = scratchFile("job.kpz");
  writeInput(file, data, size);
  Job job;
  try {
    job = readQuoteFile(file);
  } catch (const IoError&) {
    FUZZ_CHECK(size < Job::kSize);  // only a file shorter than one record is refused
    return 0;
  }
  FUZZ_CHECK(size >= Job::kSize);
  // Read and written again, the record is the same to the byte.
  FUZZ_CHECK(std::memcmp(job.toBytes().data(), data, Job::kSize) == 0);

  const DateStyle style = dateStyleFromPattern("dd/MM/yyyy");
  // Shown with a decimal comma, as under a Spanish locale.
  struct CommaWords : Language {
    char decimalPoint() const override { return ','; }
  } comma;
  const JobScreen shown = screenOf(job, style, comma);
  const CivilDate date = serialToDate(job.date.value());
  FUZZ_CHECK(shown.date == formatDate(date, style));
  // A date that is shown reads back as the same day.
  if (!shown.date.empty()) FUZZ_CHECK(parseDate(shown.date, style, 2026) == date);
  (void)sheetLine(job);
  (void)totalsTexts(job);

  // What is shown can be stored again (or is refused as a whole); the numbers come back.
  Job stored = job;
  try {
    storeScreen(stored, shown, style, 2026);
  } catch (const ConversionError&) {
    FUZZ_CHECK(stored == job);
    return 0;
  }
  for (int r = 1; r <= kMaxRows; ++r) {
    FUZZ_CHECK(stored.row(r).length == job.row(r).length);
    FUZZ_CHECK(stored.row(r).width == job.row(r).width);
    FUZZ_CHECK(stored.row(r).quantity == job.row(r).quantity);
  }
  return 0;
}

}  // namespace qv::fuzz
