/*
 * Reads, queries, edits and writes settings files while keeping what was not edited. parse cuts
 * the text into lines_, each with its raw text, its line end and, for headings and entries, a
 * decoded name and value. Lookups walk those lines and track the current section, with the empty
 * section name standing for entries before the first heading. Setters mark lines as changed, and
 * lineText rebuilds only these, so comments, spacing and order elsewhere survive. Edits stay in
 * memory until write is called.
 */
#include "core/base/inifile.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "core/base/cp1252.h"
#include "core/base/recordfile.h"

namespace qv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only, so names that differ in the case of an accented letter stay different.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Text of the file in UTF-8: as it is when it is UTF-8, else read as Windows-1252.
std::string asUtf8(std::string_view s) { return isUtf8(s) ? std::string(s) : cp1252ToUtf8(s); }

// A name with "%XX" decoded, in UTF-8.
std::string decodeName(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Both hex digits must be present, otherwise the percent sign is kept as text: "a%20b" becomes
    // "a b", but "100%" stays.
    if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  // The encoding is judged after decoding, because the escapes may spell out UTF-8 bytes: %C3%A9
  // and a lone %E9 both end up as é.
  return asUtf8(out);
}

// An optional sign, then one digit at least, and nothing else.
bool wholeNumberText(std::string_view t) {
  std::size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

// Names the caller gives must make one line that reads back as the same name.
void checkName(std::string_view name, bool isKey) {
  // A line break would split the line, "=" would end a key early and "]" would end a section name
  // early when the text is parsed again.
  for (char c : name)
    if (c == '\r' || c == '\n' || c == '\0' || (isKey && c == '=') || (!isKey && c == ']'))
      throw std::invalid_argument("a settings name cannot hold \"" + std::string(1, c) + "\"");
  // parse trims keys and takes a leading "[", ";" or "#" for a heading or a comment, so such keys
  // would not be found again.
  if (isKey && (trim(name).empty() || trim(name).size() != name.size() || name.front() == '[' || name.front() == ';' ||
                name.front() == '#'))
    throw std::invalid_argument("\"" + std::string(name) + "\" cannot be a settings key");
}

}  // namespace

// Text that is too large or holds a NUL byte gives an object without lines; read checks for both
// itself to be able to report the reason.
IniFile IniFile::parse(std::string_view text) {
  IniFile ini;
  if (text.size() > kMaxBytes || text.find('\0') != std::string_view::npos) return ini;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    ini.byteOrderMark_ = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  bool endSeen = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::size_t next = 0;
    if (end == std::string_view::npos) {
      end = text.size();
      next = end;
    } else {
      // CR LF counts as one line end, and a lone CR or LF also ends a line. The first line end
      // found becomes the one used for added lines.
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      next = end + (crlf ? 2 : 1);
      if (!endSeen) {
        ini.lineEnd_ = std::string(text.substr(end, next - end));
        endSeen = true;
      }
    }
    Line line;
    line.raw = std::string(text.substr(start, end - start));
    line.end = std::string(text.substr(end, next - end));
    const std::string_view t = trim(line.raw);
    if (t.empty() || t.front() == ';' || t.front() == '#') {
      // blank or comment
    } else if (t.front() == '[') {
      const std::size_t close = t.find(']');
      // A heading without "]" is not treated as a section: the line keeps its raw text, and the
      // entries after it still belong to the section before.
      if (close != std::string_view::npos) {
        line.kind = Line::Kind::Section;
        line.name = decodeName(trim(t.substr(1, close - 1)));
      }
    } else {
      const std::size_t eq = t.find('=');
      const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(t.substr(0, eq));
      if (!key.empty()) {
        std::string_view value = trim(t.substr(eq + 1));
        // One pair of surrounding quotes is removed after trimming, so blanks inside the quotes
        // survive. There are no comments behind a value: "1 ; x" is read whole.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        line.kind = Line::Kind::Entry;
        line.name = decodeName(key);
        // Encoding is judged for each name and value on its own, so a UTF-8 line added to a
        // Windows-1252 file does not change how the other lines read.
        line.value = asUtf8(value);
      }
    }
    ini.lines_.push_back(std::move(line));
    start = next;
  }
  return ini;
}

