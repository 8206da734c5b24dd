// The remainder store's texts in another language: the repair's message is built of whole sentences
// of the language (the counts' number and the plans' number choose the sentence), a save's refusal
// is in the session's language, and the add dialog's lacking entry names its fields in it.

#include <gtest/gtest.h>

#include <string>

#include "core/base/errors.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/remainders/pendingmarks.h"
#include "core/remainders/remainderfile.h"
#include "core/remainders/store.h"
#include "test_support.h"
#include "words_language.h"

namespace qv {
namespace {

// The remainder store's texts in Spanish; a text it does not know comes back marked. The sentences
// of one plan ("its saved layouts") end in "(uno)", so that the test tells them from those of
// several plans ("their"), which Spanish words alike.
class SpanishWords : public test::WordsLanguage {
 public:
  // The keys are the complete English sentences including their placeholders, so rewording a
  // source text means changing its key here too. Each translation keeps the placeholders in the
  // same order and of the same types, because the values are filled in after translation.
  SpanishWords()
      : WordsLanguage(
            {
                {{"RemainderTexts", "remainder %s (record %d) is no longer available; optimize again"},
                 "el residuo %s (registro %d) ya no está disponible; optimice de nuevo"},
                {{"RemainderTexts", "remainder %s (record %d) is no longer the %ux%u the plan read; optimize again"},
                 "el residuo %s (registro %d) ya no es el de %ux%u que leyó el plan; optimice de nuevo"},
                {{"RemainderTexts", "%d plans were interrupted while they were being saved"},
                 "Se interrumpieron %d planes mientras se guardaban"},
                {{"RemainderTexts", "A plan was interrupted while it was being saved"},
                 "Se interrumpió un plan mientras se guardaba"},
                {{"RemainderTexts", "%zu remainder they had set aside is available again"},
                 "%zu residuo que habían reservado vuelve a estar disponible"},
                {{"RemainderTexts", "%zu remainders they had set aside are available again"},
                 "%zu residuos que habían reservado vuelven a estar disponibles"},
                {{"RemainderTexts", "%zu remainder it had set aside is available again"},
                 "%zu residuo que había reservado vuelve a estar disponible"},
                {{"RemainderTexts", "%zu remainders it had set aside are available again"},
                 "%zu residuos que había reservado vuelven a estar disponibles"},
                {{"RemainderTexts", "%zu remainder cut by their saved layouts stays used"},
                 "%zu residuo cortado por sus distribuciones guardadas sigue usado"},
                {{"RemainderTexts", "%zu remainders cut by their saved layouts stay used"},
                 "%zu residuos cortados por sus distribuciones guardadas siguen usados"},
                {{"RemainderTexts", "%zu remainder cut by its saved layouts stays used"},
                 "%zu residuo cortado por sus distribuciones guardadas sigue usado (uno)"},
                {{"RemainderTexts", "%zu remainders cut by its saved layouts stay used"},
                 "%zu residuos cortados por sus distribuciones guardadas siguen usados (uno)"},
                {{"RemainderTexts", "no remainder had to change"}, "ningún residuo tuvo que cambiar"},
                {{"RemainderTexts",
                  "The record of an interrupted save could not be read; it was removed and the remainder store left as "
                  "it "
                  "was."},
                 "No se pudo leer el registro de un guardado interrumpido."},
                {{"RemainderTexts",
                  "The records of %d interrupted saves could not be read; they were removed and the remainder store "
                  "left as "
                  "it was."},
                 "No se pudieron leer los registros de %d guardados interrumpidos."},
            },
            true) {}
};

TEST(PendingMarksText, TheRepairsMessageIsMadeOfTheLanguagesSentences) {
  struct Case {
    // In the rows below the first number counts the interrupted plans and the second the
    // unreadable records; then come the positions of the remainders made available again and of
    // those that stay used.
    PendingMarksRepair repair;
    const char* text;
  };
  // The text uses the lengths of the two lists, not the positions in them: {4} reads as 1
  // remainder, {0, 2} as 2. The number of plans picks "it" or "they" and each list's length picks
  // its singular or plural. With {2, 0, {1}, {3}} the plural opening is followed by two singular
  // parts, joined by a semicolon. Empty lists give the "no remainder" part, and no plans at all
  // drop that whole sentence, so {0, 1} yields only the one on the unreadable record.
  const Case cases[] = {
      {{}, ""},
      {{1, 0, {0, 2}, {}},
       "Se interrumpió un plan mientras se guardaba: 2 residuos que había reservado vuelven a estar disponibles."},
      {{1, 0, {4}, {}},
       "Se interrumpió un plan mientras se guardaba: 1 residuo que había reservado vuelve a estar disponible."},
      {{1, 0, {}, {0, 2}},
       "Se interrumpió un plan mientras se guardaba: 2 residuos cortados por sus distribuciones guardadas siguen "
       "usados (uno)."},
      {{1, 0, {}, {5}},
       "Se interrumpió un plan mientras se guardaba: 1 residuo cortado por sus distribuciones guardadas sigue usado "
       "(uno)."},
      {{1, 0, {}, {}}, "Se interrumpió un plan mientras se guardaba: ningún residuo tuvo que cambiar."},
      {{2, 0, {1}, {3}},
       "Se interrumpieron 2 planes mientras se guardaban: 1 residuo que habían reservado vuelve a estar disponible; "
       "1 residuo cortado por sus distribuciones guardadas sigue usado."},
      {{3, 0, {1, 2}, {3, 4}},
       "Se interrumpieron 3 planes mientras se guardaban: 2 residuos que habían reservado vuelven a estar "
       "disponibles; 2 residuos cortados por sus distribuciones guardadas siguen usados."},
      {{0, 1, {}, {}}, "No se pudo leer el registro de un guardado interrumpido."},
      {{1, 3, {}, {}},
       "Se interrumpió un plan mientras se guardaba: ningún residuo tuvo que cambiar. No se pudieron leer los "
       "registros de 3 guardados interrumpidos."},
  };
  // The language is handed over directly, so these cases need neither a session nor a store.
  const SpanishWords spanish;
  for (const Case& c : cases) EXPECT_EQ(pendingMarksRepairText(c.repair, spanish), c.text);
}

TEST(PendingMarksText, ASavesRefusalIsInTheSessionsLanguage) {
  // Declared ahead of the session, which keeps only a pointer to it; the language must outlive the
  // session.
  const SpanishWords spanish;
  test::TempDir dir;
  test::RecordingMessenger messenger;
  Session session{messenger};
  session.workDir = dir.path().string();
  session.language = &spanish;
  const std::string layout = dir.file("job.OPT");
  // Tries to set one remainder aside for the plan and returns the refusal's reason. The
  // constructor is what checks the mark and throws, so the object itself is never used; "not
  // refused" makes a missing exception show up as a plain text mismatch.
  auto reasonOf = [&](const RemainderToMark& mark) -> std::string {
    try {
      PendingMarks marks(session, layout, {mark}, {}, 36526.0);
    } catch (const IoError& e) {
      return e.reason();
    }
    return "not refused";
  };
  // No store at all: no remainder is available.
  EXPECT_EQ(reasonOf({0, "R0", 1200, 800}), "el residuo R0 (registro 1) ya no está disponible; optimice de nuevo");
  // This becomes the only record of the store, at position 0, which the next mark refers to.
  Remainder r;
  r.length = 1200;
  r.width = 800;
  r.code.set("R0");
  r.material.set("Melamina");
  r.type.set("18");
  (void)appendRemainderRecord(dir.file("residuo.db"), r);
  // The position and code fit, but the plan read a width of 799 where the store holds 800. The
  // message quotes the plan's size, not the stored one, and shows position 0 as record 1, since
  // people count from one.
  EXPECT_EQ(reasonOf({0, "R0", 1200, 799}),
            "el residuo R0 (registro 1) ya no es el de 1200x799 que leyó el plan; optimice de nuevo");
  // Position 1 lies past the only record. That is reported like a remainder no longer available,
  // not as a read error.
  EXPECT_EQ(reasonOf({1, "R1", 1000, 500}), "el residuo R1 (registro 2) ya no está disponible; optimice de nuevo");
}

// Every text of the language in marks: a field's name, the sizes and the sentence around them.
class MarkedWords : public Language {
 public:
  // The context is ignored and every source text comes back in angle brackets, so any piece that
  // was put together without translation stands out by its missing marks.
  std::string translate(const char*, const char* source) const override { return "<" + std::string(source) + ">"; }
};

TEST(RemainderEntry, WhatTheEntryLacksIsInTheLanguage) {
  const MarkedWords marked;
  // The code, the sheet and the length are missing while the width of 800 is valid, so three field
  // names have to appear.
  const std::string lacks = remainderEntryLacks("", "", "0 mm", "800", marked);
  EXPECT_NE(lacks.find("<the code>"), std::string::npos) << lacks;
  EXPECT_NE(lacks.find("<the material>"), std::string::npos) << lacks;
  // Only the start is checked, because the allowed range follows inside the same brackets.
  EXPECT_NE(lacks.find("<the length ("), std::string::npos) << lacks;
  // The outermost characters belong to the sentence around the names: it must be translated as a
  // whole, with the already translated names inserted into it.
  EXPECT_EQ(lacks.front(), '<') << lacks;
  EXPECT_EQ(lacks.back(), '>') << lacks;
  // A complete entry must give a truly empty text, not an empty pair of marks, because callers
  // read emptiness as permission to save.
  EXPECT_EQ(remainderEntryLacks("R1", "Melamina 18", "1200", "800", marked), "");
}

}  // namespace
}  // namespace qv
