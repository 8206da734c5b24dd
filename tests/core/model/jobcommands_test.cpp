/*
 * Checks the conversions between a Job and the texts on screen, and the decisions taken before a
 * job is saved or prepared. Cells are judged one at a time as keys arrive and as the cursor leaves
 * them, then storeScreen converts the whole screen into a Job and screenOf turns a Job back into
 * texts. Conversions that fail throw ConversionError and leave the job as it was. Incomplete and
 * equal rows are foretold by incompleteRows and preparationChanges, and those forecasts are
 * compared with what prepareJob really does. Copying of data files and the naming of jobs are
 * covered as well.
 */
#include "core/model/jobcommands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/optimizer/prepare.h"
#include "test_support.h"

namespace qv {
namespace {

TEST(JobTexts, TotalsOfAJobAndOfTheEmptyJob) {
  Job job = Job::empty();
  job.totalSheets = 3;
  job.totalPieces = 41;
  job.piecesUsed = 40;
  job.totalYield = Real48::fromDouble(87.5);
  job.totalSurface = 32200000;
  job.surfaceUsed = 28180000;
  const TotalsTexts t = totalsTexts(job);
  // The fourth text is the yield and the fifth what remains of 100: 100 - 87.50 = 12.50. Surfaces
  // are stored in square millimetres and shown in square metres, so 32200000 becomes 32.20.
  const TotalsTexts want{" 3 lam.", " 41 c.", " 40 c.", " 87.50 %", " 12.50 %", " 32.20 m2.", " 28.18 m2."};
  EXPECT_EQ(t, want);
  // Changes the decimal sign and nothing else, so a difference in the texts can come from that
  // sign alone.
  struct CommaWords : Language {
    char decimalPoint() const override { return ','; }
  } comma;
  EXPECT_EQ(totalsTexts(job, comma)[3], " 87,50 %");
  // The separator is the number's alone: the unit keeps its point.
  EXPECT_EQ(totalsTexts(job, comma)[5], " 32,20 m2.");

  // An empty job has a yield of 0 and therefore 100.00 % waste. The reset texts are a different
  // set: they show 0% for both and carry no decimals.
  const TotalsTexts zero = totalsTexts(Job::empty());
  EXPECT_EQ(zero[3], " 0.00 %");
  EXPECT_EQ(zero[4], " 100.00 %");
  const TotalsTexts reset{" 0 lam.", " 0 c.", " 0 c.", " 0%", " 0%", " 0 m2.", " 0 m2."};
  EXPECT_EQ(resetTotalsTexts(), reset);
}

TEST(JobTexts, SheetLineFileLabelAndUpperCase) {
  EXPECT_EQ(sheetLine("MDF", "18 mm", 2440, 1830), "MDF 18 mm 2440mm x 1830mm");
  // Only a to z are raised. The ñ is left as it is, so "año" becomes "AñO".
  EXPECT_EQ(asciiUpperCase("casa1.kpz año"), "CASA1.KPZ AñO");
  EXPECT_EQ(fileNamePart("/home/ana/obras/casa1.kpz"), "casa1.kpz");
  EXPECT_EQ(fileNamePart("C:\\OBRAS\\CASA2.KPZ"), "CASA2.KPZ");
  // A drive letter without a folder also ends at its colon, so the name begins after the last
  // slash, backslash or colon.
  EXPECT_EQ(fileNamePart("C:prueba.kpz"), "prueba.kpz");
  EXPECT_EQ(fileNamePart("prueba.kpz"), "prueba.kpz");
}

TEST(GridKeys, EachColumnAcceptsItsOwnCharacters) {
  // The three number columns share one rule: digits, the blank and backspace (8). Signs and points
  // are refused, and so is the control code 0x16.
  for (int col : {kColLength, kColWidth, kColQuantity}) {
    for (char32_t c : {U'0', U'5', U'9', U' ', char32_t{8}}) EXPECT_TRUE(acceptGridKey(col, c)) << col;
    for (char32_t c : {U'a', U'-', U'.', U'+', U'N', U'\x16'}) EXPECT_FALSE(acceptGridKey(col, c)) << col;
  }
  // Turn takes N and Y in either case, and backspace; even a blank is refused here.
  for (char32_t c : {U'N', U'Y', U'n', U'y', char32_t{8}}) EXPECT_TRUE(acceptGridKey(kColTurn, c));
  for (char32_t c : {U'S', U's', U'1', U' ', U'o'}) EXPECT_FALSE(acceptGridKey(kColTurn, c));
  // The range ends at z, so "{" and what follows it are refused, accented letters included.
  for (char32_t c : {U' ', U'A', U'z', U'_', U'#', char32_t{8}}) EXPECT_TRUE(acceptGridKey(kColDescription, c));
  for (char32_t c : {U'{', U'|', U'}', U'~', U'á', U'ñ', U'\x16', U'\t'})
    EXPECT_FALSE(acceptGridKey(kColDescription, c));
  // Column 0 refuses even a digit.
  EXPECT_FALSE(acceptGridKey(0, U'1'));
}

TEST(CellChecks, NumberLimitsAndTheirMessages) {
  struct Case {
    int col;
    const char* text;
    bool refused;
    const char* after;
    const char* message;
  };
  const char* len = "El largo de la pieza es muy grande\rEl tamaño máximo es 4000 mm";
  const char* wid = "El ancho de la lámina es muy grande\rEl tamaño máximo es 3000 mm";
  const char* qty = "Son demasiadas piezas\rla cantidad máxima es 1000 pzas";
  // The limits themselves are allowed: 4000, 3000 and 1000. A refused cell keeps its text, so the
  // user sees what was wrong. A zero, even "000", is emptied without a message, while " 12 " is
  // accepted and keeps its blanks.
  const Case cases[] = {
      {kColLength, "4000", false, "4000", ""},   {kColLength, "4001", true, "4001", len},
      {kColWidth, "3000", false, "3000", ""},    {kColWidth, "3001", true, "3001", wid},
      {kColQuantity, "1000", false, "1000", ""}, {kColQuantity, "1001", true, "1001", qty},
      {kColLength, "0", false, "", ""},          {kColQuantity, "000", false, "", ""},
      {kColLength, "", false, "", ""},           {kColWidth, " 12 ", false, " 12 ", ""},
      {kColQuantity, "5000", true, "5000", qty},
  };
  for (const Case& c : cases) {
    const CellCheck r = checkNumberCell(c.col, c.text);
    EXPECT_EQ(r.refused, c.refused) << c.col << " " << c.text;
    EXPECT_EQ(r.text, c.after) << c.col << " " << c.text;
    EXPECT_EQ(r.message, c.message) << c.col << " " << c.text;
  }
  // Text that cannot be read as a number throws instead of being refused with a message. Blanks
  // are allowed around the digits but not between them, and a value with too many digits throws as
  // well.
  EXPECT_THROW(checkNumberCell(kColLength, "12 3"), ConversionError);
  EXPECT_THROW(checkNumberCell(kColLength, "99999999999999"), ConversionError);
}

TEST(CellChecks, TurnCellFollowsTheRowAndTheFirstLetter) {
  // The first letter after any blanks decides, so "Nx" is a no, and a cell already written as "
  // NO" comes through unchanged. An empty cell stays empty. In a row without length, width or
  // quantity the answer is replaced by three blanks, whatever was typed.
  EXPECT_EQ(checkTurnCell("1200", "800", "2", "n"), "  NO");
  EXPECT_EQ(checkTurnCell("1200", "800", "2", "Nx"), "  NO");
  EXPECT_EQ(checkTurnCell("1200", "800", "2", "y"), "  Yes");
  EXPECT_EQ(checkTurnCell("1200", "800", "2", "  NO"), "  NO");
  EXPECT_EQ(checkTurnCell("1200", "800", "2", ""), "");
  EXPECT_EQ(checkTurnCell("1200", "800", "", "y"), "   ");
  EXPECT_EQ(checkTurnCell("", "", "", "  Yes"), "   ");
  // An unreadable size counts as missing here and does not throw, unlike in checkNumberCell.
  EXPECT_EQ(checkTurnCell("12 3", "800", "2", "y"), "   ");
  // 4000 x 3000 x 1000 does not fit 32 bits; it is still not zero.
  EXPECT_EQ(checkTurnCell("4000", "3000", "1000", "y"), "  Yes");
}

// A screen that stores without error. Cells are indexed by row from 1, and the first text of each
// row, column 0, stays empty. Row 1 is complete and may turn, row 2 is complete and may not, and
// row 3 has a length only.
JobScreen typedScreen() {
  JobScreen s;
  s.cutWidth = 3;
  s.description = "Cocina López";
  s.date = "01/01/2000";
  s.cells[1] = {"", "1200", "800", "2", "  Yes", "puerta"};
  s.cells[2] = {"", "600", "400", "1", "  NO", "estante"};
  s.cells[3] = {"", "500", "", "", "   ", ""};
  return s;
}

TEST(StoreAndShow, ControlsGoIntoTheJobAndComeBack) {
  const DateStyle dmy = dateStyleFromPattern("dd/MM/yyyy");
  Job job = Job::empty();
  storeScreen(job, typedScreen(), dmy, 2026);
  EXPECT_EQ(job.cutWidth, 3);
  EXPECT_EQ(job.description.str(), "Cocina López");
  // A six-byte Real48: the exponent byte 0x90 gives 2 to the power 144 - 129 = 15, and the
  // mantissa 0x0EAE adds 3758, so 32768 + 3758 = 36526. That is 1 January 2000 counted in days
  // from 30 December 1899.
  EXPECT_EQ(job.date.raw, (std::array<uint8_t, 6>{0x90, 0, 0, 0, 0xAE, 0x0E}));
  EXPECT_EQ(job.row(1).length, 1200);
  EXPECT_EQ(job.row(1).mayTurn, 1);
  EXPECT_EQ(job.row(2).mayTurn, 0);
  EXPECT_EQ(job.row(3).length, 500);
  EXPECT_EQ(job.row(3).mayTurn, 1);  // anything but a no may turn
  EXPECT_EQ(job.row(4).mayTurn, 1);
  // A Turn answer typed and not yet turned into "  NO" or "  Yes" by leaving the cell.
  const std::pair<const char*, uint8_t> answers[] = {{"n", 0}, {"N", 0},  {"no", 0}, {"n ", 0},
                                                     {"y", 1}, {"Y ", 1}, {" ", 1},  {"", 1}};
  for (const auto& [typed, mayTurn] : answers) {
    JobScreen s = typedScreen();
    s.cells[1][kColTurn] = typed;
    Job answered = Job::empty();
    storeScreen(answered, s, dmy, 2026);
    EXPECT_EQ(answered.row(1).mayTurn, mayTurn) << typed;
  }
  EXPECT_EQ(job.row(2).description.str(), "estante");

  // The way back does not repeat what was typed: numbers stored as 0 become empty cells, and Turn
  // is written out only for complete rows. Row 3 is stored as free to turn, yet shows a blank.
  const JobScreen shown = screenOf(job, dmy);
  EXPECT_EQ(shown.date, "01/01/2000");
  EXPECT_EQ(shown.cells[1][kColTurn], "  Yes");
  EXPECT_EQ(shown.cells[2][kColTurn], "  NO");
  EXPECT_EQ(shown.cells[3][kColTurn], " ");  // incomplete row
  EXPECT_EQ(shown.cells[3][kColWidth], "");
  EXPECT_EQ(shown.cells[4][kColLength], "");
  // No sheet type has been set, so there is no sheet to show.
  EXPECT_FALSE(shown.hasSheet);
}

TEST(StoreAndShow, LongTextsAreCutAndTheSheetLineNeedsAType) {
  JobScreen s = typedScreen();
  // Both texts are longer than their fields: 120 characters are cut to 100 and 40 to 30, without
  // an error.
  s.description = std::string(120, 'd');
  s.cells[1][kColDescription] = std::string(40, 'p');
  Job job = Job::empty();
  storeScreen(job, s, DateStyle{}, 2026);
  EXPECT_EQ(job.description.str(), std::string(100, 'd'));
  EXPECT_EQ(job.row(1).description.str(), std::string(30, 'p'));
  // Only type and material are set here; the 3302 x 2438 in the sheet line is the size an empty
  // job starts with.
  job.sheetType.set("18 mm");
  job.material.set("MDF");
  const JobScreen shown = screenOf(job, DateStyle{});
  EXPECT_TRUE(shown.hasSheet);
  EXPECT_EQ(shown.sheet, "MDF 18 mm 3302mm x 2438mm");
}

TEST(StoreAndShow, ADamagedStoredDateShowsEmptyAndMustBeTypedAgain) {
  const DateStyle dmy = dateStyleFromPattern("dd/MM/yyyy");
  struct Case {
    const char* dateBytes;  // the six bytes at offset 113 of the quote file
    const char* shown;
  };
  // In 96 ... 60 the exponent is 0x96 = 150, so the factor is 2 to the power 21, or 2097152. The
  // mantissa 0x60 stands for 0.75, and 1.75 x 2097152 = 3670016. In the E0 case the top bit is the
  // sign, which makes the same number negative.
  const Case cases[] = {
      {"FF FF FF FF FF 7F", ""},            // about 1.7e38 days
      {"FF FF FF FF FF FF", ""},            // about -1.7e38 days
      {"96 00 00 00 00 60", ""},            // 3670016 days: after the year 9999
      {"96 00 00 00 00 E0", ""},            // -3670016 days: before the year 1
      {"90 00 00 00 AE 0E", "01/01/2000"},  // a sound date
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // Everything but the date is zero, so the rows and the texts are empty and the date is the one
    // thing that varies between the cases.
    std::vector<uint8_t> bytes(Job::kSize, 0);
    const std::vector<uint8_t> date = test::hex(c.dateBytes);
    std::copy(date.begin(), date.end(), bytes.begin() + 113);
    test::writeBytes(dir.file("a.kpz"), bytes);
    const Job job = readQuoteFile(dir.file("a.kpz"));
    const JobScreen shown = screenOf(job, dmy);
    EXPECT_EQ(shown.date, c.shown) << c.dateBytes;
    // The damaged dates go one step further: the empty text they show cannot be stored. The user
    // has to type a date before the job can be saved from the screen, and the job in memory stays
    // equal to the one read.
    if (shown.date.empty()) {
      Job stored = job;
      EXPECT_THROW(storeScreen(stored, shown, dmy, 2026), ConversionError) << c.dateBytes;
      EXPECT_EQ(stored, job);
    }
  }
}

TEST(StoreAndShow, BadDateOrCellLeavesTheJobUntouched) {
  const Job before = Job::empty();
  // Each entry spoils one value of a good screen. The plus sign turns the lambdas into plain
  // function pointers, which gives the list a single type. A quantity of 70000 does not fit 16
  // bits; 52992 does, but exceeds the 4000 allowed for a length.
  for (auto spoil :
       {+[](JobScreen& s) { s.date = ""; }, +[](JobScreen& s) { s.date = "31/02/2000"; },
        +[](JobScreen& s) { s.cells[3][kColWidth] = "1 2"; },
        +[](JobScreen& s) { s.cells[150][kColQuantity] = "70000"; },
        // values the grid refuses when the cursor leaves them, still in their cells
        +[](JobScreen& s) { s.cells[2][kColLength] = "52992"; }, +[](JobScreen& s) { s.cells[2][kColWidth] = "3001"; },
        +[](JobScreen& s) { s.cells[2][kColQuantity] = "1001"; }}) {
    JobScreen s = typedScreen();
    spoil(s);
    Job job = before;
    // The whole screen has to be converted before the job is written. The bad quantity sits in row
    // 150, the last one, so storing row by row would already have changed rows 1 to 3.
    EXPECT_THROW(storeScreen(job, s, DateStyle{}, 2026), ConversionError);
    EXPECT_EQ(job, before);
  }
}

TEST(DataFiles, CopyCopiesTheBytesAndLeavesOneFileAlone) {
  test::TempDir dir;
  // Zero bytes and the pair 0D 0A are in the data because a copy made as text could stop at them
  // or alter them.
  const std::vector<uint8_t> bytes = test::hex("01 00 02 00 FF 7F 00 00 0D 0A");
  test::writeBytes(dir.file("CASA1.OPT"), bytes);
  test::writeBytes(dir.file("CASA2.OPT"), test::hex("AA BB"));
  // The target already exists with other bytes, and they must be replaced.
  copyDataFile(dir.file("CASA1.OPT"), dir.file("CASA2.OPT"));
  EXPECT_EQ(test::readBytes(dir.file("CASA2.OPT")), bytes);
  // The same file under another spelling. Opening it for writing would empty it before it was
  // read, so comparing the two names as text is not enough.
  copyDataFile(dir.file("CASA1.OPT"), dir.path().string() + "/./CASA1.OPT");
  EXPECT_EQ(test::readBytes(dir.file("CASA1.OPT")), bytes);
  // The source has to be opened before the target is created; otherwise a failed copy would leave
  // an empty x.OPT behind.
  EXPECT_THROW(copyDataFile(dir.file("missing.OPT"), dir.file("x.OPT")), IoError);
  EXPECT_FALSE(fileExists(dir.file("x.OPT")));
}

TEST(DataFiles, NamesThatCannotBeAJobAreRefusedBeforeAnythingIsDone) {
  EXPECT_NO_THROW(checkJobFileName("/jobs/casa.kpz"));
  // A job ending in .OPT would have the same name as its own layout copy, which layoutCopyName
  // forms by changing the extension.
  EXPECT_THROW(checkJobFileName("/jobs/casa.OPT"), IoError);
  // This path has 1 + 90 + 4 = 95 characters, which is too long.
  EXPECT_THROW(checkJobFileName("/" + std::string(90, 'a') + ".kpz"), IoError);
  EXPECT_EQ(layoutCopyName("/jobs/CASA2.KPZ"), "/jobs/CASA2.OPT");
}

TEST(JobNames, UnnamedJobAndTheWindowCaption) {
  struct Case {
    const char* file;
    bool unnamed;
    const char* caption;
  };
  // A job is unnamed only when its name is exactly VACIO.KPZ, with no folder and in capitals. The
  // caption shows the last part of the path, whichever kind of slash it uses.
  const Case cases[] = {
      {"VACIO.KPZ", true, "Quorvane - (new job)"},
      {"/home/ana/obras/cocina.kpz", false, "Quorvane - cocina.kpz"},
      {"C:\\OBRAS\\CASA2.KPZ", false, "Quorvane - CASA2.KPZ"},
      {"prueba.kpz", false, "Quorvane - prueba.kpz"},
      {"/home/ana/VACIO.KPZ", false, "Quorvane - VACIO.KPZ"},  // a job the user named so
      {"vacio.kpz", false, "Quorvane - vacio.kpz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isUnnamedJob(c.file), c.unnamed) << c.file;
    EXPECT_EQ(windowCaption(c.file), c.caption) << c.file;
  }
}

TEST(IncompleteRows, SomeButNotAllOfLengthWidthAndQuantity) {
  struct Case {
    uint16_t length, width, quantity;
    bool incomplete;
    int firstMissing;
  };
  // A row is incomplete when one or two of the three numbers are zero. The first missing column is
  // looked for in the order length, width, quantity. It is kColLength for the empty row and for
  // the complete one too, so the answer means something only once a row is known to be incomplete.
  const Case cases[] = {
      {0, 0, 0, false, kColLength},  {1200, 800, 2, false, kColLength},  {0, 800, 2, true, kColLength},
      {1200, 0, 2, true, kColWidth}, {1200, 800, 0, true, kColQuantity}, {1200, 0, 0, true, kColWidth},
      {0, 800, 0, true, kColLength}, {0, 0, 5, true, kColLength},
  };
  Job job = Job::empty();
  std::vector<int> want;
  int r = 1;
  for (const Case& c : cases) {
    job.row(r) = PieceRow{c.length, c.width, c.quantity, 1, {}};
    EXPECT_EQ(firstMissingColumn(job.row(r)), c.firstMissing) << r;
    if (c.incomplete) want.push_back(r);
    // The eight cases land on rows 1, 8, 15 and so on up to 50.
    r += 7;  // spread over the list
  }
  // Row 150 is the last of the list, so a search that stops one short would miss it.
  job.row(150) = PieceRow{0, 0, 3, 0, {}};
  want.push_back(150);
  // A description alone does not make a row incomplete; the three numbers decide.
  job.row(140).description.set("solo una nota");  // a wholly empty row with a description
  EXPECT_EQ(incompleteRows(job), want);
  EXPECT_TRUE(incompleteRows(Job::empty()).empty());
}

TEST(IncompleteRows, ThePreparationLeavesOutExactlyTheseRows) {
  Job job = Job::empty();
  // The signature and the sheet size are filled in before prepareJob is called, and its ok() is
  // asserted before any row is compared.
  job.stampSignature();
  job.sheetLength = 2440;
  job.sheetWidth = 1830;
  // Rows 1, 3 and 5 are complete and differ in size, so none of them is merged and the removal can
  // be seen by itself.
  job.row(1) = PieceRow{1200, 800, 2, 1, {}};
  job.row(2) = PieceRow{0, 800, 3, 1, {}};
  job.row(3) = PieceRow{600, 400, 1, 1, {}};
  job.row(4) = PieceRow{700, 500, 0, 1, {}};
  job.row(5) = PieceRow{500, 300, 4, 0, {}};
  job.row(9) = PieceRow{450, 0, 0, 1, {}};
  const std::vector<int> left = incompleteRows(job);
  ASSERT_EQ(left, (std::vector<int>{2, 4, 9}));

  const PreparedJob prepared = prepareJob(job);
  ASSERT_TRUE(prepared.ok());
  // What is left are the other rows, in their order, and nothing incomplete.
  std::vector<uint16_t> lengths;
  // Rows 1, 3 and 5 must remain, recognised by their lengths 1200, 600 and 500.
  for (const PieceRow& p : prepared.job.rows)
    if (p.length != 0 || p.width != 0 || p.quantity != 0) lengths.push_back(p.length);
  EXPECT_EQ(lengths, (std::vector<uint16_t>{1200, 600, 500}));
  EXPECT_TRUE(incompleteRows(prepared.job).empty());
}

TEST(IncompleteRows, TheTextNamesTheRows) {
  struct Case {
    std::vector<int> rows;
    const char* text;
  };
  const char* tail = " incomplete (length, width or quantity missing) and will be removed from the job.";
  // Up to ten rows are named and the rest are counted: 13 rows give ten numbers "and 3 more". One
  // row takes the singular, and "and" stands before the last item without a comma.
  const Case cases[] = {
      {{}, ""},
      {{3}, "Row 3 is"},
      {{3, 7}, "Rows 3 and 7 are"},
      {{2, 3, 150}, "Rows 2, 3 and 150 are"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "Rows 1, 2, 3, 4, 5, 6, 7, 8, 9 and 10 are"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "Rows 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 1 more are"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40}, "Rows 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 3 more are"},
  };
  for (const Case& c : cases) {
    // With no rows the whole text is empty, not the tail by itself.
    const std::string want = c.rows.empty() ? std::string() : std::string(c.text) + tail;
    EXPECT_EQ(incompleteRowsText(c.rows), want);
  }
}

// What the preparation will do to the rows, in the words of the question asked before it.
TEST(PreparationChanges, NameTheRowsRemovedAndMerged) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, PieceRow>> rows;
    std::vector<std::pair<int, const char*>> descriptions;
    const char* text;
  };
  // Rows are the same piece when length, width and turning agree; they go into the first of them,
  // which keeps its own description. A description is reported as lost only if it is not empty and
  // differs from the one kept: of "a", "b", "a" only the "b" goes. Quantities are added before
  // rows are dropped, so 0 + 4 keeps the row without a quantity, while 0 + 0 removes both rows.
  const Case cases[] = {
      {"nothing to change", {{1, {1200, 800, 2, 1, {}}}, {2, {600, 400, 1, 1, {}}}}, {}, ""},
      {"equal rows, the later one without a description of its own",
       {{1, {1200, 800, 2, 1, {}}}, {2, {600, 400, 1, 1, {}}}, {4, {1200, 800, 3, 1, {}}}},
       {{1, "puerta"}},
       "Rows 1 and 4 are the same piece and will be merged into row 1."},
      {"three equal rows and their descriptions",
       {{2, {500, 300, 1, 0, {}}}, {3, {500, 300, 2, 0, {}}}, {6, {500, 300, 3, 0, {}}}},
       {{2, "a"}, {3, "b"}, {6, "a"}},
       "Rows 2, 3 and 6 are the same piece and will be merged into row 2; the description of row 3 goes."},
      {"the same size turning and not turning stays two rows",
       {{1, {500, 300, 1, 1, {}}}, {2, {500, 300, 2, 0, {}}}},
       {},
       ""},
      {"an incomplete row, and equal rows after it",
       {{1, {700, 0, 2, 1, {}}}, {2, {400, 400, 1, 0, {}}}, {3, {400, 400, 1, 0, {}}}},
       {{2, "x"}, {3, "y"}},
       "Row 1 is incomplete (length, width or quantity missing) and will be removed from the job.\r"
       "Rows 2 and 3 are the same piece and will be merged into row 2; the description of row 3 goes."},
      {"a row without a quantity takes the pieces of a later equal row, and stays",
       {{2, {900, 600, 0, 1, {}}}, {5, {900, 600, 4, 1, {}}}},
       {{5, "costado"}},
       "Rows 2 and 5 are the same piece and will be merged into row 2; the description of row 5 goes."},
      {"equal rows without quantities are all removed",
       {{1, {900, 600, 0, 1, {}}}, {2, {900, 600, 0, 1, {}}}},
       {},
       "Rows 1 and 2 are incomplete (length, width or quantity missing) and will be removed from the job."},
  };
  for (const Case& c : cases) {
    Job job = Job::empty();
    for (const auto& [r, row] : c.rows) job.row(r) = row;
    for (const auto& [r, d] : c.descriptions) job.row(r).description.set(d);
    // Two steps are checked at once: finding the changes and wording them. Where there are both
    // removals and merges, a \r separates the two sentences.
    EXPECT_EQ(preparationChangesText(preparationChanges(job)), c.text) << c.what;
  }
}

