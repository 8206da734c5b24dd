// The settings file read from any bytes: the program's keys, every section and key, the text
// written back unchanged, and values set reading back while every other key stays as it was.

#include <string_view>

#include "core/base/cp1252.h"
#include "core/base/inifile.h"
#include "fuzz_target.h"

namespace qv::fuzz {

int fuzzOne(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const IniFile ini = IniFile::parse(text);
  const bool isText = size <= IniFile::kMaxBytes && text.find('\0') == std::string_view::npos;
  FUZZ_CHECK(ini.text() == (isText ? text : std::string_view()));

  (void)ini.getBool("Brendolin", "Mostrar Numero de Pieza", true);
  const int yield = ini.getInt("Brendolin", "Porcentaje de Optimizacion", 99);
  for (const char* slot : {"1", "2", "3", "4", "5"}) (void)ini.getString("Recent Files", slot);

  // Every key of every section, and what each holds.
  struct Entry {
    std::string section, key, value;
  };
  std::vector<Entry> entries;
  for (const std::string& section : ini.sections())
    for (const std::string& key : ini.keys(section)) {
      const std::optional<std::string> v = ini.value(section, key);
      FUZZ_CHECK(v.has_value());
      entries.push_back({section, key, *v});
    }

  // Setting the program's keys changes them and nothing else.
  IniFile changed = ini;
  changed.setInt("Brendolin", "Porcentaje de Optimizacion", yield == 99 ? 90 : 99);
  changed.setBool("Brendolin", "Mostrar Numero de Pieza", false);
  changed.setString("Recent Files", "1", cp1252ToUtf8(text.substr(0, 40)));  // any UTF-8 text
  const IniFile reread = IniFile::parse(changed.text());
  FUZZ_CHECK(reread.getInt("Brendolin", "Porcentaje de Optimizacion", 0) == (yield == 99 ? 90 : 99));
  FUZZ_CHECK(!reread.getBool("Brendolin", "Mostrar Numero de Pieza", true));
  FUZZ_CHECK(reread.value("Recent Files", "1") == changed.value("Recent Files", "1"));
  for (const auto& [section, key, value] : entries) {
    auto same = [](std::string_view a, std::string_view b) {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i) {
        auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (low(a[i]) != low(b[i])) return false;
      }
      return true;
    };
    const bool ours = (same(section, "Brendolin") &&
                       (same(key, "Porcentaje de Optimizacion") || same(key, "Mostrar Numero de Pieza"))) ||
                      (same(section, "Recent Files") && same(key, "1"));
    if (!ours) FUZZ_CHECK(reread.value(section, key) == value);
  }
  return 0;
}

}  // namespace qv::fuzz
