#include "core/model/settingsfile.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/errors.h"
#include "test_support.h"

namespace qv {
namespace {

std::string text(const std::string& file) {
  const std::vector<uint8_t> b = test::readBytes(file);
  return std::string(b.begin(), b.end());
}
// The bytes come from the string's iterators, so its size sets the length and embedded zero bytes
// reach the file.
void writeText(const std::string& file, const std::string& s) { test::writeBytes(file, {s.begin(), s.end()}); }

TEST(SettingsFile, WritesThePlainFileOfExistingInstallationsAndKeepsWhatItDoesNotKnow) {
  test::TempDir dir;
  const std::string file = dir.file("KORVO.ini");
  // The yield key and the recent files section are absent, while Ventana and [Otro] are foreign to
  // the calls below. One file thus covers replacing, adding and preserving.
  writeText(file, "[Brendolin]\r\nMostrar Numero de Pieza=1\r\nVentana=3\r\n\r\n[Otro]\r\nclave=valor\r\n");
  const SettingsFile settings(file);
  settings.writeTargetYield(95);
  settings.writeShowPieceNumbers(false);
  settings.writeRecentFiles({"C:\\OBRAS\\CASA1.KPZ", "/home/ana/cocina.kpz", "", "", ""});
  // An existing key changes in place, and a new one goes at the end of its section, before the
  // blank line. A new section follows at the end of the file. Backslashes stay single, and empty
  // recent names still get their numbered lines.
  EXPECT_EQ(text(file),
            "[Brendolin]\r\nMostrar Numero de Pieza=0\r\nVentana=3\r\nPorcentaje de Optimizacion=95\r\n\r\n"
            "[Otro]\r\nclave=valor\r\n\r\n"
            "[Recent Files]\r\n1=C:\\OBRAS\\CASA1.KPZ\r\n2=/home/ana/cocina.kpz\r\n3=\r\n4=\r\n5=\r\n");
  // The object was created before the writes, so its getters must reflect what it wrote since.
  EXPECT_EQ(settings.targetYield(), 95);
  EXPECT_FALSE(settings.showPieceNumbers());
  EXPECT_EQ(settings.recentFiles()[1], "/home/ana/cocina.kpz");
}

TEST(SettingsFile, ReadsWhatTheFileHoldsAndDefaultsForAnythingElse) {
  struct Case {
    const char* what;
    std::string content;
    bool pieceNumbers;
    int target;
    std::string firstRecent;
  };
  const std::string longName(100, 'x');
  // Numbers outside 90 to 99 are clamped (50 gives 90), but text such as 95% gives the default 99.
  // The 92 under the unclosed header belongs to no section, so 94 counts. In the zero-byte case
  // the length 45 is 42 characters of text plus three zeros; without it the string would end at
  // the first zero. Its valid 92 is ignored with the rest.
  const Case cases[] = {
      {"no file", "", true, 99, ""},
      {"plain", "[Brendolin]\nMostrar Numero de Pieza=0\nPorcentaje de Optimizacion=93\n[Recent Files]\n1=a.kpz\n",
       false, 93, "a.kpz"},
      {"keys as another writer encodes them",
       "[Brendolin]\nMostrar%20Numero%20de%20Pieza=0\nPorcentaje%20de%20Optimizacion=91\n[Recent%20Files]\n1=b.kpz\n",
       false, 91, "b.kpz"},
      {"below and above the limits", "[Brendolin]\nPorcentaje de Optimizacion=50\n", true, 90, ""},
      {"above", "[Brendolin]\nPorcentaje de Optimizacion=150\n", true, 99, ""},
      {"not numbers", "[Brendolin]\nMostrar Numero de Pieza=si\nPorcentaje de Optimizacion=95%\n", true, 99, ""},
      {"broken lines around good ones",
       "[Brendolin\n===\nPorcentaje de Optimizacion=92\n[Brendolin]\nbasura\n"
       "Porcentaje de Optimizacion=94\n",
       true, 94, ""},
      {"not text", std::string("[Brendolin]\nPorcentaje de Optimizacion=92\n\0\0\0", 45), true, 99, ""},
      {"a long recent name is cut to 80 characters", "[Recent Files]\n1=" + longName + "\n", true, 99,
       std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string file = dir.file("KORVO.ini");
    // Empty content leaves the file uncreated, which is how the "no file" case arises.
    if (!c.content.empty()) writeText(file, c.content);
    const SettingsFile settings(file);
    EXPECT_EQ(settings.showPieceNumbers(), c.pieceNumbers) << c.what;
    EXPECT_EQ(settings.targetYield(), c.target) << c.what;
    EXPECT_EQ(settings.recentFiles()[0], c.firstRecent) << c.what;
  }
}

TEST(SettingsFile, TheNewerSettingsLiveInTheirOwnSectionWithLimitsAndDefaults) {
  struct Case {
    const char* what;
    std::string content;
    int planSeconds, threads, offcutLength, offcutWidth;
  };
  // Limits differ by key: 0 seconds becomes 1, -3 threads becomes 0, and a length of 70000 becomes
  // 65535. Search Threads=4 under [Brendolin] does not count, so that case expects 0.
  const Case cases[] = {
      {"no file", "", 10, 0, 300, 300},
      {"plain",
       "[Quorvane]\nFewest Sheets Seconds=30\nSearch Threads=2\nOffcut Minimum Length=500\n"
       "Offcut Minimum Width=250\n",
       30, 2, 500, 250},
      {"outside the limits",
       "[Quorvane]\nFewest Sheets Seconds=0\nSearch Threads=-3\nOffcut Minimum Length=70000\n"
       "Offcut Minimum Width=0\n",
       1, 0, 65535, 1},
      {"not numbers, or in another section",
       "[Brendolin]\nSearch Threads=4\n[Quorvane]\nFewest Sheets Seconds=10s\nOffcut Minimum Width=x\n", 10, 0, 300,
       300},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string file = dir.file("KORVO.ini");
    if (!c.content.empty()) writeText(file, c.content);
    const SettingsFile settings(file);
    EXPECT_EQ(settings.planSeconds(), c.planSeconds) << c.what;
    EXPECT_EQ(settings.searchThreads(), c.threads) << c.what;
    EXPECT_EQ(settings.offcutMinimumLength(), c.offcutLength) << c.what;
    EXPECT_EQ(settings.offcutMinimumWidth(), c.offcutWidth) << c.what;
  }

  test::TempDir dir;
  const std::string file = dir.file("KORVO.ini");
  writeText(file, "[Brendolin]\r\nPorcentaje de Optimizacion=95\r\n");
  const SettingsFile settings(file);
  settings.writePlanSeconds(20);
  settings.writeSearchThreads(1);
  settings.writeOffcutMinimum(400, 350);
  EXPECT_EQ(text(file),
            "[Brendolin]\r\nPorcentaje de Optimizacion=95\r\n\r\n[Quorvane]\r\nFewest Sheets Seconds=20\r\n"
            "Search Threads=1\r\nOffcut Minimum Length=400\r\nOffcut Minimum Width=350\r\n");
}

TEST(SettingsFile, TheLanguageIsEnglishSpanishOrTheSystemsAndIsWrittenInItsSection) {
  struct Case {
    const char* what;
    std::string content;
    std::string language;
  };
  const Case cases[] = {
      {"no file", "", ""},
      {"Spanish", "[Quorvane]\nLanguage=es\n", "es"},
      {"English, in capitals and with blanks", "[Quorvane]\nLanguage= EN \n", "en"},
      {"empty: the system's", "[Quorvane]\nLanguage=\n", ""},
      {"a language without a translation", "[Quorvane]\nLanguage=de\n", ""},
      {"in another section", "[Brendolin]\nLanguage=es\n", ""},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string file = dir.file("KORVO.ini");
    if (!c.content.empty()) writeText(file, c.content);
    EXPECT_EQ(SettingsFile(file).language(), c.language) << c.what;
  }

  test::TempDir dir;
  const std::string file = dir.file("KORVO.ini");
  writeText(file, "[Brendolin]\r\nPorcentaje de Optimizacion=95\r\n\r\n[Quorvane]\r\nSearch Threads=2\r\n");
  const SettingsFile settings(file);
  settings.writeLanguage("es");
  EXPECT_EQ(text(file),
            "[Brendolin]\r\nPorcentaje de Optimizacion=95\r\n\r\n[Quorvane]\r\nSearch Threads=2\r\n"
            "Language=es\r\n");
  settings.writeLanguage("");
  EXPECT_EQ(text(file),
            "[Brendolin]\r\nPorcentaje de Optimizacion=95\r\n\r\n[Quorvane]\r\nSearch Threads=2\r\n"
            "Language=\r\n");
  EXPECT_EQ(settings.language(), "");
}

TEST(SettingsFile, WhatThePlanMayCutIsTwoChoicesOffByDefault) {
  struct Case {
    const char* what;
    std::string content;
    bool remainders, standardSheets;
  };
  const Case cases[] = {
      {"no file", "", false, false},
      {"both on", "[Quorvane]\nUse Stored Remainders=1\nAlso Half and Standard Sheets=1\n", true, true},
      {"one on, one off", "[Quorvane]\nUse Stored Remainders=0\nAlso Half and Standard Sheets=1\n", false, true},
      {"any whole number but zero is on", "[Quorvane]\nUse Stored Remainders=-7\nAlso Half and Standard Sheets=2\n",
       true, true},
      {"not whole numbers", "[Quorvane]\nUse Stored Remainders=yes\nAlso Half and Standard Sheets=1.0\n", false, false},
      {"empty values", "[Quorvane]\nUse Stored Remainders=\nAlso Half and Standard Sheets=\n", false, false},
      {"in another section", "[Brendolin]\nUse Stored Remainders=1\nAlso Half and Standard Sheets=1\n", false, false},
      {"keys as another writer encodes them",
       "[Quorvane]\nUse%20Stored%20Remainders=1\nalso half and standard sheets=1\n", true, true},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string file = dir.file("KORVO.ini");
    if (!c.content.empty()) writeText(file, c.content);
    const SettingsFile settings(file);
    EXPECT_EQ(settings.planUsesRemainders(), c.remainders) << c.what;
    EXPECT_EQ(settings.planUsesStandardSheets(), c.standardSheets) << c.what;
  }

  // Written as 1 or 0 beside the other keys of the section, each choice on its own.
  test::TempDir dir;
  const std::string file = dir.file("KORVO.ini");
  writeText(file, "[Quorvane]\r\nFewest Sheets Seconds=20\r\n\r\n[Recent Files]\r\n1=a.kpz\r\n");
  const SettingsFile settings(file);
  settings.writePlanUsesStandardSheets(true);
  EXPECT_EQ(text(file),
            "[Quorvane]\r\nFewest Sheets Seconds=20\r\nAlso Half and Standard Sheets=1\r\n\r\n"
            "[Recent Files]\r\n1=a.kpz\r\n");
  EXPECT_FALSE(settings.planUsesRemainders());
  EXPECT_TRUE(settings.planUsesStandardSheets());
  settings.writePlanUsesRemainders(true);
  settings.writePlanUsesStandardSheets(false);
  EXPECT_EQ(text(file),
            "[Quorvane]\r\nFewest Sheets Seconds=20\r\nAlso Half and Standard Sheets=0\r\nUse Stored Remainders=1\r\n"
            "\r\n[Recent Files]\r\n1=a.kpz\r\n");
  EXPECT_TRUE(settings.planUsesRemainders());
  EXPECT_FALSE(settings.planUsesStandardSheets());
  EXPECT_THROW(SettingsFile(dir.file("no/such/folder/KORVO.ini")).writePlanUsesRemainders(true), IoError);
}

TEST(SettingsFile, AHugeFileReadsAsDefaultsAndAFailedWriteIsATypedError) {
  test::TempDir dir;
  const std::string file = dir.file("KORVO.ini");
  // The valid 92 stands at the very start, so getting 99 shows that the size rules out the whole
  // file, not just its tail.
  writeText(file, "[Brendolin]\nPorcentaje de Optimizacion=92\n" + std::string(2 * 1024 * 1024, ';'));
  EXPECT_EQ(SettingsFile(file).targetYield(), 99);
  EXPECT_THROW(SettingsFile(dir.file("no/such/folder/KORVO.ini")).writeTargetYield(95), IoError);
}

}  // namespace
}  // namespace qv