// Never throws: failures come back as an object without lines whose source_ tells the reason, so
// callers can tell a missing file from one that could not be read.
IniFile IniFile::read(const std::string& fileName) noexcept {
  IniFile empty;
  try {
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) {
      empty.source_ = errno == ENOENT || errno == ENOTDIR ? Source::Missing : Source::Unreadable;
      return empty;
    }
    // Set ahead of the checks below, so that each plain early return already carries the right
    // reason.
    empty.source_ = Source::Unreadable;
    // Folders, pipes and devices are refused before fopen, which could block on a pipe.
    if (!S_ISREG(st.st_mode)) return empty;
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (f == nullptr) return empty;
    std::string bytes;
    char buf[65536];
    std::size_t n = 0;
    while (bytes.size() <= kMaxBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return empty;
    // The loop stops once the size has passed kMaxBytes, so an oversized file is noticed without
    // being read to its end.
    if (bytes.size() > kMaxBytes) {
      empty.source_ = Source::TooLarge;
      return empty;
    }
    if (bytes.find('\0') != std::string::npos) {
      empty.source_ = Source::NotText;
      return empty;
    }
    IniFile ini = parse(bytes);
    ini.source_ = Source::Read;
    return ini;
  } catch (...) {  // out of memory: nothing is read
    IniFile none;
    none.source_ = Source::Unreadable;
    return none;
  }
}

// The first match wins. Sections that repeat a name are searched as if they were one, because
// inSection is set anew at each heading.
std::size_t IniFile::findEntry(std::string_view section, std::string_view key) const {
  bool inSection = section.empty();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (l.kind == Line::Kind::Section) {
      inSection = sameName(l.name, section);
    } else if (l.kind == Line::Kind::Entry && inSection && sameName(l.name, key)) {
      return i;
    }
  }
  return std::string::npos;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  const std::size_t i = findEntry(section, key);
  if (i == std::string::npos) return std::nullopt;
  return lines_[i].value;
}

std::string IniFile::getString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const std::optional<std::string> v = value(section, key);
  return v ? *v : std::string(fallback);
}

int IniFile::getInt(std::string_view section, std::string_view key, int fallback) const {
  const std::optional<std::string> v = value(section, key);
  if (!v || !wholeNumberText(*v)) return fallback;
  // from_chars accepts a minus sign but no plus sign, so "+12" is parsed from its second
  // character.
  const char* first = v->data() + (v->front() == '+' ? 1 : 0);
  const char* last = v->data() + v->size();
  int n = 0;
  const auto [ptr, ec] = std::from_chars(first, last, n);
  // A number too large for int gives the fallback, not a clipped value.
  return ec == std::errc{} && ptr == last ? n : fallback;
}

bool IniFile::getBool(std::string_view section, std::string_view key, bool fallback) const {
  const std::optional<std::string> v = value(section, key);
  if (!v) return fallback;
  if (sameName(*v, "true")) return true;
  if (sameName(*v, "false")) return false;
  if (!wholeNumberText(*v)) return fallback;
  // Looking for a nonzero digit avoids parsing, so the length of the number does not matter: "10"
  // is true, "0", "-0" and "000" are false.
  return v->find_first_of("123456789") != std::string::npos;
}

// Replaces the entry that findEntry returns, or adds one, creating the section if needed. Names
// are checked before anything changes, so a rejected name leaves the lines as they were.
void IniFile::setString(std::string_view section, std::string_view key, std::string_view value) {
  checkName(section, false);
  checkName(key, true);
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';

  const std::size_t found = findEntry(section, key);
  if (found != std::string::npos) {
    Line& l = lines_[found];
    // The key takes the caller's spelling, while the line keeps its place and its own line end.
    l.name = std::string(key);
    l.value = std::move(v);
    l.changed = true;
    return;
  }

  Line entry;
  entry.kind = Line::Kind::Entry;
  entry.name = std::string(key);
  entry.value = std::move(v);
  entry.changed = true;
  entry.end = lineEnd_;

  // After the last entry of the first section of that name (right after its heading when it has none).
  bool inSection = section.empty();
  bool sectionFound = section.empty();
  // Stays 0 when the empty section is asked for and has no entries, which puts the new line at the
  // top of the file.
  std::size_t insertAt = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (l.kind == Line::Kind::Section) {
      if (inSection && sectionFound && !section.empty()) break;  // the section's end
      if (section.empty()) break;                                // the entries before any section end here
      inSection = sameName(l.name, section);
      if (inSection) {
        sectionFound = true;
        insertAt = i + 1;
      }
    } else if (l.kind == Line::Kind::Entry && inSection) {
      // Moving past entries only places the new one ahead of blank lines and comments that close
      // the section.
      insertAt = i + 1;
    }
  }
  if (sectionFound) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
    return;
  }

  // A blank line sets the new section apart unless the file is empty or already ends with one.
  if (!lines_.empty() && !trim(lineText(lines_.back())).empty()) {
    Line blank;
    blank.changed = true;
    blank.end = lineEnd_;
    lines_.push_back(std::move(blank));
  }
  Line heading;
  heading.kind = Line::Kind::Section;
  heading.name = std::string(section);
  heading.changed = true;
  heading.end = lineEnd_;
  lines_.push_back(std::move(heading));
  lines_.push_back(std::move(entry));
}

