// Replays every file of the folders given (a target's regressions and corpus) through the target,
// in name order; a missing folder holds nothing. A fault aborts, which fails the test.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "fuzz_target.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::size_t replayed = 0;
  for (int a = 1; a < argc; ++a) {
    std::error_code ec;
    if (!fs::is_directory(argv[a], ec)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(argv[a]))
      if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      const std::vector<uint8_t> bytes = qv::fuzz::readBack(f.string());
      std::fprintf(stderr, "%s\n", f.string().c_str());
      qv::fuzz::fuzzOne(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::printf("%zu inputs replayed\n", replayed);
  return 0;
}
