/*
 * Creates the fast search behind the SheetSearch interface, hiding its concrete type from callers.
 */
#include "core/optimizer/default_search.h"

#include "core/optimizer/fast_search.h"

namespace qv {

std::unique_ptr<SheetSearch> makeDefaultSheetSearch(int workers) { return std::make_unique<FastSheetSearch>(workers); }

}  // namespace qv
