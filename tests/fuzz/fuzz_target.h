#pragma once

// What every fuzz target provides and may use. A target is one function, fuzzOne, that takes one
// input and checks what the program does with it; it is built twice: with libFuzzer (fuzz_main.cpp,
// the QUORVANE_FUZZ build of scripts/fuzz.sh) and with a plain main that replays the inputs of the
// target's corpus and regressions folders (replay_main.cpp, a test of the normal build).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::fuzz {

// Runs one input. Returns 0; a fault aborts (a failed check below, a sanitizer report, an
// exception other than the ones the target expects).
int fuzzOne(const uint8_t* data, std::size_t size);

// A scratch folder of this process (under /dev/shm when there is one), made on first use and
// removed at exit, and a file in it.
const std::string& scratchDir();
std::string scratchFile(const std::string& name);
// Replaces a scratch file with these bytes (plainly: the fuzzers write thousands a second).
void writeInput(const std::string& file, const uint8_t* data, std::size_t size);
std::vector<uint8_t> readBack(const std::string& file);
void removeScratch(const std::string& file);

// Reports the failed condition and aborts.
[[noreturn]] void checkFailed(const char* condition, const char* file, int line);

}  // namespace qv::fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::qv::fuzz::checkFailed(#condition, __FILE__, __LINE__))
