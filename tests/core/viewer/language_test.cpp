// The viewer's texts in the user's language: every word of the printed layouts, cut lists and piece
// list, of the viewer's statistics and tooltips, of the boards and of the plan comes through the
// language; the numbers the user reads take its decimal separator for the number alone; the
// drawings for other programs (SVG) and the cut lists' CSV keep the point and the program's words.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "../optimizer/optimizer_fixture.h"
#include "boards_fixture.h"
#include "core/base/language.h"
#include "core/model/jobfiles.h"
#include "core/optimizer/run.h"
#include "core/planner/fewestsheets.h"
#include "core/viewer/cutlist.h"
#include "core/viewer/cutlistpages.h"
#include "core/viewer/layoutpicture.h"
#include "core/viewer/layoutsheet.h"
#include "core/viewer/pagedtext.h"
#include "core/viewer/pieceselection.h"
#include "core/viewer/plantexts.h"
#include "core/viewer/printpages.h"
#include "core/viewer/sheetdrawing.h"
#include "core/viewer/viewercommands.h"
#include "recording_canvas.h"

namespace qv::test {
namespace {

// Every text in brackets and numbers with a comma: what did not go through the language shows.
class BracketWords : public Language {
 public:
  std::string translate(const char*, const char* source) const override { return std::string("[") + source + "]"; }
  char decimalPoint() const override { return ','; }
};

// The program's words with a comma, as under a Spanish locale without a translation.
class CommaNumbers : public Language {
 public:
  char decimalPoint() const override { return ','; }
};

// A few words of Spanish, wider than the English columns where it matters, and a comma.
class SomeSpanish : public Language {
 public:
  std::string translate(const char* context, const char* source) const override {
    static const std::map<std::pair<std::string, std::string>, std::string> words{
        {{"PrintPages", "Row"}, "Fila"},
        {{"PrintPages", "Turn"}, "Girar"},
        {{"PrintPages", "yes"}, "sí"},
        {{"PrintPages", "Description"}, "Descripción"},
        {{"CutListPages", "Cut"}, "Corte"},
        {{"CutListPages", "Frees / leaves"}, "Libera / deja"},
        {{"CutList", "sheet"}, "lámina"},
        {{"CutList", "band %d"}, "franja %d"},
        {{"CutList", "across"}, "transversal"},
        {{"CutList", "along"}, "longitudinal"},
        {{"SheetDrawing", "Yield %s%%"}, "Aprov. %s%%"},
    };
    const auto found = words.find({context, source});
    return found == words.end() ? std::string(source) : found->second;
  }
  char decimalPoint() const override { return ','; }
};

// The text outside the brackets, with the job's own words (its name, material, descriptions), the
// units and the numbers taken out: what is left of a word did not go through the language.
std::string wordsOutsideBrackets(const std::string& text) {
  static const std::regex bracketed(R"(\[[^\]]*\])");
  static const std::regex data(
      R"(Cocina|Melamina Blanca|18 mm|MDF|18mm|Puerta|Estante|\d+mm|mm|\d+ x \d+|x\d+|job\.kpz)");
  std::string left = std::regex_replace(std::regex_replace(text, bracketed, " "), data, " ");
  std::string letters;
  for (const char c : left)
    if (std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80)) letters += c;
  return letters;
}

// A job of three rows optimized on 1000 x 600 sheets with a 3 mm cut: a few layouts, a piece left
// over, the statistics of every layout.
class ViewerLanguageTest : public ::testing::Test {
 protected:
  JobFixture f;
  BracketWords brackets;
  CommaNumbers comma;

  void SetUp() override {
    Job job = makeJob(1000, 600, 3, {{500, 300, 5, true}, {400, 250, 3}, {990, 590, 1}});
    job.description.set("Cocina");
    job.row(1).description.set("Puerta");
    job.row(2).description.set("Estante");
    f.prepare(job);
    (void)f.run();
    ASSERT_GE(f.session.job.layouts, 2);
    f.session.pieceTypes = buildPieceTypeTable(f.session.job);
  }

