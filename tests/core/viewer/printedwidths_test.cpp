// Printed texts of any length stay in their place: the cut list's part column is as wide as its
// longest part (a part deep in the sheet, or one said in longer words), and a line of the piece
// list's printout wider than the page goes on under itself instead of running off the page.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/language.h"
#include "core/model/session.h"
#include "core/viewer/cutlist.h"
#include "core/viewer/cutlistpages.h"
#include "core/viewer/pagedtext.h"
#include "core/viewer/printpages.h"
#include "recording_canvas.h"
#include "test_support.h"

namespace qv::test {
namespace {

// Spanish words for the parts of a sheet, the directions and the piece list's longer lines.
class SpanishWords : public Language {
 public:
  std::string translate(const char* context, const char* source) const override {
    static const std::map<std::pair<std::string, std::string>, std::string> words{
        {{"CutList", "sheet"}, "lámina"},
        {{"CutList", "band %d"}, "franja %d"},
        {{"CutList", "strip %d"}, "tira %d"},
        {{"CutList", "part %d"}, "parte %d"},
        {{"CutList", "across"}, "transversal"},
        {{"CutList", "along"}, "longitudinal"},
        {{"PrintPages", "Sheet: %s %dmm x %dmm   Cut width: %d mm"}, "Lámina: %s %dmm x %dmm   Ancho de corte: %d mm"},
        {{"PrintPages", "Last optimization: %d sheets, %d layouts, %d of %d pieces placed, yield %s%%"},
         "Última optimización: %d láminas, %d distribuciones, %d de %d piezas colocadas, aprovechamiento %s%%"},
    };
    const auto found = words.find({context, source});
    return found == words.end() ? std::string(source) : found->second;
  }
  char decimalPoint() const override { return ','; }
};

SawCut sawCut(int number, CutLine line, std::vector<int> part, int position) {
  SawCut c;
  c.number = number;
  c.stage = static_cast<int>(part.size()) + 1;
  c.line = line;
  c.part = std::move(part);
  c.position = position;
  c.fence = position;
  return c;
}

// A sheet cut into a band, the band into strips, and last the part `deepest`, which frees a door.
CutList cutListTo(std::vector<int> deepest) {
  CutList list;
  list.repeat = 1;
  list.sheetLength = 2440;
  list.sheetWidth = 1830;
  list.cuts = {sawCut(1, CutLine::Crosswise, {}, 762), sawCut(2, CutLine::Lengthwise, {1}, 500),
               sawCut(3, CutLine::Crosswise, std::move(deepest), 716)};
  list.cuts[2].freed.push_back({4, 1, 716, 396, "Puerta"});
  return list;
}

struct PartColumnCase {
  const char* name;
  bool spanish;
  std::vector<int> deepest;
  std::string part;  // the deepest cut's part as printed
  int width;         // of the part column
};

void PrintTo(const PartColumnCase& c, std::ostream* os) { *os << c.name; }

class CutListPartColumn : public ::testing::TestWithParam<PartColumnCase> {};

TEST_P(CutListPartColumn, IsAsWideAsItsLongestPart) {
  const PartColumnCase& c = GetParam();
  RecordingMessenger messenger;
  Session session(messenger);
  session.job.description.set("Armario");
  const SpanishWords spanish;
  if (c.spanish) session.language = &spanish;
  const Language& language = *session.language;
  const CutList list = cutListTo(c.deepest);
  ASSERT_EQ(cutPartText(list.cuts[2], language), c.part);

  const CutListText t = cutListText(session, list, 1);
  // Cut (4), Stage (5) and Part, each with two blanks after it: the direction starts there.
  const int direction = 4 + 2 + 5 + 2 + c.width + 2;
  EXPECT_EQ(characterCount(t.heading.substr(0, t.heading.find("Dir."))), direction) << t.heading;
  ASSERT_EQ(t.lines.size(), 3u);
  for (std::size_t i = 0; i < t.lines.size(); ++i) {
    const std::string& line = t.lines[i];
    const std::string word = cutLineText(list.cuts[i].line, language);
    EXPECT_EQ(line.substr(characterOffset(line, direction - 2), 2 + word.size()), "  " + word) << line;
    EXPECT_EQ(line.substr(characterOffset(line, 4 + 2 + 5 + 2)).rfind(cutPartText(list.cuts[i], language), 0), 0u)
        << line;
  }
  // The pieces freed start at the indent.
  EXPECT_EQ(t.lines[2].substr(characterOffset(t.lines[2], t.indent), 12), "row 4 Puerta");
}

INSTANTIATE_TEST_SUITE_P(
    PartsOfEveryDepthAndLanguage, CutListPartColumn,
    ::testing::Values(PartColumnCase{"StripAsAlways", false, {1, 3}, "band 1, strip 3", 15},
                      PartColumnCase{"DeepPart", false, {12, 14, 2}, "band 12, strip 14, part 2", 25},
                      PartColumnCase{"SpanishStrip", true, {1, 3}, "franja 1, tira 3", 16},
                      PartColumnCase{"SpanishDeepPart", true, {2, 3, 1}, "franja 2, tira 3, parte 1", 25}),
    [](const ::testing::TestParamInfo<PartColumnCase>& info) { return std::string(info.param.name); });

TEST(CutListPartColumnAsAlways, TheEnglishHeadingOfShortPartsIsUnchanged) {
  RecordingMessenger messenger;
  Session session(messenger);
  EXPECT_EQ(cutListText(session, cutListTo({1, 3}), 1).heading,
            " Cut  Stage  Part             Dir.        At   Fence  Frees / leaves");
}

// A job whose piece list prints in Spanish a sheet line and a last-optimization line wider than a
// page of 800 pixels (70 characters of 10 pixels between the margins).
class PieceListLines : public ::testing::Test {
 protected:
  RecordingMessenger messenger;
  Session session{messenger};
  SpanishWords spanish;

