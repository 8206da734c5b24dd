// quorvane-cli optimize JOB.kpz --store-offcuts LxW: after the run, the largest offcut of each layout
// of at least L x W mm goes into the remainder store of the job's folder, one for each sheet cut with
// that layout; a layout whose offcut the store already holds is not stored again.

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "core/base/format.h"
#include "core/model/session.h"
#include "core/remainders/store.h"
#include "core/viewer/offcuts.h"

namespace qv::cli {

bool checkOffcutOption(const OptimizeOptions& options, const Language& language) {
  if (!options.storeOffcuts || parseOffcutMinimum(*options.storeOffcuts)) return true;
  std::fprintf(stderr, "%s\n",
               format(language
                          .translate("Cli",
                                     "quorvane-cli: optimize: --store-offcuts \"%s\" is not LENGTHxWIDTH, two whole "
                                     "numbers of mm from 1 to 4999 (see quorvane-cli optimize --help)")
                          .c_str(),
                      options.storeOffcuts->c_str())
                   .c_str());
  return false;
}

void storeRunOffcuts(const Session& session, const std::vector<Placement>& records, const OptimizeOptions& options) {
  if (!options.storeOffcuts) return;
  const std::optional<OffcutMinimum> minimum = parseOffcutMinimum(*options.storeOffcuts);
  if (!minimum) return;
  const std::vector<OffcutOffer> offers = offcutOffers(session, records, *minimum);
  if (offers.empty()) {
    std::printf("Offcuts:     none of at least %d x %d mm\n", minimum->length, minimum->width);
    return;
  }
  const double now = currentDateTime();
  std::printf("Offcuts:     %s\n", remainderStorePath(session).c_str());
  for (const OffcutOffer& o : offers) {
    const std::vector<std::size_t> stored = o.storedBefore ? std::vector<std::size_t>{} : storeOffcut(session, o, now);
    std::printf("  Layout %d: %d x %d mm, %s, ", int{o.layout}, o.rect.length, o.rect.width, o.code.c_str());
    if (stored.empty())
      std::printf("stored before\n");
    else
      std::printf("%zu stored (record%s %zu%s)\n", stored.size(), stored.size() == 1 ? "" : "s", stored.front() + 1,
                  stored.size() == 1 ? "" : ("-" + std::to_string(stored.back() + 1)).c_str());
  }
}

}  // namespace qv::cli
