#pragma once

// The program's settings file (KORVO.ini) in the plain INI form that existing installations have:
//
//   [Brendolin]
//   Mostrar Numero de Pieza=1
//   Porcentaje de Optimizacion=95
//
//   [Recent Files]
//   1=C:\OBRAS\CASA1.KPZ
//
// Reading:
//  - Lines end in LF or CR LF; a UTF-8 byte order mark at the start is skipped.
//  - "[name]" starts a section; "name=value" is an entry of the section above it (entries before
//    the first section belong to the section ""). Blanks around names and values are dropped, and a
//    value wholly inside double quotes loses them. Everything else is taken literally (a backslash
//    is a backslash).
//  - Section and key names are matched without regard to ASCII case, and "%XX" in a name stands
//    for the byte XX, so that "Recent%20Files" (as some writers spell it) is "Recent Files".
//  - Lines starting with ';' or '#' are comments. Any other line (no '=', an empty name, an
//    unclosed '[') is broken: it is ignored for reading and kept as it is when the file is written.
//  - When a key appears twice in a section, the first one counts.
//  - Values that are not UTF-8 are taken as Windows-1252 (files written by Windows programs).
//  - A missing or unreadable file, a file over kMaxBytes, and a file holding a NUL byte (not text)
//    read as empty: every getter gives its default. Reading never throws.
//
// Writing keeps every line it did not change, in its order, with the file's own line ending (LF
// for a new file). A changed entry is written as "key=value" with the key spelt as the caller
// gives it (blanks as blanks); a new key goes after the last entry of its section, a new section
// at the end after a blank line. The file is replaced safely (temporary file, then rename).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class IniFile {
 public:
  static constexpr std::size_t kMaxBytes = 1024 * 1024;

  // How read() found the file.
  enum class Source {
    Empty,       // made empty (or parsed from text)
    Read,        // read from the file
    Missing,     // the file does not exist
    Unreadable,  // the file could not be opened or read (a folder, no permission, ...)
    TooLarge,    // the file is larger than kMaxBytes
    NotText,     // the file holds a NUL byte
  };

  IniFile() = default;

  // The settings of a file; never throws (see above for what reads as empty).
  static IniFile read(const std::string& fileName) noexcept;
  // The settings of a file's text; a text over kMaxBytes or with a NUL byte gives an empty file.
  static IniFile parse(std::string_view text);

  Source source() const { return source_; }

  // The value of a key, or nothing when the section has no such key.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  bool contains(std::string_view section, std::string_view key) const { return value(section, key).has_value(); }

  // The value as it is; `fallback` when the key is missing.
  std::string getString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  // A whole decimal number (an optional sign, then digits) that fits an int; `fallback` when the key
  // is missing or its value is anything else ("95%", "9.5", "", "noventa").
  int getInt(std::string_view section, std::string_view key, int fallback) const;
  // A whole number (non-zero is true), or "true" / "false" in any case; `fallback` otherwise.
  bool getBool(std::string_view section, std::string_view key, bool fallback) const;

  // Sets a key's value (the section is made when it is missing). Line breaks in the value become
  // blanks; a value with blanks at either end, or inside double quotes, is written quoted so that
  // it reads back the same.
  void setString(std::string_view section, std::string_view key, std::string_view value);
  void setInt(std::string_view section, std::string_view key, int value);
  // Written as "1" or "0".
  void setBool(std::string_view section, std::string_view key, bool value);
  // Removes every entry of the key from the section; false when there was none.
  bool remove(std::string_view section, std::string_view key);

  // The names of the sections (as read, "%XX" decoded), in file order, each once; "" for entries
  // before the first section.
  std::vector<std::string> sections() const;
  // The keys of a section in file order, each once.
  std::vector<std::string> keys(std::string_view section) const;

  // The file's text as write() stores it.
  std::string text() const;
  // Replaces the file with text() safely; IoError with the file's name when it cannot be written.
  void write(const std::string& fileName) const;

 private:
  struct Line {
    enum class Kind { Other, Section, Entry };
    Kind kind = Kind::Other;
    std::string raw;   // the line as read, without its line ending; empty for a changed entry
    std::string name;  // section name or key, decoded
    std::string value;
    bool changed = false;  // written from name and value
    std::string end;       // its line ending as read ("" for a last line without one)
  };

  // The index of the first line of the key's entry, or npos.
  std::size_t findEntry(std::string_view section, std::string_view key) const;
  static std::string lineText(const Line& line);

  std::vector<Line> lines_;
  std::string lineEnd_ = "\n";
  bool byteOrderMark_ = false;
  Source source_ = Source::Empty;
};

}  // namespace qv