  std::vector<Placement> records() const { return readLayoutFile(f.session.path(f.session.layoutFileName)); }
};

TEST_F(ViewerLanguageTest, EveryWordOfThePrintedLayoutsCutListsAndPieceListComesThroughTheLanguage) {
  f.session.language = &brackets;
  SheetDrawing d;
  RecordingCanvas pages(4800, 6600);
  const int printed = printLayouts(f.session, d, pages, true);
  ASSERT_GT(printed, 2 * f.session.job.layouts - 1);
  RecordingCanvas list(4800, 6600);
  ASSERT_GE(printPieceList(f.session, list), 1);
  pages.texts.insert(pages.texts.end(), list.texts.begin(), list.texts.end());

  int words = 0;
  for (const RecordingCanvas::Text& t : pages.texts) {
    EXPECT_EQ(wordsOutsideBrackets(t.text), "") << t.text;
    // Every number the user reads with the language's separator.
    EXPECT_FALSE(std::regex_search(t.text, std::regex(R"(\d\.\d)"))) << t.text;
    words += t.text.find('[') != std::string::npos;
  }
  EXPECT_GT(words, 20);
  // The separator for the number alone: the unit and the text around it as the language gives them.
  EXPECT_FALSE(list.textsEqual("[Surface of the sheets " + comma.decimal(f.session.job.totalSurface * 0.000001, 2) +
                               "m2, surface used " + comma.decimal(f.session.job.surfaceUsed * 0.000001, 2) + "m2]")
                   .empty());
}

TEST_F(ViewerLanguageTest, TheStatisticsCaptionAndTooltipsComeThroughTheLanguageWithItsSeparator) {
  f.session.language = &brackets;
  SheetDrawing d;
  d.targetWidth = 1021;
  d.targetHeight = 697;
  NullCanvas none;
  const SheetFields initial = d.fields(f.session.job, brackets);
  EXPECT_EQ(initial.caption, "[Distribuición de las piezas en la lámina]");
  const SheetFields s = d.drawSheet(f.session, records(), none);
  for (const std::string& field :
       {s.caption, s.sheet, s.repeat, s.pieces, s.yield, s.waste, s.sheetSurface, s.usedSurface}) {
    EXPECT_EQ(wordsOutsideBrackets(field), "") << field;
    EXPECT_EQ(field.find('.'), field.rfind('.')) << field;  // no decimal point but an abbreviation's
  }
  // "Yield 85.71%": the number alone takes the comma.
  EXPECT_TRUE(std::regex_match(s.yield, std::regex(R"(\[Yield \d+,\d\d%\])"))) << s.yield;
  EXPECT_TRUE(std::regex_match(s.sheetSurface, std::regex(R"(\[Surf\. Sheet 0,60m2\])"))) << s.sheetSurface;
  d.layoutMismatch = LayoutMismatch::PieceTotal;
  EXPECT_EQ(wordsOutsideBrackets(d.fields(f.session.job, brackets).caption), "");

  ASSERT_FALSE(d.drawnPieces.empty());
  for (const DrawnPiece& piece : d.drawnPieces)
    EXPECT_EQ(wordsOutsideBrackets(pieceDescription(f.session.job, piece, brackets)), "");
  // Without a language the program's own words and the point, as before.
  EXPECT_TRUE(std::regex_match(d.fields(f.session.job).sheetSurface, std::regex(R"(Surf\. Sheet 0\.60m2)")));
}

TEST_F(ViewerLanguageTest, TheSvgPictureSaysItsWordsInTheLanguageAndKeepsThePoint) {
  f.session.language = &brackets;
  RecordingCanvas picture;
  const std::vector<Placement> r = records();
  const SheetFields s = drawLayoutPicture(f.session, r, 1, picture, layoutPictureSizeFor(r, 1));
  EXPECT_TRUE(std::regex_match(s.yield, std::regex(R"(\[Yield \d+\.\d\d%\])"))) << s.yield;
  bool heading = false;
  for (const RecordingCanvas::Text& t : picture.texts) {
    EXPECT_EQ(wordsOutsideBrackets(t.text), "") << t.text;
    EXPECT_FALSE(std::regex_search(t.text, std::regex(R"(\d,\d)"))) << t.text;
    heading = heading || t.text.starts_with("[%s - Sheet") || t.text.starts_with("[Cocina - Sheet");
  }
  EXPECT_TRUE(heading);
  EXPECT_EQ(f.session.language, &brackets);  // the session itself is left as it was
}

TEST_F(ViewerLanguageTest, TheCutListsCsvKeepsTheProgramsWords) {
  f.session.language = &brackets;
  const std::string csv = cutListCsv(cutListsOf(records(), f.session.job, f.session.pieceTypes));
  EXPECT_EQ(csv.find('['), std::string::npos);
  EXPECT_TRUE(csv.starts_with("Layout,Sheets,Cut,Stage,Part,Direction,"));
}

// The printed tables stay in columns whatever the width of the language's words: a heading or a
// word wider than its column widens the column, and characters (not UTF-8 bytes) are counted.
TEST_F(ViewerLanguageTest, PrintedTablesStayInColumnsWithWiderWords) {
  const SomeSpanish spanish;
  f.session.language = &spanish;
  const PieceListText t = pieceListText(f.session);
  EXPECT_EQ(t.heading, "Fila   Length    Width  Quantity  Girar  Descripción");
  const int description = characterCount(t.heading.substr(0, t.heading.find("Descripción")));
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0], "   1      500      300         5  sí     Puerta");
  for (const std::string& row : t.rows)
    EXPECT_EQ(characterCount(row.substr(0, row.rfind("  ") + 2)), description) << row;

  const std::vector<CutList> lists = cutListsOf(records(), f.session.job, f.session.pieceTypes, spanish);
  const CutListText c = cutListText(f.session, lists[0], f.session.job.layouts);
  EXPECT_TRUE(c.heading.starts_with("Corte  Stage  Part             Dir.          "));
  EXPECT_EQ(characterCount(c.heading.substr(0, c.heading.find("Libera"))), c.indent);
  ASSERT_FALSE(c.lines.empty());
  for (const std::string& line : c.lines) {
    // The direction column holds the longest direction word; the pieces freed start at the indent.
    EXPECT_TRUE(line.find("transversal") != std::string::npos || line.find("longitudinal") != std::string::npos)
        << line;
    EXPECT_EQ(line.substr(characterOffset(line, c.indent - 2), 2), "  ") << line;
    EXPECT_NE(line[characterOffset(line, c.indent)], ' ') << line;
  }
  // In English the columns are as they always were.
  f.session.language = &programWords();
  EXPECT_EQ(pieceListText(f.session).heading, " Row   Length    Width  Quantity  Turn  Description");
  EXPECT_EQ(cutListText(f.session, lists[0], 1).heading,
            " Cut  Stage  Part             Dir.        At   Fence  Frees / leaves");
  EXPECT_EQ(cutListText(f.session, lists[0], 1).indent, 54);
}

