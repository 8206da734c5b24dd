/*
 * Builds integers from single bytes, lowest byte first, and splits them again, so neither the
 * host's byte order nor the pointer's alignment matters. The caller must provide enough bytes at
 * the pointer.
 */
#pragma once

// Little-endian field access for the fixed-size records.

#include <cstdint>
#include <cstring>

namespace qv::le {

inline uint8_t u8(const uint8_t* p) { return p[0]; }
inline uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Bytes 78 56 34 12 give 0x12345678. Each byte is widened to unsigned before its shift, so a top
// byte of 0x80 or more never reaches the sign bit of an int.
inline uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t i32(const uint8_t* p) { return static_cast<int32_t>(u32(p)); }

inline void put8(uint8_t* p, uint8_t v) { p[0] = v; }
inline void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline void puti32(uint8_t* p, int32_t v) { put32(p, static_cast<uint32_t>(v)); }

}  // namespace qv::le
