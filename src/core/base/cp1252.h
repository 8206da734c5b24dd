#pragma once

// Windows-1252, the code page of every text stored in our records, and UTF-8, the text of the program.

#include <string>
#include <string_view>

namespace qv {

// Every byte maps to one character; the five bytes that Windows-1252 leaves undefined map to the
// control characters of the same value, so that nothing read from a file is lost.
std::string cp1252ToUtf8(std::string_view bytes);

// Characters without a Windows-1252 byte become '?'. Malformed UTF-8 is taken byte by byte as Latin-1.
std::string utf8ToCp1252(std::string_view utf8);

// Whether a text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view text);

// Number of characters (code points) of a UTF-8 text.
std::size_t utf8Length(std::string_view utf8);

}  // namespace qv
