// The cut list of a layout: the saw's order (the sheet into bands, each band into strips, each strip
// into its pieces), the fence distances with the blade's width taken off, what each cut frees and
// leaves.

#include "core/viewer/cutlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../optimizer/optimizer_fixture.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/cutlistpages.h"
#include "core/viewer/printpages.h"
#include "placements.h"
#include "recording_canvas.h"

namespace qv::test {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(__FILE__).parent_path() / "../../../examples";

// One cut as the tests expect it.
struct Expected {
  int number;
  int stage;
  std::string part;
  CutLine line;
  int position;
  int fence;
  std::string freed;
  int offcutLength;
  int offcutWidth;
};

void expectCuts(const CutList& list, const std::vector<Expected>& want) {
  ASSERT_TRUE(list) << list.problem;
  ASSERT_EQ(list.cuts.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const SawCut& c = list.cuts[i];
    const Expected& w = want[i];
    SCOPED_TRACE("cut " + std::to_string(w.number));
    EXPECT_EQ(c.number, w.number);
    EXPECT_EQ(c.stage, w.stage);
    EXPECT_EQ(cutPartText(c), w.part);
    EXPECT_EQ(c.line, w.line);
    EXPECT_EQ(c.position, w.position);
    EXPECT_EQ(c.fence, w.fence);
    EXPECT_EQ(freedPiecesText(c), w.freed);
    EXPECT_EQ(c.offcutLength, w.offcutLength);
    EXPECT_EQ(c.offcutWidth, w.offcutWidth);
  }
}

constexpr CutLine X = CutLine::Crosswise;
constexpr CutLine Y = CutLine::Lengthwise;

// The kitchen sample optimized as the program does; its first layout worked out by hand from the
// drawing: four bands across the 2440 x 1830 sheet (768, 768, 724 and 180 mm steps with the 4 mm
// blade), the first two of two floors, four rails and a shelf strip, the third of six wall-cabinet
// sides, the fourth of two drawer fronts and two drawer sides, these trimmed to 150 in their strips.
TEST(CutList, KitchenSampleFirstLayoutFollowsTheHandWorkedSequence) {
  JobFixture f;
  copyFile((kExamples / "cocina.kpz").string(), f.session.path("cocina.kpz"));
  setJobFileNames(f.session, "cocina.kpz");
  f.session.job = readQuoteFile(f.session.path("cocina.kpz"));
  ASSERT_TRUE(prepareSessionJob(f.session));
  ASSERT_EQ(f.run(99).end, RunEnd::AllPlaced);
  const std::vector<Placement> records = readLayoutFile(f.layoutFile());
  const std::vector<CutList> lists = cutListsOf(records, f.session.job, buildPieceTypeTable(f.session.job));
  ASSERT_EQ(lists.size(), 5u);
  EXPECT_EQ(lists[0].firstStage, X);

  const std::string floor = "row 2 Piso bajo mesada (764 x 560)";
  const std::string rail = "row 3 Travesaño (764 x 100)";
  const std::string shelf = "row 7 Estante alacena (762 x 280)";
  const std::string side = "row 5 Lateral alacena (720 x 300)";
  const std::string front = "row 9 Frente cajón (176 x 396)";
  const std::string drawerSide = "row 10 Lateral cajón (150 x 500)";
  std::vector<Expected> want = {
      {1, 1, "sheet", X, 764, 764, "", 0, 0},
      {2, 1, "sheet", X, 1532, 764, "", 0, 0},
      {3, 1, "sheet", X, 2256, 720, "", 0, 0},
      {4, 1, "sheet", X, 2436, 176, "", 0, 0},  // the last band trimmed to 176: the blade takes the rest
  };
  int n = 5;
  for (int band = 1; band <= 2; ++band) {
    const std::string part = "band " + std::to_string(band);
    want.push_back({n++, 2, part, Y, 560, 560, floor, 0, 0});
    want.push_back({n++, 2, part, Y, 1124, 560, floor, 0, 0});
    for (int rail_ = 0; rail_ < 4; ++rail_) want.push_back({n++, 2, part, Y, 1228 + 104 * rail_, 100, rail, 0, 0});
    want.push_back({n++, 2, part, Y, 1824, 280, "", 764, 2});                // 2 mm of the sheet's edge are left
    want.push_back({n++, 3, part + ", strip 7", X, 762, 762, shelf, 0, 0});  // the shelf is 2 mm shorter
  }
  for (int row = 0; row < 6; ++row)
    want.push_back({n++, 2, "band 3", Y, 300 + 304 * row, 300, side, row == 5 ? 720 : 0, row == 5 ? 6 : 0});
  want.push_back({n++, 2, "band 4", Y, 396, 396, front, 0, 0});
  want.push_back({n++, 2, "band 4", Y, 796, 396, front, 0, 0});
  want.push_back({n++, 2, "band 4", Y, 1300, 500, "", 0, 0});
  want.push_back({n++, 2, "band 4", Y, 1804, 500, "", 176, 22});
  want.push_back({n++, 3, "band 4, strip 3", X, 150, 150, drawerSide, 22, 500});
  want.push_back({n++, 3, "band 4, strip 4", X, 150, 150, drawerSide, 22, 500});
  expectCuts(lists[0], want);

  // Every layout: each of its pieces is freed by exactly one cut.
  for (const CutList& l : lists) {
    ASSERT_TRUE(l) << l.problem;
    int freed = 0;
    for (const SawCut& c : l.cuts)
      for (const FreedPieces& p : c.freed) freed += p.count;
    int pieces = 0;
    for (const Placement& r : records)
      if (r.layout == l.layout) pieces += static_cast<int>(r.piecesPerSheet());
    EXPECT_EQ(freed, pieces) << "layout " << l.layout;
  }
}

// A piece table in which piece type t is row t, and a job whose rows carry their number as description.
struct Fixture {
  Job job = Job::empty();
  PieceTypeTable types{};
  explicit Fixture(uint8_t cutWidth) {
    job.cutWidth = cutWidth;
    for (int t = 1; t <= kTableSize; ++t) types[t].row = (t + 1) / 2;
    for (int r = 1; r <= 5; ++r) job.row(r).description.set("P" + std::to_string(r));
  }
  CutList cut(std::vector<Placement> records, uint16_t length = 1000, uint16_t width = 700) {
    for (Placement& r : records) {
      r.sheetLength = length;
      r.sheetWidth = width;
      // The table names each record's piece by an entry of its own size, as a prepared job's does.
      types[r.pieceType].length = r.pieceLength;
      types[r.pieceType].width = r.pieceWidth;
    }
    return cutListOf(groupLayouts(records).at(0), job, types);
  }
};

Placement at(Placement r, uint16_t bandStart, uint16_t rowStart, uint16_t partial = 0) {
  r.bandStart = bandStart;
  r.rowStart = rowStart;
  r.piecesInPartialRow = partial;
  return r;
}

// Bands across the sheet width (a planner that cuts the other way): the first cuts run along the
// length at 200, 403 and 606 mm, then each band is cut across into its pieces.
TEST(CutList, FindsFirstStageCutsThatRunAlongTheSheet) {
  Fixture f(3);
  const CutList list = f.cut({
      at(placement(1, 1, 1, 1, 303, 203, 3, 1), 0, 0),    // 3 x 300 x 200 (row 1)
      at(placement(1, 1, 1, 3, 453, 203, 2, 1), 0, 203),  // 2 x 450 x 200 (row 2)
      at(placement(1, 1, 1, 5, 203, 203, 4, 1), 0, 406),  // 4 x 200 x 200 (row 3)
  });
  EXPECT_EQ(list.firstStage, Y);
  expectCuts(list, {
                       {1, 1, "sheet", Y, 200, 200, "", 0, 0},
                       {2, 1, "sheet", Y, 403, 200, "", 0, 0},
                       {3, 1, "sheet", Y, 606, 200, "", 1000, 91},
                       {4, 2, "band 1", X, 300, 300, "row 1 P1 (300 x 200)", 0, 0},
                       {5, 2, "band 1", X, 603, 300, "row 1 P1 (300 x 200)", 0, 0},
                       {6, 2, "band 1", X, 906, 300, "row 1 P1 (300 x 200)", 91, 200},
                       {7, 2, "band 2", X, 450, 450, "row 2 P2 (450 x 200)", 0, 0},
                       {8, 2, "band 2", X, 903, 450, "row 2 P2 (450 x 200)", 94, 200},
                       {9, 2, "band 3", X, 200, 200, "row 3 P3 (200 x 200)", 0, 0},
                       {10, 2, "band 3", X, 403, 200, "row 3 P3 (200 x 200)", 0, 0},
                       {11, 2, "band 3", X, 606, 200, "row 3 P3 (200 x 200)", 0, 0},
                       {12, 2, "band 3", X, 809, 200, "row 3 P3 (200 x 200)", 188, 200},
                   });
}

// Without a blade the steps are the pieces; a piece filling its part needs no cut, and the last cut
// of a part frees the pieces on both its sides.
TEST(CutList, WithoutCutWidthTheLastCutFreesBothSides) {
  Fixture f(0);
  const CutList list = f.cut({at(placement(1, 1, 1, 1, 500, 350, 2, 2), 0, 0)});  // four 500 x 350 fill the sheet
  expectCuts(list, {
                       {1, 1, "sheet", X, 500, 500, "", 0, 0},
                       {2, 2, "band 1", Y, 350, 350, "row 1 x2 P1 (500 x 350)", 0, 0},
                       {3, 2, "band 2", Y, 350, 350, "row 1 x2 P1 (500 x 350)", 0, 0},
                   });
}

// A partial row and waste between: the cut list still parts every piece; pieces that no straight cut
// parts, and damaged records, give no cut list but the reason.
TEST(CutList, RefusesLayoutsThatStraightCutsCannotPart) {
  Fixture f(0);
  // A pinwheel: four 600 x 300 / 300 x 600 pieces around a square hole.
  const CutList pinwheel = f.cut(
      {
          at(placement(1, 1, 1, 1, 600, 300, 1, 1), 0, 0),
          at(placement(1, 1, 1, 3, 300, 600, 1, 1), 600, 0),
          at(placement(1, 1, 1, 1, 600, 300, 1, 1), 300, 600),
          at(placement(1, 1, 1, 3, 300, 600, 1, 1), 0, 300),
      },
      900, 900);
  EXPECT_FALSE(pinwheel);
  EXPECT_EQ(pinwheel.problem, "the pieces of layout 1 cannot be parted by straight cuts");

  const CutList outside = f.cut({at(placement(1, 1, 1, 1, 600, 300, 2, 1), 0, 0)});
  EXPECT_EQ(outside.problem, "layout 1 has a piece outside its sheet");

  Fixture kerf(5);
  EXPECT_EQ(kerf.cut({placement(1, 1, 1, 1, 5, 300, 1, 1)}).problem,
            "layout 1 has a piece not larger than the cut width");
}

// A partial row: three pieces, two in the first band, one in the second with the waste beside it.
TEST(CutList, PartialRowLeavesItsWasteAsTheLastOffcut) {
  Fixture f(2);
  const CutList partial = f.cut({at(placement(1, 1, 1, 1, 302, 202, 2, 1), 0, 0, 1)}, 604, 404);
  expectCuts(partial, {
                          {1, 1, "sheet", X, 300, 300, "", 0, 0},
                          {2, 1, "sheet", X, 602, 300, "", 0, 0},
                          {3, 2, "band 1", Y, 200, 200, "row 1 P1 (300 x 200)", 0, 0},
                          {4, 2, "band 1", Y, 402, 200, "row 1 P1 (300 x 200)", 0, 0},
                          {5, 2, "band 2", Y, 200, 200, "row 1 P1 (300 x 200)", 300, 202},
                      });
}

TEST(CutList, CsvHasAHeaderAndOneLinePerCut) {
  Fixture f(0);
  f.job.row(1).description.set("Door, left \"A\"");
  std::vector<CutList> lists = {f.cut({at(placement(1, 2, 2, 1, 500, 350, 2, 2), 0, 0)})};
  Placement broken = placement(2, 1, 3, 1, 600, 300, 2, 1);
  lists.push_back(f.cut({broken}));
  lists[1].layout = 2;
  EXPECT_EQ(cutListCsv(lists),
            "Layout,Sheets,Cut,Stage,Part,Direction,Position mm,Fence mm,Run mm,Pieces freed,Offcut length mm,"
            "Offcut width mm\r\n"
            "1,2,1,1,sheet,across,500,500,700,,0,0\r\n"
            "1,2,2,2,band 1,along,350,350,500,\"row 1 x2 Door, left \"\"A\"\" (500 x 350)\",0,0\r\n"
            "1,2,3,2,band 2,along,350,350,500,\"row 1 x2 Door, left \"\"A\"\" (500 x 350)\",0,0\r\n"
            "2,1,,,,,,,,layout 2 has a piece outside its sheet,,\r\n");
}

// Printed with the layouts: each layout's page, then its cut list on a page of its own.
TEST(CutList, PrintedAfterEachLayoutPage) {
  JobFixture f;
  f.prepare(1000, 700, 3, {{300, 200, 3}, {450, 200, 2}, {200, 200, 4}});
  std::vector<Placement> records = {
      at(placement(1, 1, 1, 1, 303, 203, 3, 1, 1000, 700), 0, 0),
      at(placement(1, 1, 1, 3, 453, 203, 2, 1, 1000, 700), 0, 203),
      at(placement(1, 1, 1, 5, 203, 203, 4, 1, 1000, 700), 0, 406),
      placement(2, 1, 2, 1, 303, 203, 1, 1, 1000, 700),
  };
  f.session.job.description.set("Shelves");
  f.session.job.layouts = 2;
  f.session.pieceTypes = buildPieceTypeTable(f.session.job);
  for (Placement& r : records)  // each record names its piece by the table entry of its size
    for (uint16_t t = 1; t <= kTableSize; ++t)
      if (f.session.pieceTypes[t].length == r.pieceLength && f.session.pieceTypes[t].width == r.pieceWidth) {
        r.pieceType = t;
        break;
      }
  writeLayoutFile(f.layoutFile(), records);
  SheetDrawing d;
  RecordingCanvas canvas(4800, 6600);
  EXPECT_EQ(printLayouts(f.session, d, canvas, true), 4);
  EXPECT_EQ(canvas.pages, 4);
  auto onPage = [&](const std::string& text) {
    const auto found = canvas.textsEqual(text);
    return found.empty() ? 0 : found.front().page;
  };
  EXPECT_EQ(onPage("Cut list: Shelves - Layout 1 of 2"), 2);
  EXPECT_EQ(onPage("   1      1  sheet            along      200     200  "), 2);
  EXPECT_EQ(onPage("  12      2  band 3           across     809     200  row 3 (200 x 200); offcut 188 x 200"), 2);
  EXPECT_EQ(onPage("Cut list: Shelves - Layout 2 of 2"), 4);
  EXPECT_EQ(onPage("Page 1 of 1"), 2);

  // A layout without a cut list says why.
  Session& s = f.session;
  const CutList broken = cutListOf(layoutNumber({placement(1, 1, 1, 1, 600, 300, 2, 1)}, 1), s.job, s.pieceTypes);
  EXPECT_EQ(cutListText(s, broken, 1).lines,
            std::vector<std::string>{"No cut list: layout 1 has a piece outside its sheet"});
}

}  // namespace
}  // namespace qv::test