// The boards the layouts are cut from, on their printed pages and in the viewer's board line.
using BoardsLanguageTest = BoardsFixture;

TEST_F(BoardsLanguageTest, TheBoardOfEveryPrintedLayoutComesThroughTheLanguage) {
  const BracketWords brackets;
  session.language = &brackets;
  session.job.layouts = 4;
  SheetDrawing d;
  RecordingCanvas pages(4800, 6600);
  ASSERT_EQ(printLayouts(session, d, pages), 4);
  EXPECT_EQ(pages.textsEqual("[Remainder R-17, 1200 x 800 (record 2)]").size(), 1u);
  EXPECT_EQ(pages.textsEqual("[Standard sheet 2440 x 1220]").size(), 1u);
  EXPECT_EQ(pages.textsEqual("[Half sheet 1220 x 1220]").size(), 1u);
  for (const RecordingCanvas::Text& t : pages.texts) EXPECT_EQ(wordsOutsideBrackets(t.text), "") << t.text;
}

TEST(TableLine, CountsCharactersAndPushesWiderCellsOn) {
  EXPECT_EQ(characterCount("lámina"), 6);
  EXPECT_EQ(characterOffset("lámina x", 3), 4u);
  EXPECT_EQ(characterOffset("ab", 5), 2u);
  const std::vector<TextColumn> columns{{"N", 3, true}, {"Word", 4, false}, {"Rest", 0, false}};
  EXPECT_EQ(tableHeading(columns), "  N  Word  Rest");
  EXPECT_EQ(tableLine(columns, {"7", "sí", "x"}), "  7  sí    x");
  EXPECT_EQ(tableLine(columns, {"1234", "wider", ""}), "1234  wider  ");
  EXPECT_EQ(lastColumnStart(columns), 11);
}

