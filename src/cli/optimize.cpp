#include <cstdio>

#include "commands.h"

namespace qv::cli {

int runOptimize(const std::vector<std::string>&) {
  std::fputs("quorvane-cli: optimize is not available in this build\n", stderr);
  return 1;
}

}  // namespace qv::cli
