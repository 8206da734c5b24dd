// The main window's texts built by the core, in another language: each sentence is asked of the
// language whole (with its context), the words put into it are the language's too, and the numbers
// carry the language's decimal separator alone.

#include <gtest/gtest.h>

#include <string>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobcommands.h"
#include "core/model/jobfiles.h"
#include "core/model/layoutmatch.h"
#include "core/model/piececsv.h"
#include "core/model/piecelist.h"
#include "test_support.h"
#include "words_language.h"

namespace qv {
namespace {

// A few of the program's texts in Spanish, with a decimal comma; every other text as written.
class SpanishWords : public test::WordsLanguage {
 public:
  // Each entry pairs a context and the program's exact text with its translation. The lookup is by
  // that whole text, leading space and placeholders included, so rewording a text in the program
  // without changing it here brings the untranslated words back and fails the tests below. A
  // translation keeps the placeholders in the order and of the types of its source, since the same
  // arguments are put into both. The last argument is the decimal separator.
  SpanishWords()
      : WordsLanguage(
            {
                {{"JobCommands", " %d lam."}, " %d lám."},
                {{"JobCommands", " %d c."}, " %d pzas."},
                {{"JobCommands", "(new job)"}, "(cotización nueva)"},
                {{"JobCommands", "%s and %s"}, "%s y %s"},
                {{"JobCommands", "%s and %d more"}, "%s y %d más"},
                {{"JobCommands",
                  "Row %s is incomplete (length, width or quantity missing) and will be removed from the job."},
                 "La fila %s está incompleta y se quitará."},
                {{"JobCommands",
                  "Rows %s are incomplete (length, width or quantity missing) and will be removed from the job."},
                 "Las filas %s están incompletas y se quitarán."},
                {{"JobCommands",
                  "Rows %s are the same piece and will be merged into row %d; the description of row %s goes."},
                 "Las filas %s se unirán en la fila %d; se pierde la descripción de la fila %s."},
                {{"JobCommands", "Row %d: %s"}, "Fila %d: %s"},
                {{"JobCommands", "\"%s\" is not a valid whole number"}, "«%s» no es un número entero"},
                {{"JobCommands", "El largo de la pieza es muy grande\rEl tamaño máximo es 4000 mm"},
                 "El largo de la pieza es demasiado grande\rEl tamaño máximo es 4000 mm"},
                {{"JobFiles", "record %d is damaged: %s"}, "el registro %d está dañado: %s"},
                {{"JobFiles", "its sheet of %d x %d mm has no size"}, "su lámina de %d x %d mm no tiene tamaño"},
                {{"JobFiles", "a quote file cannot end in \"OPT\": that is the name of its layout file"},
                 "una cotización no puede terminar en «OPT»"},
                {{"LayoutMatch", "The job's sheet has changed since the layouts were made."},
                 "La lámina de la cotización cambió."},
                {{"PieceList", "Width"}, "Ancho"},
                {{"PieceList", "row %d %s"}, "fila %d %s"},
                {{"PieceList", "This pasted value was refused and left empty: %s."},
                 "Este valor pegado se rechazó y quedó vacío: %s."},
                {{"PieceList",
                  "The pasted block has %d columns: from the %s column only %d fit (up to Description). Nothing was "
                  "pasted."},
                 "El bloque pegado tiene %d columnas: desde la columna %s solo caben %d. No se pegó nada."},
                {{"PieceCsv", "Line %d, column %d (%s): %s"}, "Línea %d, columna %d (%s): %s"},
                {{"PieceCsv", "\"%s\" is not a whole number"}, "«%s» no es un número entero"},
            },
            false, ',') {}
};

TEST(TranslatedTexts, TotalsTakeTheWordsAndTheSeparatorOfTheLanguage) {
  Job job = Job::empty();
  job.totalSheets = 3;
  job.totalPieces = 41;
  job.piecesUsed = 40;
  // The yield is shown from this field and not worked out from the surfaces: 28180000 / 32200000
  // would give 87,52. The waste beside it is the rest to 100, here 12,50.
  job.totalYield = Real48::fromDouble(87.5);
  // Surfaces are held in square millimetres and shown in square metres with two decimals: 32200000
  // becomes 32,20.
  job.totalSurface = 32200000;
  job.surfaceUsed = 28180000;
  const SpanishWords es;
  const TotalsTexts want{" 3 lám.", " 41 pzas.", " 40 pzas.", " 87,50 %", " 12,50 %", " 32,20 m2.", " 28,18 m2."};
  EXPECT_EQ(totalsTexts(job, es), want);
  // The reset texts are not the totals of an empty job put through the same format: their zeros
  // have no decimals, and the percent sign follows without a space.
  const TotalsTexts reset{" 0 lám.", " 0 pzas.", " 0 pzas.", " 0%", " 0%", " 0 m2.", " 0 m2."};
  EXPECT_EQ(resetTotalsTexts(es), reset);
  // The screen shows the same totals.
  EXPECT_EQ(screenOf(job, dateStyleFromPattern("dd/MM/yyyy"), es).totals, want);
}

TEST(TranslatedTexts, RowListsAreOneSentenceWithTheListJoinedInTheLanguage) {
  const SpanishWords es;
  // One row takes the singular sentence, which is a text of its own in the table; two or more take
  // the plural one.
  EXPECT_EQ(incompleteRowsText({4}, es), "La fila 4 está incompleta y se quitará.");
  EXPECT_EQ(incompleteRowsText({3, 7}, es), "Las filas 3 y 7 están incompletas y se quitarán.");
  EXPECT_EQ(incompleteRowsText({1, 2, 3}, es), "Las filas 1, 2 y 3 están incompletas y se quitarán.");
  // Ten row numbers are listed at most here; the other two of the twelve are only counted, through
  // "%s and %d more".
  EXPECT_EQ(incompleteRowsText({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, es),
            "Las filas 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 2 más están incompletas y se quitarán.");

  PreparationChanges changes;
  // Row 5 goes into row 2 and loses its description. The sentence names the receiving row first,
  // so the list reads "2 y 5" although the merge itself lists only 5.
  changes.merges.push_back(RowMerge{2, {5}, {5}});
  EXPECT_EQ(preparationChangesText(changes, es),
            "Las filas 2 y 5 se unirán en la fila 2; se pierde la descripción de la fila 5.");
  // The program's own words are unchanged.
  EXPECT_EQ(preparationChangesText(changes),
            "Rows 2 and 5 are the same piece and will be merged into row 2; the description of row 5 goes.");
}

TEST(TranslatedTexts, CellChecksAndTheStoredScreenSpeakTheLanguage) {
  const SpanishWords es;
  // One millimetre over the limit of 4000. A number out of range comes back as a message, while a
  // text that is no number throws, as the next check shows. The program's own text is already
  // Spanish here, so the table words it differently to prove that it is looked up too.
  EXPECT_EQ(checkNumberCell(kColLength, "4001", es).message,
            "El largo de la pieza es demasiado grande\rEl tamaño máximo es 4000 mm");
  try {
    (void)checkNumberCell(kColWidth, "12a", es);
    FAIL() << "a text that is not a number is refused";
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "«12a» no es un número entero");
  }
  JobScreen screen;
  screen.date = "01/01/2000";
  // Only the third cell, "4x", is bad. The index is the row number that the message must name.
  screen.cells[2] = {"", "600", "4x", "1", "  NO", ""};
  Job job = Job::empty();
  try {
    storeScreen(job, screen, dateStyleFromPattern("dd/MM/yyyy"), 2026, es);
    FAIL() << "a bad cell is refused";
  } catch (const ConversionError& e) {
    // Two texts are nested: the reason is translated by itself and then put into "Row %d: %s", so
    // both need an entry.
    EXPECT_STREQ(e.what(), "Fila 2: «4x» no es un número entero");
  }
  // Only the placeholder for a job without a file is translated; a real file name is shown as it
  // is.
  EXPECT_EQ(windowCaption(kEmptyQuoteFile, es), "Quorvane - (cotización nueva)");
  EXPECT_EQ(windowCaption("casa.kpz", es), "Quorvane - casa.kpz");
}

TEST(TranslatedTexts, FileFaultsAreSaidInTheLanguage) {
  const SpanishWords es;
  Placement bad;  // a record without a sheet
  try {
    checkLayoutRecords("obra.OPT", {bad}, es);
    FAIL() << "a record without a sheet is damaged";
  } catch (const IoError& e) {
    EXPECT_EQ(e.fileName(), "obra.OPT");
    // Records are counted from 1 in the message, and the 0 x 0 comes from the sheet size of a
    // default Placement. The file name travels apart from the reason, so it never passes through
    // the translation.
    EXPECT_EQ(e.reason(), "el registro 1 está dañado: su lámina de 0 x 0 mm no tiene tamaño");
  }
  try {
    checkJobFileName("obra.OPT", es);
    FAIL() << "a quote file named as a layout file is refused";
  } catch (const IoError& e) {
    EXPECT_EQ(e.reason(), "una cotización no puede terminar en «OPT»");
  }
  EXPECT_EQ(layoutMismatchText(LayoutMismatch::Sheet, es), "La lámina de la cotización cambió.");
}

TEST(TranslatedTexts, PasteAndCsvMessagesNameTheColumnsInTheLanguage) {
  const SpanishWords es;
  GridCells cells{};
  // Five values starting at the width column, where only four columns remain up to the
  // description: the block is refused whole instead of being cut short.
  const PasteResult refused = pasteCells(cells, 1, kColWidth, "1\t2\t3\t4\t5\n", es);
  ASSERT_TRUE(refused.refused);
  EXPECT_EQ(refused.message,
            "El bloque pegado tiene 5 columnas: desde la columna Ancho solo caben 4. No se pegó nada.");
  // A single bad value does not refuse the paste: its cell is left empty and the message names the
  // row, the translated column and the value.
  const PasteResult pasted = pasteCells(cells, 1, kColWidth, "x\n", es);
  ASSERT_FALSE(pasted.refused);
  EXPECT_EQ(pasted.message, "Este valor pegado se rechazó y quedó vacío: fila 1 Ancho (\"x\").");

  const PieceCsvRead read = parsePieceCsv("length,width,quantity\n100,2x,1\n", es);
  ASSERT_FALSE(read.ok());
  // The language is given twice, to the reading for the reason and here for the sentence around
  // it. The column keeps the name width from the CSV header, not the grid's "Ancho".
  EXPECT_EQ(read.message(es), "Línea 2, columna 2 (width): «2x» no es un número entero");
  // Read in the program's words, the reason stays as written.
  EXPECT_EQ(parsePieceCsv("length,width,quantity\n100,2x,1\n").message(),
            "Line 2, column 2 (width): \"2x\" is not a whole number");
}

}  // namespace
}  // namespace qv