TEST(ViewerLanguage, TheBoardsAndTheViewersQuestionsComeThroughTheLanguage) {
  const BracketWords brackets;
  LayoutSheet standard;
  standard.kind = LayoutSheetKind::StandardSheet;
  standard.length = 2440;
  standard.width = 1220;
  LayoutSheet half = standard;
  half.kind = LayoutSheetKind::HalfSheet;
  LayoutSheet remainder = standard;
  remainder.kind = LayoutSheetKind::Remainder;
  remainder.record = 4;
  remainder.lookup = RemainderLookup::Found;
  LayoutSheet coded = remainder;
  coded.code = "R-17";
  LayoutSheet resized = coded;
  resized.storedLength = 2400;
  resized.storedWidth = 1220;
  LayoutSheet missing = remainder;
  missing.lookup = RemainderLookup::NotInStore;
  LayoutSheet unreadable = remainder;
  unreadable.lookup = RemainderLookup::Unreadable;
  for (const LayoutSheet& s : {standard, half, remainder, coded, resized, missing, unreadable}) {
    const std::string text = layoutSheetText(s, brackets);
    EXPECT_TRUE(text.starts_with('[') && text.ends_with(']')) << text;
  }
  remainder.storedLength = 2440;
  remainder.storedWidth = 1220;
  EXPECT_EQ(layoutSheetText(remainder, brackets), "[Remainder 2440 x 1220 (record 5)]");
  for (const std::string& question : {staleLayoutsPrintQuestion(LayoutMismatch::PieceTotal, brackets),
                                      staleLayoutsEraseQuestion(LayoutMismatch::PieceTotal, brackets),
                                      staleLayoutsAddSheetsText(LayoutMismatch::PieceTotal, brackets)})
    EXPECT_EQ(wordsOutsideBrackets(question), "") << question;
}

TEST(ViewerLanguage, ThePieceSelectionShowsItsHeadersAndChoicesInTheLanguage) {
  const BracketWords brackets;
  Job job = Job::empty();
  job.row(1).length = 500;
  job.row(1).width = 300;
  job.row(1).quantity = 2;
  job.row(2).length = 3000;
  job.row(2).width = 300;
  job.row(2).quantity = 1;
  PieceSelection s;
  s.fill(job, kSourceJobSheet, {2440, 1220});
  EXPECT_EQ(s.shownCell(0, PieceSelection::kNumberColumn, brackets), " #");
  EXPECT_EQ(s.shownCell(0, PieceSelection::kChoiceColumn, brackets), "[Usar]");
  EXPECT_EQ(s.shownCell(1, PieceSelection::kChoiceColumn, brackets), "[ NO]");
  EXPECT_EQ(s.shownCell(2, PieceSelection::kChoiceColumn, brackets), "[Muy grande]");
  EXPECT_EQ(s.shownCell(1, PieceSelection::kLengthColumn, brackets), "500");
  s.selectCell(PieceSelection::kChoiceColumn, 1);
  s.toggleCurrentRow();  // the rules work on the program's words whatever the grid shows
  EXPECT_EQ(s.shownCell(1, PieceSelection::kChoiceColumn, brackets), "[ SI]");
  EXPECT_EQ(s.countLine(brackets), "[Pzas. 2 de 3]");
  // Without a language the grid shows the cells as they are.
  for (int c = 0; c < PieceSelection::kColumns; ++c) EXPECT_EQ(s.shownCell(0, c), s.cells[0][c]);
}

TEST(ViewerLanguage, ThePlansTextsTakeTheLanguagesWordsAndSeparator) {
  const BracketWords brackets;
  const CommaNumbers comma;
  EXPECT_EQ(bestPlanText(57, brackets), "[Best Plan : [57 sheets]]");
  EXPECT_EQ(planBoundProgressText(57, 57, brackets), "[Lower Bound : 57 proven]");
  EXPECT_EQ(planElapsedText(3, 10, brackets), "[00:00:03 of 00:00:10]");
  PlanProgress p;
  p.overStock = true;
  p.severalSizes = true;
  p.bestSheets = 12;
  p.remaindersUsed = 2;
  p.newArea = 63.41;
  p.areaBound = 61.2;
  const StockPlanLabels labels = stockPlanLabels(p, comma);
  EXPECT_EQ(labels.newArea, "New Area : 63,41 m2");
  EXPECT_EQ(labels.bound, "Area Bound : 61,20 m2");
  RunResult run;
  run.fewestSheets = true;
  run.overStock = true;
  run.severalSizes = true;
  run.newArea = 63410000;
  run.areaLowerBound = 61200000;
  run.newSheets = 12;
  run.totalPieces = 10;  // not every piece placed: the plan buys sheets
  EXPECT_EQ(planBoundText(run, comma), "Lower bound: 61,20 m2 of new sheets");
  run.fewestSheets = true;
  run.overStock = false;
  run.severalSizes = false;
  run.sheets = 57;
  run.lowerBound = 57;
  EXPECT_EQ(planBoundText(run, brackets), "[Proven fewest: [57 sheets]]");
}

}  // namespace
}  // namespace qv::test
