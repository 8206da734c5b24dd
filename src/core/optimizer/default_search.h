#pragma once

// The sheet search the program's runs use: the fast search, which chooses exactly the layouts of
// the plainly written reference search (optimizer/search.h) in a fraction of the time.

#include <memory>

#include "core/optimizer/search.h"

namespace qv {

// `workers`: the threads that search one sheet (0 = one per core, 1 = the caller's thread only;
// see searchWorkers in optimizer/fast_search.h). Every count gives the same layouts.
std::unique_ptr<SheetSearch> makeDefaultSheetSearch(int workers = 0);

}  // namespace qv
