#pragma once

// A stored text field of capacity N: one length byte, then N Windows-1252 character bytes.
// The bytes behind the current length mean nothing, but they are kept exactly as read and
// written back unchanged, so that a record read and written again is identical to the byte.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/base/cp1252.h"

namespace qv {

template <std::size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kSize = N + 1;

  std::array<uint8_t, N + 1> raw{};

  // The current length; a stored length above N is read as N.
  std::size_t length() const { return raw[0] > N ? N : raw[0]; }

  // The text as Windows-1252 bytes.
  std::string bytes() const { return std::string(reinterpret_cast<const char*>(raw.data() + 1), length()); }
  // Stores Windows-1252 bytes, cut to the first N.
  void setBytes(std::string_view text) {
    const std::size_t n = text.size() > N ? N : text.size();
    raw[0] = static_cast<uint8_t>(n);
    if (n > 0) std::memcpy(raw.data() + 1, text.data(), n);
  }

  // The text in UTF-8, and storing UTF-8 text (cut to its first N characters).
  std::string str() const { return cp1252ToUtf8(bytes()); }
  void set(std::string_view utf8) { setBytes(utf8ToCp1252(utf8)); }

  bool empty() const { return length() == 0; }

  void read(const uint8_t* p) { std::memcpy(raw.data(), p, N + 1); }
  void write(uint8_t* p) const { std::memcpy(p, raw.data(), N + 1); }

  // Equal texts; the meaningless bytes behind them are not compared.
  friend bool operator==(const ShortString& a, const ShortString& b) { return a.bytes() == b.bytes(); }
};

}  // namespace qv
