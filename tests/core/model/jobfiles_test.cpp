#include "core/model/jobfiles.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/model/session.h"
#include "test_support.h"

namespace qv {
namespace {

TEST(JobFileNames, LayoutNameReplacesTheLastThreeCharacters) {
  struct Case {
    const char* quote;
    const char* layout;
  };
  const Case cases[] = {{"C:\\JOBS\\A.KPZ", "C:\\JOBS\\A.OPT"},
                        {"C:\\OBRAS\\CASA1.KPZ", "C:\\OBRAS\\CASA1.OPT"},
                        {"trabajo", "trabOPT"},
                        {"ab", "OPT"},
                        {"", "OPT"},
                        {"/home/ana/cocina.kpz", "/home/ana/cocina.OPT"},
                        {"/tmp/baño", "/tmp/bOPT"}};  // characters, not bytes
  for (const Case& c : cases) EXPECT_EQ(layoutFileNameFor(c.quote), c.layout) << c.quote;
}

TEST(JobFileNames, SetTogetherAndRefusedWhenUnusable) {
  SilentMessenger m;
  Session s(m);
  setJobFileNames(s, "/jobs/a.kpz");
  EXPECT_EQ(s.quoteFileName, "/jobs/a.kpz");
  EXPECT_EQ(s.layoutFileName, "/jobs/a.OPT");

  const std::string longest = "/" + std::string(75, 'x') + ".kpz";  // 80 characters
  EXPECT_NO_THROW(setJobFileNames(s, longest));
  EXPECT_THROW(setJobFileNames(s, "/" + std::string(76, 'x') + ".kpz"), IoError);
  // A quote file whose layout file would be itself.
  EXPECT_THROW(setJobFileNames(s, "/jobs/a.opt"), IoError);
  EXPECT_THROW(setJobFileNames(s, "OPT"), IoError);
  // A refusal leaves the names as they were.
  EXPECT_EQ(s.quoteFileName, longest);
}

TEST(QuoteFile, ReadsTheFirstRecordAndIgnoresTheRest) {
  test::TempDir dir;
  std::vector<uint8_t> bytes(5899 + 10, 0);
  bytes[11] = 4;
  bytes[5899] = 0xAA;
  test::writeBytes(dir.file("a.kpz"), bytes);
  EXPECT_EQ(readQuoteFile(dir.file("a.kpz")).cutWidth, 4);
}

TEST(QuoteFile, ShortFileIsAClearError) {
  test::TempDir dir;
  test::writeBytes(dir.file("short.kpz"), std::vector<uint8_t>(5898, 0));
  try {
    readQuoteFile(dir.file("short.kpz"));
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.fileName(), dir.file("short.kpz"));
    EXPECT_EQ(e.reason(), "the file is not a complete quote file");
  }
  EXPECT_THROW(readQuoteFile(dir.file("missing.kpz")), IoError);
}

TEST(QuoteFile, WriteAndReadBackAreIdentical) {
  test::TempDir dir;
  auto job = Job::empty();
  job.stampSignature();
  job.description.set("Kitchen");
  job.row(1).description.raw = {};
  job.row(1).description.raw[9] = 0x77;  // a byte behind the (empty) text
  writeQuoteFile(dir.file("j.kpz"), job);
  EXPECT_EQ(test::readBytes(dir.file("j.kpz")).size(), 5899u);
  EXPECT_EQ(readQuoteFile(dir.file("j.kpz")).toBytes(), job.toBytes());
}

Placement rec(uint16_t lamina, uint16_t hasta, uint16_t repetir, uint16_t porFila, uint16_t filas, uint16_t sueltas) {
  Placement c;
  c.layout = lamina;
  c.sheetsUpToHere = hasta;
  c.repeat = repetir;
  c.piecesPerRow = porFila;
  c.fullRows = filas;
  c.piecesInPartialRow = sueltas;
  c.pieceLength = 500;
  c.pieceWidth = 200;
  c.sheetLength = 1000;
  c.sheetWidth = 600;
  return c;
}

TEST(LayoutFile, GroupsLayoutsAndDerivesTotals) {
  test::TempDir dir;
  // Layouts of 2, 1 and 3 sheets: the third covers sheets 4..6.
  const std::vector<Placement> records = {rec(1, 2, 2, 2, 1, 0), rec(1, 2, 2, 1, 1, 1), rec(2, 3, 1, 0, 0, 4),
                                          rec(3, 6, 3, 2, 3, 0)};
  writeLayoutFile(dir.file("a.OPT"), records);
  EXPECT_EQ(test::readBytes(dir.file("a.OPT")).size(), 4u * 30u);
  const auto back = readLayoutFile(dir.file("a.OPT"));
  ASSERT_EQ(back, records);
  const auto layouts = groupLayouts(back);
  ASSERT_EQ(layouts.size(), 3u);
  EXPECT_EQ(layouts[0].records.size(), 2u);
  EXPECT_EQ(layouts[2].sheetsUpToHere - layouts[2].repeat + 1, 4);
  EXPECT_EQ(layoutNumber(back, 2).records.size(), 1u);
  EXPECT_TRUE(layoutNumber(back, 9).records.empty());

  const LayoutTotals t = layoutTotals(back);
  EXPECT_EQ(t.piecesPlaced, (2 + 2) * 2 + 4 + 6 * 3);
  EXPECT_EQ(t.surfaceUsed, 100000 * t.piecesPlaced);
  EXPECT_EQ(t.sheetsSurface, 600000 * 6);
  EXPECT_EQ(t.sheets, 6);
  EXPECT_EQ(t.layouts, 3);
  // Each piece carries the cut width once along each side: at 4 mm a 500 x 200 placement is 496 x 196.
  EXPECT_EQ(netPieceArea(back, 4), int64_t{496} * 196 * t.piecesPlaced);
  EXPECT_EQ(netPieceArea(back, 0), t.surfaceUsed);
}

TEST(LayoutFile, EmptyFileIsAnEmptyResult) {
  test::TempDir dir;
  test::writeBytes(dir.file("e.OPT"), {});
  EXPECT_TRUE(readLayoutFile(dir.file("e.OPT")).empty());
  EXPECT_EQ(layoutTotals({}).sheets, 0);
}

TEST(LayoutFile, PieceRectanglesOfARecord) {
  Placement c = rec(1, 1, 1, 2, 2, 1);
  c.bandStart = 1000;
  c.rowStart = 100;
  const auto pieces = recordPieces(c);
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[1].x, 1500);
  EXPECT_EQ(pieces[1].y, 100);
  EXPECT_EQ(pieces[3].y, 300);
  EXPECT_EQ(pieces[4].x, 1000);  // the partial row
  EXPECT_EQ(pieces[4].y, 500);
  // Filas 0 and Sueltas 4: one partial row at PosAncho.
  const auto partial = recordPieces(rec(1, 1, 1, 2, 0, 4));
  ASSERT_EQ(partial.size(), 4u);
  EXPECT_EQ(partial[3].x, 1500);
  EXPECT_EQ(partial[3].y, 0);
}

}  // namespace
}  // namespace qv