  void SetUp() override {
    Job& job = session.job;
    job.description.set("Armario de pasillo");
    job.material.set("Melamina Blanca Texturada");
    job.sheetType.set("18 mm");
    job.sheetLength = 2440;
    job.sheetWidth = 1830;
    job.cutWidth = 4;
    for (int r = 1; r <= 2; ++r) {
      job.row(r).length = static_cast<uint16_t>(700 + r);
      job.row(r).width = 500;
      job.row(r).quantity = 4;
    }
  }

  // Runs of blanks as one: a line goes on under itself where its words part.
  static std::string words(const std::string& text) {
    std::string out;
    for (const char c : text)
      if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    return out;
  }
  // The texts printed from the one that begins with `first`, joined by blanks until they hold as
  // many words as `line`.
  static std::string joinedFrom(const RecordingCanvas& canvas, const std::string& line, int& parts) {
    const std::string first = line.substr(0, 10);
    std::string joined;
    parts = 0;
    for (const RecordingCanvas::Text& x : canvas.texts) {
      if (parts == 0 && x.text.rfind(first, 0) != 0) continue;
      joined = words(joined + (parts++ == 0 ? "" : " ") + x.text);
      if (joined.size() >= words(line).size()) break;
    }
    return joined;
  }
};

TEST_F(PieceListLines, ALineWiderThanThePageGoesOnUnderItself) {
  session.language = &spanish;
  const PieceListText t = pieceListText(session);
  ASSERT_EQ(t.title.size(), 2u);
  ASSERT_EQ(t.totals.size(), 3u);
  RecordingCanvas canvas(800, 2000);
  ASSERT_EQ(printPieceList(session, canvas), 1);
  for (const RecordingCanvas::Text& x : canvas.texts)
    EXPECT_LE(x.x + static_cast<int>(x.text.size()) * x.size, 800 - 80 / 4) << x.text;  // inside the right margin
  // Every word printed, in order, on lines one under the other.
  for (const std::string& line : {t.title[1], t.totals[1]}) {
    int parts = 0;
    EXPECT_EQ(joinedFrom(canvas, line, parts), words(line));
    EXPECT_GT(parts, 1) << line;
  }
  std::vector<int> ys;
  for (const RecordingCanvas::Text& x : canvas.texts) ys.push_back(x.y);
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_GT(ys[i], ys[i - 1]) << canvas.texts[i].text;
}

TEST_F(PieceListLines, LinesThatFitArePrintedWhole) {
  for (const Language* language : {&programWords(), static_cast<const Language*>(&spanish)}) {
    session.language = language;
    const PieceListText t = pieceListText(session);
    RecordingCanvas wide(4800, 2000);
    ASSERT_EQ(printPieceList(session, wide), 1);
    for (const std::vector<std::string>* lines : {&t.title, &t.totals})
      for (const std::string& line : *lines) EXPECT_EQ(wide.textsEqual(line).size(), 1u) << line;
  }
}

}  // namespace
}  // namespace qv::test
