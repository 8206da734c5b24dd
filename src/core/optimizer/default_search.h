#pragma once

// The sheet search the program's runs use: the fast search, which chooses exactly the layouts of
// the plainly written reference search (optimizer/search.h) in a fraction of the time.

#include <memory>

#include "core/optimizer/search.h"

namespace qv {

std::unique_ptr<SheetSearch> makeDefaultSheetSearch();

}  // namespace qv