void IniFile::setInt(std::string_view section, std::string_view key, int value) {
  setString(section, key, std::to_string(value));
}

void IniFile::setBool(std::string_view section, std::string_view key, bool value) {
  setString(section, key, value ? "1" : "0");
}

// Removes each match, also in repeated sections; if a duplicate stayed behind, findEntry would
// return its old value from then on.
bool IniFile::remove(std::string_view section, std::string_view key) {
  bool removed = false;
  bool inSection = section.empty();
  std::vector<Line> kept;
  kept.reserve(lines_.size());
  for (Line& l : lines_) {
    if (l.kind == Line::Kind::Section) inSection = sameName(l.name, section);
    if (l.kind == Line::Kind::Entry && inSection && sameName(l.name, key)) {
      removed = true;
      continue;
    }
    kept.push_back(std::move(l));
  }
  lines_ = std::move(kept);
  return removed;
}

// Lists names in file order, with repeats merged under their first spelling. An empty name comes
// first if entries stand before any heading.
std::vector<std::string> IniFile::sections() const {
  std::vector<std::string> out;
  auto add = [&](const std::string& name) {
    for (const std::string& s : out)
      if (sameName(s, name)) return;
    out.push_back(name);
  };
  bool beforeFirst = true;
  for (const Line& l : lines_) {
    if (l.kind == Line::Kind::Section) {
      beforeFirst = false;
      add(l.name);
    } else if (l.kind == Line::Kind::Entry && beforeFirst) {
      add(std::string());
    }
  }
  return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
  std::vector<std::string> out;
  bool inSection = section.empty();
  for (const Line& l : lines_) {
    if (l.kind == Line::Kind::Section) {
      inSection = sameName(l.name, section);
    } else if (l.kind == Line::Kind::Entry && inSection) {
      // Repeated keys are listed once, in the spelling of the first, which is also the one whose
      // value is returned.
      bool seen = false;
      for (const std::string& k : out) seen = seen || sameName(k, l.name);
      if (!seen) out.push_back(l.name);
    }
  }
  return out;
}

std::string IniFile::lineText(const Line& l) {
  // Untouched lines return their original bytes, including their spacing, quotes and encoding.
  if (!l.changed) return l.raw;
  switch (l.kind) {
    case Line::Kind::Section: return "[" + l.name + "]";
    case Line::Kind::Entry: {
      const std::string& v = l.value;
      // Quotes are added only where parse would otherwise lose something: blanks at the edges, or
      // a value with its own pair of quotes. "a" with its quotes is written as ""a"", and parse
      // strips just the outer pair.
      const bool quote = !v.empty() && (isBlank(v.front()) || isBlank(v.back()) ||
                                        (v.size() >= 2 && v.front() == '"' && v.back() == '"'));
      return l.name + "=" + (quote ? "\"" + v + "\"" : v);
    }
    case Line::Kind::Other: return l.raw;
  }
  return l.raw;
}

std::string IniFile::text() const {
  std::string out;
  if (byteOrderMark_) out += kByteOrderMark;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    out += lineText(l);
    // A former last line may have no line end; once something follows it, it needs one, or the two
    // would run together.
    out += l.end.empty() && i + 1 < lines_.size() ? lineEnd_ : l.end;
  }
  return out;
}

void IniFile::write(const std::string& fileName) const {
  const std::string t = text();
  writeFileAtomically(fileName, std::vector<uint8_t>(t.begin(), t.end()));
}

}  // namespace qv
