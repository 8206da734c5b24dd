// Sheet packing: bands along the sheet, the bounded search over band counts, and the records of
// the best layout.

#include <gtest/gtest.h>

#include <algorithm>

#include "optimizer_fixture.h"

namespace qv::test {
namespace {

struct Sheet {
  PieceTypeTable pieceTypes{};
  RemainingQuantities remaining{};
  SearchState state{pieceTypes};
  ReferenceSheetSearch search;
  std::vector<Placement> records;
  RecordingObserver observer;

  Sheet() { state.setObserver(&observer); }
  explicit Sheet(const Job& job) : Sheet() {
    pieceTypes = buildPieceTypeTable(job);
    for (int r = 1; r <= kMaxRows; ++r) remaining[r] = job.row(r).quantity;
  }
  void fill(uint16_t length, uint16_t width, uint16_t target) {
    state.targetYield = target;
    records.clear();
    search.fillSheet(state, length, width, remaining, records);
  }
};

TEST(FillSheet, OneBandWithFullRowsAndAPartialRow) {
  Sheet s(makeJob(1000, 600, 0, {{500, 200, 5, false}}));
  s.state.layoutNumber = 7;
  s.fill(1000, 600, 99);
  ASSERT_EQ(s.records.size(), 1u);
  EXPECT_EQ(placement(s.records[0]), (Choice{1, 0, 0, 2, 2, 1}));
  const Placement& r = s.records[0];
  EXPECT_EQ(r.layout, 7);
  EXPECT_EQ(r.sheetsUpToHere, 0);
  EXPECT_EQ(r.repeat, 1);
  EXPECT_EQ(r.pieceLength, 500);
  EXPECT_EQ(r.pieceWidth, 200);
  EXPECT_EQ(r.sheetLength, 1000);
  EXPECT_EQ(r.sheetWidth, 600);
  EXPECT_EQ(r.remainder, -1);
  EXPECT_EQ(s.search.bestWaste(), 100000);
  EXPECT_EQ(wasteText(s.observer.wastes.back()), "16.67%");
  EXPECT_EQ(s.remaining[1], 0);
}

TEST(FillSheet, TwoBandsOfTheWorkedExampleRecordForRecord) {
  // Rows 1: 1000 x 700 x 4 (may turn), 2: 600 x 450 x 6; table (1000, 700, 1), (700, 1000, 1),
  // (600, 450, 2). Best: a band of entry 1 (1000 long) and a band of entry 2, count 2 (1400 long).
  const Job job = makeJob(2500, 1600, 0, {{1000, 700, 4, true}, {600, 450, 6, false}});
  Sheet s(job);
  ASSERT_EQ(s.pieceTypes[1], (PieceType{1000, 700, 1}));
  ASSERT_EQ(s.pieceTypes[2], (PieceType{700, 1000, 1}));
  ASSERT_EQ(s.pieceTypes[3], (PieceType{600, 450, 2}));
  s.state.remainderRecord = 4;
  s.fill(2500, 1600, 95);
  EXPECT_EQ(placements(s.records), (std::vector<Choice>{
                                       {1, 0, 0, 1, 2, 0},
                                       {2, 1000, 0, 2, 1, 0},
                                       {3, 1000, 1000, 2, 1, 0},
                                   }));
  for (const Placement& r : s.records) {
    EXPECT_EQ(r.pieceLength, s.pieceTypes[r.pieceType].length);
    EXPECT_EQ(r.pieceWidth, s.pieceTypes[r.pieceType].width);
    EXPECT_EQ(r.remainder, 4);
  }
  EXPECT_EQ(s.search.bestWaste(), 660000);
  EXPECT_EQ(wasteText(s.observer.wastes.back()), "16.50%");
  EXPECT_EQ(s.remaining[1], 0);
  EXPECT_EQ(s.remaining[2], 4);
}

TEST(FillSheet, AnEqualLayoutFoundLaterReplacesTheEarlierOne) {
  // One piece 300 x 200 that may turn on 1000 x 1000: first the band of the turned entry (200 long),
  // then the band of the entry as entered (300 long, holding the turned piece), both 94.00 % waste:
  // the second is reported as a new best too.
  Sheet s(makeJob(1000, 1000, 0, {{300, 200, 1, true}}));
  s.fill(1000, 1000, 99);
  EXPECT_EQ(s.observer.wastes, (std::vector<double>{94.0, 94.0}));
  EXPECT_EQ(placements(s.records), (std::vector<Choice>{{2, 0, 0, 1, 1, 0}}));
}

TEST(FillSheet, PiecesThatNeverFitGiveNoRecords) {
  // An entry 1 mm longer than the sheet gets no band; an entry wider than the sheet seeds bands but
  // nothing is placed in them.
  for (const PieceType& e : {PieceType{1001, 100, 1}, PieceType{300, 700, 1}}) {
    Sheet s;
    s.pieceTypes[1] = e;
    s.remaining[1] = 3;
    s.fill(1000, 600, 99);
    EXPECT_TRUE(s.records.empty()) << e.length;
    EXPECT_EQ(s.remaining[1], 3);
    EXPECT_EQ(s.search.bestWaste(), 600000);
  }
  Sheet empty;
  empty.fill(1000, 600, 99);
  EXPECT_TRUE(empty.records.empty());
}

TEST(FillSheet, TargetYieldEndsTheSearchAtTheFirstLayoutThatReachesIt) {
  // The bests reported with a target are the bests of the full search up to the first one whose
  // waste is at most 100 - target per cent.
  const Job jobs[] = {
      makeJob(2440, 1830, 3, {{720, 560, 6, true}, {560, 330, 8, true}, {764, 100, 5, true}, {396, 176, 6, false}}),
      makeJob(2750, 1220, 0, {{463, 386, 18, true}, {1680, 420, 6, true}}),
  };
  for (const Job& job : jobs) {
    Sheet full(job);
    full.fill(job.sheetLength, job.sheetWidth, 100);
    for (uint16_t target : {90, 95, 97}) {
      Sheet early(job);
      early.fill(job.sheetLength, job.sheetWidth, target);
      const std::vector<double>& w = early.observer.wastes;
      ASSERT_FALSE(w.empty());
      ASSERT_LE(w.size(), full.observer.wastes.size());
      EXPECT_TRUE(std::equal(w.begin(), w.end(), full.observer.wastes.begin())) << target;
      for (std::size_t i = 0; i + 1 < w.size(); ++i) EXPECT_GT(w[i], 100.0 - target);
      if (w.back() <= 100.0 - target) {
        EXPECT_TRUE(early.state.skip);
      }
      if (w.size() < full.observer.wastes.size()) {
        EXPECT_LE(w.back(), 100.0 - target) << target;
      }
      EXPECT_EQ(recordsWaste(early.records, job.sheetLength, job.sheetWidth), early.search.bestWaste());
    }
  }
}

TEST(FillSheet, StopKeepsTheBestLayoutFoundSoFar) {
  // A stop asked for at the first real layout: the search ends at its next step and writes the best
  // it has (which may be one it found in the meantime).
  struct StopAtFirst : RecordingObserver {
    RunControl* control = nullptr;
    void bestWaste(double w) override {
      RecordingObserver::bestWaste(w);
      if (w < 100.0) control->requestStop();
    }
  };
  const Job job = makeJob(2500, 1600, 0, {{1000, 700, 4, true}, {600, 450, 6, false}});
  Sheet s(job);
  StopAtFirst stopper;
  stopper.control = &s.state.control;
  s.state.setObserver(&stopper);
  s.fill(2500, 1600, 99);
  EXPECT_TRUE(s.state.stop);
  ASSERT_FALSE(s.records.empty());
  EXPECT_LE(stopper.wastes.size(), 3u);
  EXPECT_EQ(recordsWaste(s.records, 2500, 1600), s.search.bestWaste());
  EXPECT_DOUBLE_EQ(stopper.wastes.back(), s.search.bestWaste() / 40000.0);

  // Asked for before the search: nothing is visited, nothing written, nothing taken.
  Sheet before(job);
  before.state.control.requestStop();
  before.fill(2500, 1600, 99);
  EXPECT_TRUE(before.records.empty());
  EXPECT_TRUE(before.observer.wastes.empty());
  EXPECT_EQ(before.remaining[1], 4);
  EXPECT_EQ(before.remaining[2], 6);
}

TEST(FillSheet, SkipIsClearedForEachSheetAndWaitsWhilePaused) {
  const Job job = makeJob(2500, 1600, 0, {{1000, 700, 4, true}, {600, 450, 6, false}});
  Sheet s(job);
  s.state.control.requestSkip();
  s.fill(2500, 1600, 99);  // a skip asked for before the sheet's search began does not apply to it
  EXPECT_FALSE(s.state.skip);
  EXPECT_EQ(s.search.bestWaste(), 660000);

  // Paused: the search waits at its first step until resumed, then takes the skip given meanwhile.
  struct ResumeWithSkip : RecordingObserver {
    RunControl* control = nullptr;
    void paused(const RunProgress& p) override {
      RecordingObserver::paused(p);
      control->requestSkip();
      control->resume();
    }
  };
  Sheet p(job);
  ResumeWithSkip resumer;
  resumer.control = &p.state.control;
  p.state.setObserver(&resumer);
  p.state.control.pause();
  p.fill(2500, 1600, 99);
  EXPECT_EQ(resumer.pauses, 1);
  EXPECT_TRUE(p.state.skip);
  EXPECT_TRUE(p.state.skipByUser);
  EXPECT_TRUE(p.records.empty());
}

TEST(FillSheet, TakesTheBandSearchItIsGiven) {
  // The sheet search reaches the band filling only through its interface: a band search that hands
  // every call on to the reference one gives the same records, and sees every band evaluated.
  struct Forwarding : BandSearch {
    ReferenceBandSearch inner;
    int calls = 0;
    int64_t fillBand(SearchState& st, uint16_t length, uint16_t width, RemainingQuantities& q,
                     BandFilling& r) override {
      ++calls;
      return inner.fillBand(st, length, width, q, r);
    }
  } forwarding;
  const Job job = makeJob(2500, 1600, 0, {{1000, 700, 4, true}, {600, 450, 6, false}});
  Sheet reference(job);
  reference.fill(2500, 1600, 95);
  Sheet swapped(job);
  ReferenceSheetSearch search(forwarding);
  swapped.state.targetYield = 95;
  search.fillSheet(swapped.state, 2500, 1600, swapped.remaining, swapped.records);
  EXPECT_EQ(swapped.records, reference.records);
  EXPECT_EQ(swapped.remaining, reference.remaining);
  EXPECT_GT(forwarding.calls, 2);
}

}  // namespace
}  // namespace qv::test
