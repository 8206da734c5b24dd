/*
 * Checks the settings file class from parsing through typed reads and changes to writing on disk.
 * Most tests start from literal text or bytes, and compare either the values read or the whole
 * text that comes out. The rule behind many of them is that lines which were not changed keep
 * their exact bytes, broken ones included. Reading a bad file must give defaults and a source that
 * tells the reason, while a failed write must throw.
 */
#include "core/base/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/base/errors.h"
#include "test_support.h"

namespace qv {
namespace {

// Copies the characters one by one, so CR LF and bytes that are not UTF-8 reach the file
// unchanged.
std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::string textOf(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// A settings file as an installation has it: CR LF, names with blanks, a Windows path in Windows-1252.
const std::string kInstalled =
    "[Brendolin]\r\n"
    "Mostrar Numero de Pieza=0\r\n"
    "Porcentaje de Optimizacion=95\r\n"
    "\r\n"
    "[Recent Files]\r\n"
    "1=C:\\OBRAS\\CASA1.KPZ\r\n"
    "2=C:\\OBRAS\\BA\xD1O.KPZ\r\n"
    "3=\r\n"
    "4=\r\n"
    "5=\r\n";

// The byte D1 is Ñ in Windows-1252 and no valid UTF-8 where it stands, so the second path shows
// that the reader converts such text.
TEST(IniFile, ReadsTheFileOfAnInstallation) {
  test::TempDir dir;
  test::writeBytes(dir.file("KORVO.ini"), bytesOf(kInstalled));
  const IniFile ini = IniFile::read(dir.file("KORVO.ini"));
  EXPECT_EQ(ini.source(), IniFile::Source::Read);
  EXPECT_FALSE(ini.getBool("Brendolin", "Mostrar Numero de Pieza", true));
  EXPECT_EQ(ini.getInt("Brendolin", "Porcentaje de Optimizacion", 99), 95);
  EXPECT_EQ(ini.getString("Recent Files", "1"), "C:\\OBRAS\\CASA1.KPZ");  // backslashes as they are
  EXPECT_EQ(ini.getString("Recent Files", "2"), "C:\\OBRAS\\BAÑO.KPZ");   // Windows-1252 read as such
  // A key with nothing after the equals sign is present with an empty value, which differs from a
  // missing key, for which value() gives no value.
  EXPECT_EQ(ini.value("Recent Files", "3"), std::optional<std::string>(""));
  // Names without regard to case; a key of another section is not found.
  EXPECT_EQ(ini.getInt("BRENDOLIN", "porcentaje de optimizacion", 99), 95);
  EXPECT_FALSE(ini.contains("Recent Files", "Porcentaje de Optimizacion"));
  EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Brendolin", "Recent Files"}));
  EXPECT_EQ(ini.keys("Recent Files"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// %20 in a name stands for a blank, so lookups use the plain name. Setting a value rewrites its
// line with blanks, while the untouched entry and the section header keep their %20.
TEST(IniFile, PercentEncodedNamesAreFoundAndWrittenWithBlanks) {
  const IniFile read = IniFile::parse(
      "[Brendolin]\nMostrar%20Numero%20de%20Pieza=1\nPorcentaje%20de%20Optimizacion=93\n[Recent%20Files]\n1=/a.kpz\n");
  EXPECT_EQ(read.getInt("Brendolin", "Porcentaje de Optimizacion", 99), 93);
  EXPECT_EQ(read.getString("Recent Files", "1"), "/a.kpz");
  IniFile ini = read;
  ini.setInt("Brendolin", "Porcentaje de Optimizacion", 91);
  ini.setString("Recent Files", "1", "/b.kpz");
  EXPECT_EQ(
      ini.text(),
      "[Brendolin]\nMostrar%20Numero%20de%20Pieza=1\nPorcentaje de Optimizacion=91\n[Recent%20Files]\n1=/b.kpz\n");
  EXPECT_EQ(IniFile::parse(ini.text()).getInt("Brendolin", "Porcentaje de Optimizacion", 0), 91);
}

// Blanks, one pair of quotes and a sign are accepted around a number, but the whole value must be
// numeric: "95%" and "9.5" give the default 42. The eleven-digit number does not fit an int, so
// getInt() gives the default, yet as a bool it is true. "true" and "FALSE" count as bools in
// either case, "yes" does not.
TEST(IniFile, TypedValuesAndTheirDefaults) {
  struct Case {
    const char* stored;
    int asInt;   // with the default 42
    int asBool;  // 1 true, 0 false, -1 the default
  };
  const Case cases[] = {
      {"95", 95, 1},    {" 95 ", 95, 1},     {"+7", 7, 1},           {"-3", -3, 1},   {"0", 0, 0},
      {"00", 0, 0},     {"2", 2, 1},         {"\"90\"", 90, 1},      {"95%", 42, -1}, {"9.5", 42, -1},
      {"", 42, -1},     {"noventa", 42, -1}, {"99999999999", 42, 1}, {"-", 42, -1},   {"true", 42, 1},
      {"FALSE", 42, 0}, {"yes", 42, -1},     {"1 0", 42, -1},
  };
  for (const Case& c : cases) {
    const IniFile ini = IniFile::parse(std::string("[S]\nk=") + c.stored + "\n");
    EXPECT_EQ(ini.getInt("S", "k", 42), c.asInt) << c.stored;
    // Asking with both defaults shows that the value really falls back; with one default alone, a
    // fixed result could pass.
    if (c.asBool < 0) {
      EXPECT_TRUE(ini.getBool("S", "k", true)) << c.stored;
      EXPECT_FALSE(ini.getBool("S", "k", false)) << c.stored;
    } else {
      // The default handed in is the opposite of the expected result, so a fallback would fail:
      // for "0" the default is true and false is expected.
      EXPECT_EQ(ini.getBool("S", "k", c.asBool == 0), c.asBool == 1) << c.stored;
    }
  }
  const IniFile empty;
  EXPECT_EQ(empty.getInt("Brendolin", "Porcentaje de Optimizacion", 99), 99);
  EXPECT_TRUE(empty.getBool("Brendolin", "Mostrar Numero de Pieza", true));
  EXPECT_EQ(empty.getString("Recent Files", "1", "none"), "none");
  EXPECT_FALSE(empty.value("Recent Files", "1").has_value());
}

// The contents that are refused begin with a valid entry of 91. The expected 99 therefore shows
// that a bad file is dropped as a whole, not read up to the bad place.
TEST(IniFile, FilesThatAreNoSettingsReadAsEmptyWithoutThrowing) {
  test::TempDir dir;
  const std::string valid = "[Brendolin]\nPorcentaje de Optimizacion=91\n";
  test::writeBytes(dir.file("nul.ini"), bytesOf(valid + std::string(1, '\0') + "x\n"));
  // Grows by whole comment lines until it is just over the limit, so that size is all that is
  // wrong with it.
  std::string huge = valid;
  while (huge.size() <= IniFile::kMaxBytes) huge += "; padding padding padding padding padding padding\n";
  test::writeBytes(dir.file("huge.ini"), bytesOf(huge));
  // A folder under the name of a settings file exists but cannot be read as one, which must be
  // told apart from a missing file.
  std::filesystem::create_directory(dir.path() / "folder.ini");
  struct Case {
    std::string file;
    IniFile::Source source;
  };
  const Case cases[] = {{dir.file("nul.ini"), IniFile::Source::NotText},
                        {dir.file("huge.ini"), IniFile::Source::TooLarge},
                        {dir.file("folder.ini"), IniFile::Source::Unreadable},
                        {dir.file("missing.ini"), IniFile::Source::Missing},
                        {dir.file("missing/KORVO.ini"), IniFile::Source::Missing}};
  for (const Case& c : cases) {
    const IniFile ini = IniFile::read(c.file);
    EXPECT_EQ(ini.source(), c.source) << c.file;
    EXPECT_EQ(ini.getInt("Brendolin", "Porcentaje de Optimizacion", 99), 99) << c.file;
    EXPECT_TRUE(ini.sections().empty()) << c.file;
  }
  // The same text just under the limit is read.
  test::writeBytes(dir.file("big.ini"), bytesOf(huge.substr(0, IniFile::kMaxBytes)));
  // The text was cut to exactly kMaxBytes, so a file of that very size is still accepted. The cut
  // falls among the comment lines and leaves the entry at the top whole.
  EXPECT_EQ(IniFile::read(dir.file("big.ini")).getInt("Brendolin", "Porcentaje de Optimizacion", 99), 91);
}

TEST(IniFile, BrokenLinesAreIgnoredAndKept) {
  const std::string text =
      "stray words\r\n"
      "[Brendolin]\r\n"
      "; a comment=1\r\n"
      "Mostrar Numero de Pieza\r\n"
      "=5\r\n"
      "Porcentaje de Optimizacion=92\r\n"
      "[Recent Files\r\n"  // not closed: no section, the lines below stay in Brendolin
      "1=/x.kpz\r\n"
      "[Otra]\r\n"
      "clave = valor con = dentro \r\n"
      "\xFF\xFE garbage";  // no line ending at the end
  IniFile ini = IniFile::parse(text);
  EXPECT_TRUE(ini.getBool("Brendolin", "Mostrar Numero de Pieza", true));  // the line without '=' is no entry
  EXPECT_FALSE(ini.contains("Brendolin", "; a comment"));
  EXPECT_EQ(ini.getInt("Brendolin", "Porcentaje de Optimizacion", 99), 92);
  EXPECT_FALSE(ini.contains("Recent Files", "1"));
  EXPECT_EQ(ini.getString("Brendolin", "1"), "/x.kpz");
  // The line is split at its first equals sign and the blanks around name and value are dropped;
  // later equals signs belong to the value.
  EXPECT_EQ(ini.getString("Otra", "clave"), "valor con = dentro");
  // The line "=5" has no name and so gives no key. The "1" is listed here because the unclosed
  // header above it did not start a section.
  EXPECT_EQ(ini.keys("Brendolin"), (std::vector<std::string>{"Porcentaje de Optimizacion", "1"}));

  // Unchanged, the text comes back byte for byte; a change touches its line only.
  EXPECT_EQ(ini.text(), text);
  ini.setInt("Brendolin", "Porcentaje de Optimizacion", 97);
  std::string want = text;
  // 29 is the length of the entry with its two-digit value, and the new entry is as long, so the
  // rest of the text does not move.
  want.replace(want.find("Porcentaje de Optimizacion=92"), 29, "Porcentaje de Optimizacion=97");
  EXPECT_EQ(ini.text(), want);
}

TEST(IniFile, NewKeysGoToTheirSectionAndNewSectionsToTheEnd) {
  IniFile ini = IniFile::parse(
      "; settings\n"
      "[Brendolin]\n"
      "Mostrar Numero de Pieza=1\n"
      "\n"
      "[Unknown]\n"
      "a=b\n");
  // The new entry is expected right after the last entry of its section, before the blank line
  // that separates it from the next.
  ini.setInt("Brendolin", "Porcentaje de Optimizacion", 95);
  // A section that does not exist yet is added at the end of the text, with a blank line before
  // it; the next key then joins it.
  ini.setString("Recent Files", "1", "/obras/casa.kpz");
  ini.setString("Recent Files", "2", "");
  // The section is found without regard to case and its header keeps its spelling. The entry is
  // changed where it stands, and bools are written as 1 or 0.
  ini.setBool("brendolin", "Mostrar Numero de Pieza", false);
  EXPECT_EQ(ini.text(),
            "; settings\n"
            "[Brendolin]\n"
            "Mostrar Numero de Pieza=0\n"
            "Porcentaje de Optimizacion=95\n"
            "\n"
            "[Unknown]\n"
            "a=b\n"
            "\n"
            "[Recent Files]\n"
            "1=/obras/casa.kpz\n"
            "2=\n");

  // Starting from nothing, the first section gets no blank line before it and the lines end in LF.
  IniFile fresh;
  fresh.setBool("Brendolin", "Mostrar Numero de Pieza", true);
  fresh.setInt("Brendolin", "Porcentaje de Optimizacion", 90);
  fresh.setString("Recent Files", "1", "C:\\A.KPZ");
  EXPECT_EQ(fresh.text(),
            "[Brendolin]\nMostrar Numero de Pieza=1\nPorcentaje de Optimizacion=90\n\n[Recent Files]\n1=C:\\A.KPZ\n");

  // The file's own line ending; an entry after a last line without one gets one in between.
  IniFile crlf = IniFile::parse("[Brendolin]\r\nMostrar Numero de Pieza=1");
  crlf.setInt("Brendolin", "Porcentaje de Optimizacion", 93);
  EXPECT_EQ(crlf.text(), "[Brendolin]\r\nMostrar Numero de Pieza=1\r\nPorcentaje de Optimizacion=93\r\n");
}

// [S] and [s] are the same section in two places, so k stands in it three times, as 1, 2 and 3.
TEST(IniFile, TheFirstOfTwoEqualKeysCountsAndIsTheOneChanged) {
  IniFile ini = IniFile::parse("[S]\nk=1\n[T]\nk=9\n[s]\nk=2\nK=3\n");
  EXPECT_EQ(ini.getInt("S", "k", 0), 1);
  ini.setInt("S", "k", 5);
  EXPECT_EQ(ini.text(), "[S]\nk=5\n[T]\nk=9\n[s]\nk=2\nK=3\n");
  // The repeated section is listed once, in its first spelling.
  EXPECT_EQ(ini.sections(), (std::vector<std::string>{"S", "T"}));
  // Removing takes out all three entries, in both places; if only the first went, the value 2
  // would come to light. The headers stay although nothing is left under them, and a second
  // removal reports false.
  EXPECT_TRUE(ini.remove("S", "K"));
  EXPECT_EQ(ini.text(), "[S]\n[T]\nk=9\n[s]\n");
  EXPECT_FALSE(ini.remove("S", "k"));
  EXPECT_EQ(ini.getInt("T", "k", 0), 9);
}

// Padding, quotes and a leading semicolon would be lost or misread if written as they are, so each
// value is written out and parsed again. The default "?" tells an empty value from a lost key.
TEST(IniFile, ValuesReadBackAsTheyWereSet) {
  const std::string values[] = {"plain",           " padded ",    "\"quoted\"",       "\"", "a = b",
                                "; not a comment", "año ñandú €", "C:\\OBRAS\\X.KPZ", ""};
  for (const std::string& v : values) {
    IniFile ini;
    ini.setString("Recent Files", "1", v);
    EXPECT_EQ(IniFile::parse(ini.text()).getString("Recent Files", "1", "?"), v) << v;
  }
  IniFile ini;
  ini.setString("Recent Files", "1", "two\r\nlines");
  // An entry is a single line, so CR and LF each become a blank, which gives two here.
  EXPECT_EQ(ini.text(), "[Recent Files]\n1=two  lines\n");
  // An equals sign in a key or a closing bracket in a section name would be read back as a
  // different name, so both are refused.
  EXPECT_THROW(ini.setString("Recent Files", "a=b", "x"), std::invalid_argument);
  EXPECT_THROW(ini.setString("Recent]", "1", "x"), std::invalid_argument);
}

TEST(IniFile, TextComesBackByteForByte) {
  // Covers empty text, blank lines alone, a UTF-8 byte order mark, lone CRs, mixed line endings
  // and loose spacing. Parsing must keep all of this for text() to return it.
  const std::string texts[] = {"",
                               "\n\n",
                               "\xEF\xBB\xBF[Brendolin]\nPorcentaje de Optimizacion=95\n",
                               "[A]\rk=1\rj=2",  // old Mac line endings
                               "[A]\r\nk=1\nj=2\r\n",
                               "  [A]  ; trailing\n  k  =  \"1\"  \n",
                               kInstalled};
  for (const std::string& t : texts) EXPECT_EQ(IniFile::parse(t).text(), t);
  // The mark before the first bracket must not hide the section; if it did, the default 0 would
  // come back instead of 95.
  EXPECT_EQ(IniFile::parse("\xEF\xBB\xBF[Brendolin]\nPorcentaje de Optimizacion=95\n")
                .getInt("Brendolin", "Porcentaje de Optimizacion", 0),
            95);
  EXPECT_EQ(IniFile::parse("[A]\rk=1\rj=2").getInt("A", "j", 0), 2);
  EXPECT_EQ(IniFile::parse("  [A]  ; trailing\n  k  =  \"1\"  \n").getInt("A", "k", 0), 1);
}

TEST(IniFile, WritesSafelyAndKeepsWhatItDidNotChange) {
  test::TempDir dir;
  const std::string file = dir.file("KORVO.ini");
  // The foreign section stands for settings that this program does not know and must not lose.
  test::writeBytes(file, bytesOf(kInstalled + "[Otro Programa]\r\nx=1\r\n"));
  IniFile ini = IniFile::read(file);
  ini.setInt("Brendolin", "Porcentaje de Optimizacion", 90);
  ini.write(file);
  std::string want = kInstalled + "[Otro Programa]\r\nx=1\r\n";
  want.replace(want.find("Optimizacion=95"), 15, "Optimizacion=90");
  // Compares bytes, so the Windows-1252 Ñ in the recent files must also be written back as the
  // single byte it was, although it is read as UTF-8.
  EXPECT_EQ(textOf(test::readBytes(file)), want);
  // Nothing but the file is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);

  // A folder that does not exist: an IoError naming the file.
  try {
    ini.write(dir.file("missing/KORVO.ini"));
    // Reached only if write() returns without throwing. The try block is used instead of
    // EXPECT_THROW because the file name in the exception is checked too.
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.fileName(), dir.file("missing/KORVO.ini"));
  }
}

}  // namespace
}  // namespace qv
