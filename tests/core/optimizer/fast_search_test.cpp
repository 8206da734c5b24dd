// The production searches against the reference searches: on random bands and on whole random
// runs they must choose exactly the same fillings and layouts (the layout file and the quote file
// byte for byte).

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/optimizer/fast_search.h"
#include "optimizer_fixture.h"

namespace qv::test {
namespace {

// A family of random jobs: the sheet, the range of piece sizes and the most rows. The row counts
// are kept where the reference search still ends quickly for that kind of job.
struct Profile {
  const char* name;
  uint16_t length, width;
  uint16_t minPiece, maxLength, maxWidth;
  int maxRows;
  int maxQuantity;
  int widths = 0;      // > 0: the widths are multiples of minPiece up to this many (strips of a few widths)
  bool twins = false;  // rows in pairs of the same size, one that may turn and one that may not
};

constexpr Profile kProfiles[] = {
    {"huge pieces", 2750, 1220, 600, 1800, 1220, 60, 50},   {"large pieces", 2750, 1220, 250, 1400, 900, 24, 50},
    {"panel", 2440, 1830, 200, 1200, 900, 16, 20},          {"small sheet", 800, 500, 60, 500, 300, 10, 12},
    {"narrow sheet", 3000, 300, 50, 800, 300, 8, 30},       {"short wide sheet", 900, 2000, 80, 600, 1200, 10, 15},
    {"tiny sheet", 300, 200, 20, 150, 100, 8, 10},          {"strips", 2750, 1220, 150, 2400, 1220, 12, 20, 3},
    {"twins", 2440, 1220, 150, 1200, 700, 12, 12, 0, true},
};

struct Case {
  const Profile* profile;
  uint8_t cut;
  uint16_t target;
  std::vector<Row> rows;
  std::string describe() const {
    std::ostringstream o;
    o << profile->name << " " << profile->length << "x" << profile->width << " cut " << int{cut} << " target " << target
      << " rows";
    for (const Row& r : rows) o << " " << r.length << "x" << r.width << "x" << r.quantity << (r.turn ? "t" : "");
    return o.str();
  }
};

Case randomCase(std::mt19937& rng, const Profile& p) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Case c;
  c.profile = &p;
  c.cut = static_cast<uint8_t>(pick(0, 6));
  c.target = static_cast<uint16_t>(pick(90, 99));
  const int rows = pick(1, p.maxRows);
  for (int r = 0; r < rows; ++r) {
    Row row;
    row.length = static_cast<uint16_t>(pick(p.minPiece, p.maxLength));
    row.width = static_cast<uint16_t>(p.widths > 0 ? p.minPiece * pick(1, p.widths) : pick(p.minPiece, p.maxWidth));
    // Now and then a piece that fits only turned, or one as long as the sheet.
    if (pick(0, 30) == 0) row.length = p.length;
    if (pick(0, 30) == 0) std::swap(row.length, row.width);
    row.quantity = static_cast<uint16_t>(pick(1, p.maxQuantity));
    row.turn = pick(0, 2) != 0;
    if (p.twins && r % 2 == 1) {
      row.length = c.rows.back().length;
      row.width = c.rows.back().width;
      row.turn = !c.rows.back().turn;
    }
    c.rows.push_back(row);
  }
  return c;
}

// False when the job cannot be prepared (a piece larger than the sheet).
bool expectSameRun(const Case& c) {
  SCOPED_TRACE(c.describe());
  JobFixture ref, fast;
  const Job job = makeJob(c.profile->length, c.profile->width, c.cut, c.rows);
  ref.session.job = job;
  if (!prepareSessionJob(ref.session)) return false;
  fast.prepare(job);
  ReferenceSheetSearch reference;
  FastSheetSearch production;
  const RunResult a = ref.run(reference, c.target);
  const RunResult b = fast.run(production, c.target);
  EXPECT_EQ(a.end, b.end);
  EXPECT_EQ(a.layouts, b.layouts);
  EXPECT_EQ(a.sheets, b.sheets);
  EXPECT_EQ(a.piecesPlaced, b.piecesPlaced);
  EXPECT_EQ(a.surfaceUsed, b.surfaceUsed);
  EXPECT_EQ(a.totalSurface, b.totalSurface);
  EXPECT_EQ(a.yield, b.yield);
  EXPECT_EQ(a.records.size(), b.records.size());
  for (std::size_t i = 0; i < std::min(a.records.size(), b.records.size()); ++i)
    if (!(a.records[i] == b.records[i])) {
      ADD_FAILURE() << "record " << i << " differs";
      break;
    }
  EXPECT_EQ(readBytes(ref.layoutFile()), readBytes(fast.layoutFile()));
  EXPECT_EQ(readBytes(ref.quoteFile()), readBytes(fast.quoteFile()));
  return true;
}

// The random jobs come in six independent batches, so that they can run side by side.
class FastSearchRandomRuns : public ::testing::TestWithParam<int> {};

TEST_P(FastSearchRandomRuns, MatchTheReference) {
  std::mt19937 rng(20261222u + static_cast<unsigned>(GetParam()));
  int cases = 0;
  for (int round = 0; round < 6; ++round) {
    for (const Profile& p : kProfiles) {
      const Case c = randomCase(rng, p);
      if (expectSameRun(c)) ++cases;
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GE(cases, 40);  // nearly every random job can be prepared
}

INSTANTIATE_TEST_SUITE_P(Batches, FastSearchRandomRuns, ::testing::Range(0, 6));

// One production search kept for several runs of the same pieces with other quantities (as
// the viewer's re-optimisation of left-over pieces does): what it remembers from one run must not
// leak into the next. Each run must equal a fresh reference run.
TEST(FastSearch, ReusedSearchMatchesFreshRuns) {
  std::mt19937 rng(99);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 12; ++round) {
    const Profile& p = kProfiles[1 + round % (std::size(kProfiles) - 1)];
    Case c = randomCase(rng, p);
    FastSheetSearch production;
    for (int variant = 0; variant < 4; ++variant) {
      // Some rows nearly used up, some plentiful: rows used up in one run have pieces in the next.
      for (Row& r : c.rows) r.quantity = static_cast<uint16_t>(pick(0, 3) == 0 ? pick(1, 2) : pick(1, p.maxQuantity));
      SCOPED_TRACE(c.describe() + " variant " + std::to_string(variant));
      JobFixture ref, fast;
      ref.session.job = makeJob(p.length, p.width, c.cut, c.rows);
      if (!prepareSessionJob(ref.session)) break;
      fast.prepare(makeJob(p.length, p.width, c.cut, c.rows));
      ReferenceSheetSearch reference;
      const RunResult a = ref.run(reference, c.target);
      const RunResult b = fast.run(production, c.target);
      EXPECT_EQ(readBytes(ref.layoutFile()), readBytes(fast.layoutFile()));
      EXPECT_EQ(a.sheets, b.sheets);
    }
  }
}

// Stop and Skip reach the production search as they reach the reference: a Stop ends the run
// with the sheet in work not stored; a Skip of the first sheet's search (before any layout was
// found) lays that sheet out again, and the run still places every piece.
TEST(FastSearch, StopAndSkipEndTheSearch) {
  struct Requests : RunObserver {
    RunControl* control = nullptr;
    bool stop = false;
    int sheets = 0;
    void sheetStarted(const RunProgress&, uint16_t, uint16_t, int32_t) override {
      if (++sheets == 2) stop ? control->requestStop() : control->requestSkip();
    }
  };
  const std::vector<Row> rows{{1450, 150, 16, true}, {750, 150, 20, true}, {950, 150, 14, true},
                              {2021, 280, 8, true},  {706, 286, 3, true},  {500, 460, 3, true},
                              {1036, 523, 4, true},  {850, 150, 8, true},  {1650, 150, 6, true}};
  for (bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stop" : "skip");
    JobFixture f;
    f.prepare(2750, 1220, 4, rows);
    FastSheetSearch production;
    Optimizer optimizer(production);
    Requests requests;
    requests.control = &optimizer.control();
    requests.stop = stop;
    optimizer.setObserver(&requests);
    const RunResult r = f.runAndApply(optimizer);
    if (stop) {
      EXPECT_EQ(r.end, RunEnd::Stopped);
      EXPECT_EQ(r.layouts, 1);  // the first sheet only
    } else {
      EXPECT_EQ(r.end, RunEnd::AllPlaced);
      EXPECT_TRUE(r.allPlaced());
    }
  }
}

// Single bands: the whole result array (pieces per row of every entry included), the waste and
// the lowered quantities; once as the program fills them, once with every filling bounded with
// the quantities from its first node (the bound must leave the same filling), on the profiles and
// on bands of many long narrow pieces, where the bound matters most.
TEST(FastSearch, RandomBandsMatchTheReference) {
  std::mt19937 rng(4711);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const Profile longNarrow{"long narrow", 2800, 2070, 60, 2700, 400, 14, 12};
  for (int round = 0; round < 600; ++round) {
    const bool tightAtOnce = round >= 300;
    const Profile& p = round % 10 == 9 ? longNarrow : kProfiles[round % std::size(kProfiles)];
    Case c = randomCase(rng, p);
    if (c.rows.size() > 12) c.rows.resize(12);
    JobFixture f;
    f.session.job = makeJob(p.length, p.width, c.cut, c.rows);
    if (!prepareSessionJob(f.session)) continue;
    SearchState state(f.session.pieceTypes);
    RemainingQuantities q{};
    for (int r = 1; r <= kMaxRows; ++r)
      if (f.session.job.row(r).quantity > 0) q[r] = pick(0, 50);
    ReferenceBandSearch reference;
    FastBandSearch production;
    if (tightAtOnce) production.boundWithQuantitiesAfter(0);
    for (int band = 0; band < 8; ++band) {
      const uint16_t length = static_cast<uint16_t>(pick(0, p.length));
      const uint16_t width = static_cast<uint16_t>(pick(1, p.width));
      SCOPED_TRACE(c.describe() + " band " + std::to_string(length) + "x" + std::to_string(width) +
                   (tightAtOnce ? " bounded with the quantities" : ""));
      RemainingQuantities qa = q, qb = q;
      BandFilling ra, rb;
      const int64_t wa = reference.fillBand(state, length, width, qa, ra);
      const int64_t wb = production.fillBand(state, length, width, qb, rb);
      ASSERT_EQ(wa, wb);
      ASSERT_EQ(qa, qb);
      ASSERT_EQ(ra, rb);
      q = qa;  // go on with what is left, so that later bands see used-up rows
    }
  }
}

// The same engine asked again for a band it has filled before, from other quantities that do not
// change the filling, gives the same answer; from quantities that do, a new one.
TEST(FastSearch, RememberedBandsFollowTheQuantities) {
  JobFixture f;
  f.session.job = makeJob(2000, 1000, 0, {{500, 300, 10, false}, {400, 250, 3, true}});
  ASSERT_TRUE(prepareSessionJob(f.session));
  SearchState state(f.session.pieceTypes);
  ReferenceBandSearch reference;
  FastBandSearch production;
  for (int32_t q1 : {10, 11, 1000, 3, 0, 10})
    for (int32_t q2 : {3, 0, 1, 50}) {
      RemainingQuantities qa{}, qb{};
      qa[1] = qb[1] = q1;
      qa[2] = qb[2] = q2;
      BandFilling ra, rb;
      SCOPED_TRACE(std::to_string(q1) + " " + std::to_string(q2));
      EXPECT_EQ(reference.fillBand(state, 1000, 1000, qa, ra), production.fillBand(state, 1000, 1000, qb, rb));
      EXPECT_EQ(ra, rb);
      EXPECT_EQ(qa, qb);
    }
}

}  // namespace
}  // namespace qv::test
