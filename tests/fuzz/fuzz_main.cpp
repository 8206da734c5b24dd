// The libFuzzer entry of a target.

#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { return qv::fuzz::fuzzOne(data, size); }
