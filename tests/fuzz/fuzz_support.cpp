/*
 * Gives the fuzz targets their scratch files and the abort behind a failed check. Paths hang off
 * one folder per process, held by a function-local static. Inputs are written and read back
 * through stdio, and a failed open or write aborts.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "fuzz_target.h"

namespace qv::fuzz {

namespace {
std::string makeScratchDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "quorvane-fuzz-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

struct Scratch {
  std::string dir = makeScratchDir();
  // abort skips this, so a failed check leaves the folder behind.
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
}  // namespace

const std::string& scratchDir() {
  static Scratch scratch;
  return scratch.dir;
}

std::string scratchFile(const std::string& name) { return scratchDir() + "/" + name; }

void writeInput(const std::string& file, const uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  FUZZ_CHECK(f != nullptr);
  FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
  // fclose flushes the buffer, so a full disk may show up only here.
  FUZZ_CHECK(std::fclose(f) == 0);
}

std::vector<uint8_t> readBack(const std::string& file) {
  std::vector<uint8_t> out;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  FUZZ_CHECK(f != nullptr);
  uint8_t buf[65536];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return out;
}

// The result is ignored, so a file that does not exist is no error.
void removeScratch(const std::string& file) { ::unlink(file.c_str()); }

void checkFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace qv::fuzz