// On random jobs the changes named are exactly those the preparation makes: the rows kept, in their
// order, and the pieces of every merged row counted in the row it goes into.
TEST(PreparationChanges, AgreeWithThePreparationOnRandomJobs) {
  // A fixed seed and a generator of its own give the same 300 jobs on each run, so a run number in
  // a failure can be reproduced. The product wraps round in 32 bits, and the upper half is used
  // because the low bits of such a generator repeat quickly.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int run = 0; run < 300; ++run) {
    Job job = Job::empty();
    job.stampSignature();
    job.sheetLength = 2440;
    job.sheetWidth = 1830;
    const int rows = 1 + static_cast<int>(next(20));
    for (int r = 1; r <= rows; ++r) {
      if (next(5) == 0) continue;  // an empty row
      // Few values on purpose: four sizes, quantities 0 to 2 and two turn answers make equal and
      // incomplete rows frequent among at most 20 rows.
      const uint16_t sizes[] = {0, 300, 400, 500};
      // Values inside braces are evaluated from left to right, so the calls to next keep a fixed
      // order.
      job.row(r) =
          PieceRow{sizes[next(4)], sizes[next(4)], static_cast<uint16_t>(next(3)), static_cast<uint8_t>(next(2)), {}};
    }
    const PreparationChanges changes = preparationChanges(job);
    const PreparedJob prepared = prepareJob(job);
    ASSERT_TRUE(prepared.ok());
    std::vector<int> kept;
    for (int r = 1; r <= kMaxRows; ++r) {
      const PieceRow& p = job.row(r);
      // Wholly empty rows are passed over and never expected among the rows kept.
      if (p.length == 0 && p.width == 0 && p.quantity == 0) continue;
      const bool removed = std::find(changes.removed.begin(), changes.removed.end(), r) != changes.removed.end();
      // In a merge, rows holds the ones that disappear and into the one that stays, so the row
      // that takes the pieces counts as kept.
      const bool merged = std::any_of(changes.merges.begin(), changes.merges.end(), [r](const RowMerge& m) {
        return std::find(m.rows.begin(), m.rows.end(), r) != m.rows.end();
      });
      // A row may be foretold as removed or as merged, not as both.
      EXPECT_FALSE(removed && merged) << "run " << run << " row " << r;
      if (!removed && !merged) kept.push_back(r);
    }
    std::vector<int> preparedFrom;
    // Prepared rows stand together from row 1, so the first length of 0 ends them. originalRows
    // gives the row of the job each one came from.
    for (int r = 1; r <= kMaxRows && prepared.job.row(r).length != 0; ++r) {
      const int from = prepared.originalRows[static_cast<std::size_t>(r)];
      preparedFrom.push_back(from);
      // The pieces expected are the row's own plus those of the rows merged into it: 2 in one row
      // and 3 in an equal later one give 5.
      int pieces = job.row(from).quantity;
      for (const RowMerge& m : changes.merges)
        if (m.into == from)
          for (int k : m.rows) pieces += job.row(k).quantity;
      EXPECT_EQ(prepared.job.row(r).quantity, pieces) << "run " << run << " row " << r;
    }
    // Comparing the whole lists also catches a row too many, a row too few or a changed order.
    EXPECT_EQ(kept, preparedFrom) << "run " << run;
  }
}

}  // namespace
}  // namespace qv
