// Band filling: rows of pieces stacked across one band, at least waste.

#include <gtest/gtest.h>

#include "optimizer_fixture.h"

namespace qv::test {
namespace {

PieceTypeTable table(std::initializer_list<PieceType> entries) {
  PieceTypeTable t{};
  std::size_t i = 1;
  for (const PieceType& e : entries) t[i++] = e;
  return t;
}

struct Band {
  PieceTypeTable pieceTypes;
  SearchState state{pieceTypes};
  ReferenceBandSearch search;
  RemainingQuantities quantities{};
  BandFilling result{};
  explicit Band(std::initializer_list<PieceType> entries) : pieceTypes(table(entries)) {}
  int64_t fill(uint16_t length, uint16_t width) { return search.fillBand(state, length, width, quantities, result); }
};

TEST(FillBand, FullRowsAndPartialRowOfTheWorkedExamples) {
  struct Case {
    uint16_t length, width;
    int32_t quantity;
    BandChoice expected;
    int64_t waste;
    int32_t left;
  };
  const Case cases[] = {
      {1000, 600, 5, {2, 2, 1}, 100000, 0},                   // 2 per row: 2 full rows and a partial row of 1
      {500, 600, 5, {1, 3, 0}, 0, 2},                         // 1 per row: 3 full rows fill the width
      {2500, 600, 3, {5, 0, 3}, 2500 * 600 - 3 * 100000, 0},  // fewer than one row: a partial row only
  };
  for (const Case& c : cases) {
    Band b{{500, 200, 1}};
    b.quantities[1] = c.quantity;
    EXPECT_EQ(b.fill(c.length, c.width), c.waste) << c.length;
    EXPECT_EQ(b.result[1], c.expected) << c.length;
    EXPECT_EQ(b.quantities[1], c.left) << c.length;
    for (int k = 2; k <= kTableSize; ++k) EXPECT_EQ(b.result[k], BandChoice{}) << k;
  }
}

TEST(FillBand, EntriesThatCannotBeUsedStayOut) {
  // Too long for the band, used up, and wider than the band: none is placed, the band is all waste
  // and the quantities are untouched.
  Band b{{1100, 100, 1}, {400, 100, 2}, {300, 700, 3}};
  b.quantities[1] = 5;
  b.quantities[2] = 0;
  b.quantities[3] = 5;
  EXPECT_EQ(b.fill(1000, 600), 600000);
  EXPECT_EQ(b.result, BandFilling{});
  EXPECT_EQ(b.quantities[1], 5);
  EXPECT_EQ(b.quantities[3], 5);

  // A band of length 0 is no band.
  EXPECT_EQ(b.fill(0, 600), 0);
  EXPECT_EQ(b.result, BandFilling{});
}

TEST(FillBand, OfTwoEqualFillingsTheFirstVisitedStays) {
  // One piece of 300 x 200 that may turn, in a band 300 long: as entered (entry 1, waste 240000 in
  // the band) or turned (entry 2, also 240000). The search visits "entry 1: 0 rows, entry 2: 1 row"
  // before "entry 1: 1 row", so the turned piece stays.
  Band b{{300, 200, 1}, {200, 300, 1}};
  b.quantities[1] = 1;
  EXPECT_EQ(b.fill(300, 1000), 240000);
  EXPECT_EQ(b.result[1], (BandChoice{1, 0, 0}));
  EXPECT_EQ(b.result[2], (BandChoice{1, 1, 0}));
  EXPECT_EQ(b.quantities[1], 0);
}

TEST(FillBand, MixesEntriesAcrossTheWidthAtLeastWaste) {
  // Band 1200 x 1000; entry 1: 600 x 450 (2 per row), 3 left; entry 2: 400 x 300 (3 per row), 8 left.
  //   entry 1 none, entry 2 two full rows and a partial row of 2: 1200000 - 8 x 120000 = 240000;
  //   entry 1 one row (2), entry 2 one row (3):                    1200000 - 540000 - 360000 = 300000;
  //   entry 1 one row and a partial row (3), nothing else fits:    1200000 - 3 x 270000 = 390000.
  Band b{{600, 450, 1}, {400, 300, 2}};
  b.quantities[1] = 3;
  b.quantities[2] = 8;
  EXPECT_EQ(b.fill(1200, 1000), 240000);
  EXPECT_EQ(b.result[1], (BandChoice{2, 0, 0}));  // pieces per row are kept for every entry
  EXPECT_EQ(b.result[2], (BandChoice{3, 2, 2}));
  EXPECT_EQ(b.quantities[1], 3);
  EXPECT_EQ(b.quantities[2], 0);
}

TEST(FillBand, ProgressShowsTheTimeAtTheFirstFillingAndThenEveryThousandth) {
  struct Clock : RunObserver {
    int shown = 0;
    void elapsed(double) override { ++shown; }
  } clock;
  Band b{{100, 10, 1}};
  b.state.setObserver(&clock);
  b.quantities[1] = 1;
  b.fill(100, 10);  // two fillings evaluated (0 rows, 1 row)
  EXPECT_EQ(clock.shown, 1);
  EXPECT_EQ(b.state.countdown, 999);
}

}  // namespace
}  // namespace qv::test
