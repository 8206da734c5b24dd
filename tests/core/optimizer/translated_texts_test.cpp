// The optimizer's texts in another language: the progress window's counters, the job's refusals, the
// reasons of the pieces a run leaves and the run's end are each asked of the language whole (a
// sentence with its numbers in placeholders, the sheet and the remainder each with a sentence of its
// own), the run writes them in the language of its input, and the waste carries the language's
// decimal separator alone.

#include <gtest/gtest.h>

#include <string>

#include "core/optimizer/control.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "optimizer_fixture.h"
#include "words_language.h"

namespace qv {
namespace {

using test::JobFixture;
using test::Row;

// The optimizer's texts in Spanish (and the refusals' Spanish sources in English), with a decimal
// comma; a text it does not know comes back marked, so that a text asked with the wrong context or
// words shows.
class SpanishWords : public test::WordsLanguage {
 public:
  // Each key is a pair of context and source text, and the placeholders keep the same kind and
  // order on both sides because the numbers are filled in by position. The RunTexts entries go
  // from English to Spanish and the PreparationTexts entries from Spanish to English, so one
  // language object yields Spanish counters and English refusals.
  SpanishWords()
      : WordsLanguage(
            {
                {{"RunTexts", "Optimization to %d%%"}, "Optimización al %d%%"},
                {{"RunTexts", "Sheets Used : %lld"}, "Láminas usadas : %lld"},
                {{"RunTexts", "Pieces Used : %lld de %lld"}, "Piezas usadas : %lld de %lld"},
                {{"RunTexts", "with the cut width of %d mm it does not fit the remainder %dx%d"},
                 "con el ancho de corte de %d mm no cabe en el residuo %dx%d"},
                {{"RunTexts", "with the cut width of %d mm it does not fit the sheet %dx%d"},
                 "con el ancho de corte de %d mm no cabe en la lámina %dx%d"},
                {{"RunTexts", "it fits the remainder %dx%d only turned, and it may not be turned"},
                 "solo cabe girada en el residuo %dx%d, y no puede girar"},
                {{"RunTexts", "it fits the sheet %dx%d only turned, and it may not be turned"},
                 "solo cabe girada en la lámina %dx%d, y no puede girar"},
                {{"RunTexts", "it is larger than the remainder %dx%d"}, "es más grande que el residuo %dx%d"},
                {{"RunTexts", "it is larger than the sheet %dx%d"}, "es más grande que la lámina %dx%d"},
                {{"RunTexts", "the search ended before it placed these pieces"},
                 "la búsqueda terminó antes de colocar estas piezas"},
                {{"RunTexts", "All pieces are placed."}, "Todas las piezas están colocadas."},
                {{"RunTexts", "The optimization was stopped; the sheet in work was not stored."},
                 "Se detuvo la optimización; la lámina en curso no se guardó."},
                {{"RunTexts", "No remainder of the job's material and type is left."},
                 "No queda ningún residuo del material y tipo de la cotización."},
                {{"RunTexts", "No remaining piece can be placed on the remainder %dx%d."},
                 "Ninguna pieza restante se puede colocar en el residuo %dx%d."},
                {{"RunTexts", "No remaining piece can be placed on the sheet %dx%d."},
                 "Ninguna pieza restante se puede colocar en la lámina %dx%d."},
                {{"RunTexts", "The search of the sheet %dx%d ended before it placed a piece."},
                 "La búsqueda de la lámina %dx%d terminó antes de colocar una pieza."},
                {{"RunTexts", "The layout file holds no more layouts."},
                 "El archivo de distribuciones no admite más distribuciones."},
                {{"PreparationTexts", "Este no es un archivo valido\r\n"}, "This is not a valid quote file\r\n"},
                {{"PreparationTexts", "Esta pieza es más grande que la lámina\r\n"},
                 "This piece is larger than the sheet\r\n"},
                {{"PreparationTexts", "Pza %d  %dx%d"}, "Piece %d  %dx%d"},
                {{"PreparationTexts", "Demasiadas piezas iguales\r\n"}, "Too many equal pieces\r\n"},
                {{"PreparationTexts", "Las filas %d y %d de %dx%d suman %d piezas; el máximo por fila es 65535"},
                 "Rows %d and %d of %dx%d add up to %d pieces; a row holds at most 65535"},
            },
            true, ',') {}
};

// Each counter is asked twice, with the Spanish table and without a language, so a changed source
// text shows up in the second half even if the table was changed along with it.
TEST(ProgressTexts, TheCountersAreInTheLanguageAndTheWasteHasItsSeparator) {
  const SpanishWords spanish;
  EXPECT_EQ(targetText(90, spanish), "Optimización al 90%");
  EXPECT_EQ(sheetsText(3, spanish), "Láminas usadas : 3");
  EXPECT_EQ(piecesText(10, 12, spanish), "Piezas usadas : 10 de 12");
  // The table has no entry for the waste: the number is written with two decimals in either case,
  // and only the separator differs, 16,50% here and 16.50% without a language.
  EXPECT_EQ(wasteText(16.5, spanish), "16,50%");
  EXPECT_EQ(wasteText(100.0, spanish), "100,00%");
  // The program's own words: as ever.
  EXPECT_EQ(targetText(90), "Optimization to 90%");
  EXPECT_EQ(sheetsText(3), "Sheets Used : 3");
  // The "de" belongs to the source text itself, so it also appears when no language is given; it
  // must stay the same in the table's key, or the Spanish lookup misses.
  EXPECT_EQ(piecesText(10, 12), "Pieces Used : 10 de 12");
  EXPECT_EQ(wasteText(16.5), "16.50%");
  EXPECT_EQ(wasteText(100.0), "100.00%");
}

// Each reason is one sentence for a sheet and another for a remainder (the article differs in
// Spanish), with the sizes and the cut width in its placeholders.
TEST(UnplacedTexts, EachReasonIsOneSentenceForTheSheetAndOneForTheRemainder) {
  struct Case {
    const char* name;
    uint16_t length, width;
    bool turn;
    // Selects the sentence about the remainder instead of the one about the sheet; the sizes and
    // the expected reason stay the same within a pair of cases.
    bool remainder;
    UnplacedReason reason;
    const char* english;
    const char* spanish;
  };
  // All cases use 2440x1830 with a cut width of 4. A 2500x1900 piece is too large either way
  // round. A 1000x2000 piece fails on 2000 > 1830 but would fit as 2000x1000, which its turn flag
  // forbids. A 2440x500 piece fits exactly until the cut makes it 2444, and turned its 2440
  // exceeds 1830. A 600x400 piece fits, so no size explains it and the caller's text stands.
  const Case cases[] = {
      {"larger, sheet", 2500, 1900, true, false, UnplacedReason::TooLarge, "it is larger than the sheet 2440x1830",
       "es más grande que la lámina 2440x1830"},
      {"larger, remainder", 2500, 1900, true, true, UnplacedReason::TooLarge,
       "it is larger than the remainder 2440x1830", "es más grande que el residuo 2440x1830"},
      {"only turned, sheet", 1000, 2000, false, false, UnplacedReason::FitsOnlyTurned,
       "it fits the sheet 2440x1830 only turned, and it may not be turned",
       "solo cabe girada en la lámina 2440x1830, y no puede girar"},
      {"only turned, remainder", 1000, 2000, false, true, UnplacedReason::FitsOnlyTurned,
       "it fits the remainder 2440x1830 only turned, and it may not be turned",
       "solo cabe girada en el residuo 2440x1830, y no puede girar"},
      {"cut width, sheet", 2440, 500, true, false, UnplacedReason::TooLargeWithCutWidth,
       "with the cut width of 4 mm it does not fit the sheet 2440x1830",
       "con el ancho de corte de 4 mm no cabe en la lámina 2440x1830"},
      {"cut width, remainder", 2440, 500, true, true, UnplacedReason::TooLargeWithCutWidth,
       "with the cut width of 4 mm it does not fit the remainder 2440x1830",
       "con el ancho de corte de 4 mm no cabe en el residuo 2440x1830"},
      {"fits: the text given", 600, 400, false, true, UnplacedReason::NotPlaced, "given", "given"},
  };
  const SpanishWords spanish;
  for (const Case& c : cases) {
    // Value-initialized, so the fields this test does not set are zero rather than indeterminate.
    PieceRow p{};
    p.length = c.length;
    p.width = c.width;
    p.mayTurn = c.turn ? 1 : 0;
    UnplacedRow english;
    // The sizes and the cut width must match the numbers written into the expected sentences
    // above. The last text is the fallback, used when the piece would fit.
    explainUnplacedRow(english, p, 2440, 1830, 4, c.remainder, "given");
    EXPECT_EQ(english.reason, c.reason) << c.name;
    EXPECT_EQ(english.text, c.english) << c.name;
    UnplacedRow inSpanish;
    // The reason has to be the same in both languages, since only the text depends on the
    // language. The fallback must come back as "given" too: it is not in the table, so looking it
    // up would return it marked.
    explainUnplacedRow(inSpanish, p, 2440, 1830, 4, c.remainder, "given", spanish);
    EXPECT_EQ(inSpanish.reason, c.reason) << c.name;
    EXPECT_EQ(inSpanish.text, c.spanish) << c.name;
  }
}

TEST(RunEndTexts, EveryEndInTheLanguage) {
  struct Case {
    RunEnd end;
    // -1 means the run ended on a sheet; the one case with 3 gets the sentence about the remainder
    // for the same end.
    int32_t remainder;
    const char* english;
    const char* spanish;
  };
  // Only NothingFits and NothingPlaced name a size; the other ends are fixed sentences without
  // placeholders.
  const Case cases[] = {
      {RunEnd::AllPlaced, -1, "All pieces are placed.", "Todas las piezas están colocadas."},
      {RunEnd::Stopped, -1, "The optimization was stopped; the sheet in work was not stored.",
       "Se detuvo la optimización; la lámina en curso no se guardó."},
      {RunEnd::NoRemainderLeft, -1, "No remainder of the job's material and type is left.",
       "No queda ningún residuo del material y tipo de la cotización."},
      {RunEnd::NothingFits, -1, "No remaining piece can be placed on the sheet 2440x1830.",
       "Ninguna pieza restante se puede colocar en la lámina 2440x1830."},
      {RunEnd::NothingFits, 3, "No remaining piece can be placed on the remainder 2440x1830.",
       "Ninguna pieza restante se puede colocar en el residuo 2440x1830."},
      {RunEnd::NothingPlaced, -1, "The search of the sheet 2440x1830 ended before it placed a piece.",
       "La búsqueda de la lámina 2440x1830 terminó antes de colocar una pieza."},
      {RunEnd::TooManyLayouts, -1, "The layout file holds no more layouts.",
       "El archivo de distribuciones no admite más distribuciones."},
  };
  const SpanishWords spanish;
  for (const Case& c : cases) {
    // The result is filled by hand, without a run: the text is built from the end, the sheet's
    // size and the remainder. The size is set for each case, and the sentences without
    // placeholders leave it out.
    RunResult r;
    r.end = c.end;
    r.endSheetLength = 2440;
    r.endSheetWidth = 1830;
    r.endSheetRemainder = c.remainder;
    EXPECT_EQ(runEndText(r), c.english);
    EXPECT_EQ(runEndText(r, spanish), c.spanish);
  }
}

// The run takes the session's language with its input and writes the reasons in it, on whatever
// thread it works.
TEST(OptimizerRun, TheReasonsOfTheRowsLeftAreInTheLanguageOfTheInput) {
  // Declared before the fixture because the session holds only a pointer to it; being destroyed in
  // reverse order, the language outlives the session.
  const SpanishWords spanish;
  JobFixture f;
  f.session.language = &spanish;
  // With a cut width of 3 the first row needs 503x403 and fits. The second needs 2003 of the 2000
  // available. The third is 1500 wide on a sheet 1000 wide and would fit turned, as 1503x903, but
  // may not turn.
  f.prepare(2000, 1000, 3, {{500, 400, 2, true}, {2000, 300, 2, false}, {900, 1500, 1, false}});
  // Compares addresses: the input must refer to the session's own language object, not to another
  // one with equal texts.
  EXPECT_EQ(runInputFor(f.session, 99).language, &spanish);
  const RunResult r = f.run();
  EXPECT_EQ(r.end, RunEnd::NothingFits);
  // An assertion that ends the test, because the next lines index both entries. They come in the
  // order of the job's rows.
  ASSERT_EQ(r.unplaced.size(), 2u);
  EXPECT_EQ(r.unplaced[0].text, "con el ancho de corte de 3 mm no cabe en la lámina 2000x1000");
  EXPECT_EQ(r.unplaced[1].text, "solo cabe girada en la lámina 2000x1000, y no puede girar");
  // The end's text is not stored in the result but built on request, so the language has to be
  // passed again here.
  EXPECT_EQ(runEndText(r, spanish), "Ninguna pieza restante se puede colocar en la lámina 2000x1000.");
}

TEST(PreparationTexts, RefusalsAreInTheSessionsLanguage) {
  const SpanishWords words;
  struct Case {
    const char* name;
    Job job;
    // The refusal expected through the session, in its language; the field below is the same
    // refusal from prepareJob, which is given no language and so keeps the Spanish source.
    const char* text;
    const char* asWritten;
  };
  Job unsignedJob = test::makeJob(2440, 1830, 4, {{500, 400, 1, true}});
  unsignedJob.signature.fill(0);
  // Heading and detail are separate table entries, joined after the heading's line break. The
  // 3000x2000 piece is the second row, hence "Piece 2". The quantities 40000 and 30000 each fit a
  // row, but together they make 70000, above 65535.
  const Case cases[] = {
      {"no signature", unsignedJob, "This is not a valid quote file\r\n", "Este no es un archivo valido\r\n"},
      {"too large", test::makeJob(2440, 1830, 4, {{500, 400, 1, true}, {3000, 2000, 1, true}}),
       "This piece is larger than the sheet\r\nPiece 2  3000x2000",
       "Esta pieza es más grande que la lámina\r\nPza 2  3000x2000"},
      {"too many equal", test::makeJob(2440, 1830, 4, {{500, 400, 40000, true}, {500, 400, 30000, true}}),
       "Too many equal pieces\r\nRows 1 and 2 of 500x400 add up to 70000 pieces; a row holds at most 65535",
       "Demasiadas piezas iguales\r\nLas filas 1 y 2 de 500x400 suman 70000 piezas; el máximo por fila es 65535"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so that nothing a refused job leaves in the session reaches the
    // next one.
    JobFixture f;
    f.session.language = &words;
    f.session.job = c.job;
    const JobCheck check = prepareSessionJob(f.session);
    EXPECT_FALSE(check) << c.name;
    EXPECT_EQ(check.text, c.text) << c.name;
    EXPECT_EQ(prepareJob(c.job).check.text, c.asWritten) << c.name;
  }
}

}  // namespace
}  // namespace qv
