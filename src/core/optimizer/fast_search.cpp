#include "core/optimizer/fast_search.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __linux__
#include <sched.h>
#endif

namespace qv {

namespace {

// Search nodes of a band filling between two looks at the Stop request.
constexpr uint32_t kStopPoll = 4096;
// Search nodes of one filling after which it is bounded with the quantities too
// (FastBandEngine::makeTightBound): most fillings end well before, at no cost. It is made only
// once the nodes are a sixteenth of its table's values (a value costs far less than a node), so
// that it never costs much more than the search it shortens (many fillings of many levels that
// end a little after these nodes).
constexpr int64_t kTightAfterNodes = 1 << 12;
constexpr std::size_t kTightCellsPerNode = 16;
// Its table's values at most (levels + 1) x (band width + 1), 4 MB: wider bands or more levels
// (sheets of unusual sizes) keep to the bounds without it, as do the engines of every worker.
constexpr std::size_t kTightCells = std::size_t{1} << 20;

// Remembered fillings: slots of the open-addressing table, and the arena of their keys and
// results (16-bit words). When either is full everything is forgotten and remembering starts
// again; that costs time, never a different result.
constexpr std::size_t kFirstSlots = std::size_t{1} << 12;
// The rows not used up of every band length, kept for the rows used up of the moment: at most
// this many (a new set of rows used up adds each length's again).
constexpr std::size_t kMaxLiveRows = std::size_t{1} << 20;
constexpr std::size_t kSlots = std::size_t{1} << 21;
constexpr std::size_t kArenaWords = std::size_t{24} << 20;  // 48 MB
// Width bounds of the band search: at most this many 32-bit words (32 MB)...
constexpr std::size_t kBoundWords = std::size_t{8} << 20;
// ... of which one band length takes at most about this many.
constexpr std::size_t kBoundRowWords = std::size_t{8} << 10;
// The least budgets of an engine that shares the memory with others (FastBandEngine::shareMemory).
constexpr std::size_t kLeastArenaWords = std::size_t{2} << 20;  // 4 MB
constexpr std::size_t kLeastBoundWords = std::size_t{1} << 20;  // 4 MB
constexpr std::size_t kLeastLevels = std::size_t{32} << 10;
// Levels of the band search kept for all band lengths (32 MB).
constexpr std::size_t kMaxLevels = std::size_t{256} << 10;
// Per-sheet length bounds of the sheet search: at most this many 32-bit words (32 MB).
constexpr std::size_t kRestWords = std::size_t{4} << 20;
// Points of the sheet search whose subtree is known to hold no layout below a given waste: slots,
// a presence filter, an arena of 16-bit words (16 MB), and the least subtree worth keeping.
constexpr std::size_t kKnownSlots = std::size_t{1} << 17;
constexpr std::size_t kKnownBits = std::size_t{1} << 20;
constexpr std::size_t kKnownWords = std::size_t{8} << 20;
constexpr int64_t kKnownMinNodes = 64;
constexpr std::size_t kLeastKnownWords = std::size_t{1} << 19;
// Band wastes seen per number of bands above, in the sheet search: at most this many entries.
constexpr std::size_t kSeenWords = std::size_t{1} << 20;

int tableEnd(const PieceTypeTable& m) {
  int n = 0;
  while (n < kTableSize && m[n + 1].length != 0) ++n;
  return n;
}

// True when the fast searches handle this table: every entry before the end has a positive
// length and width and a row number 1..150, and no row has more than two entries.
bool tableSupported(const PieceTypeTable& m) {
  std::array<int, kMaxRows + 1> perRow{};
  const int n = tableEnd(m);
  for (int k = 1; k <= n; ++k) {
    const PieceType& e = m[k];
    if (e.length <= 0 || e.width <= 0 || e.row < 1 || e.row > kMaxRows) return false;
    if (++perRow[e.row] > 2) return false;
  }
  return true;
}

bool quantitiesSupported(const RemainingQuantities& q) {
  for (int r = 1; r <= kMaxRows; ++r)
    if (q[r] < 0 || q[r] > 0xFFFF) return false;
  return true;
}

// Odd factors for the words of a key (at most 152 quantities: 38 words).
constexpr std::array<uint64_t, 40> makeHashFactors() {
  std::array<uint64_t, 40> f{};
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (uint64_t& v : f) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    v = (z ^ (z >> 31)) | 1;
  }
  return f;
}
constexpr std::array<uint64_t, 40> kHashFactors = makeHashFactors();

// cur[x] = min(cur[x], add + cur[x - step]) for x = step .. size-1, in ascending order (so that
// cur[x - step] already holds its new value): an unbounded knapsack step. Done a block of `step`
// values at a time, each block reading only the block before it, so that the inner loop has no
// dependent steps. The sums stay below 2^32 (they are wastes of a part of one band).
void minPlus(uint32_t* cur, std::size_t size, std::size_t step, uint32_t add) {
  for (std::size_t base = step; base < size; base += step) {
    const std::size_t n = std::min(step, size - base);
    uint32_t* __restrict dst = cur + base;
    const uint32_t* __restrict src = cur + base - step;
    std::size_t t = 0;
#ifdef __SSE2__
    // Four at a time; unsigned order through the signed compare with the top bits flipped.
    const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i plus = _mm_set1_epi32(static_cast<int>(add));
    for (; t + 4 <= n; t += 4) {
      const __m128i v = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + t)), plus);
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + t));
      const __m128i dGreater = _mm_cmpgt_epi32(_mm_xor_si128(d, flip), _mm_xor_si128(v, flip));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + t),
                       _mm_or_si128(_mm_and_si128(dGreater, v), _mm_andnot_si128(dGreater, d)));
    }
#endif
    for (; t < n; ++t) {
      const uint32_t v = add + src[t];
      dst[t] = v < dst[t] ? v : dst[t];
    }
  }
}

// A random 64-bit value for row r holding q pieces.
uint64_t pieceKey(int r, int32_t q) {
  uint64_t z = (uint64_t(uint32_t(r)) << 32 | uint32_t(q)) + 0x2545F4914F6CDD1Dull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xBF58476D1CE4E5B9ull;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Band filling.

FastBandEngine::FastBandEngine()
    : boundWords_(kBoundWords), arenaWords_(kArenaWords), maxLevels_(kMaxLevels), tightAfterNodes_(kTightAfterNodes) {
  slotHash_.assign(kFirstSlots, 0);
  slotAt_.assign(kFirstSlots, 0);
}

void FastBandEngine::shareMemory(int parts) {
  parts = std::max(parts, 1);
  arenaWords_ = std::max(kArenaWords / std::size_t(parts), kLeastArenaWords);
  boundWords_ = std::max(kBoundWords / std::size_t(parts), std::min(kBoundWords, kLeastBoundWords));
  maxLevels_ = std::max(kMaxLevels / std::size_t(parts), kLeastLevels);
  levels_ = {};
  arena_.reset();
  boundBuf_.reset();
  clearMemo();
  clearLevels();
}

void FastBandEngine::growSlots() {
  const std::size_t size = slotHash_.size() * 2;
  std::vector<uint64_t> hashes(size, 0);
  std::vector<uint32_t> at(size, 0);
  for (std::size_t s = 0; s < slotHash_.size(); ++s) {
    if (slotHash_[s] == 0) continue;
    std::size_t t = static_cast<std::size_t>(slotHash_[s]) & (size - 1);
    while (hashes[t] != 0) t = (t + 1) & (size - 1);
    hashes[t] = slotHash_[s];
    at[t] = slotAt_[s];
  }
  slotHash_.swap(hashes);
  slotAt_.swap(at);
}

std::size_t FastBandEngine::memoryBytes() const {
  return infos_.capacity() * sizeof(LengthInfo) + lenEntries_.capacity() * 2 + lenRows_.capacity() * 2 +
         lenCaps_.capacity() * 2 + levels_.capacity() * sizeof(Level) + (boundBuf_ ? boundWords_ * 4 : 0) +
         slotHash_.capacity() * 8 + slotAt_.capacity() * 4 + used_ * 2;
}

void FastBandEngine::clearMemo() {
  if (used_ != 0) std::fill(slotHash_.begin(), slotHash_.end(), 0);
  used_ = 0;
  stored_ = 0;
}

void FastBandEngine::clearLevels() {
  tightLength_ = 0;  // the quantity bound was made for levels of the table before
  for (uint16_t l : sheetLengths_) {
    LengthInfo& li = infos_[l];
    li.levelsReady = false;
    li.boundsAt = -1;
    li.levelCount = 0;
    li.levelsAt = 0;
  }
  sheetLengths_.clear();
  levels_.clear();
  boundUsed_ = 0;
}

void FastBandEngine::begin(const PieceTypeTable& table, uint16_t width, const RemainingQuantities* start) {
  pieceTypes_ = &table;
  if (!haveTable_ || width != width_ || !(table == table_)) {
    clearMemo();
    clearLevels();
    for (uint16_t l : readyLengths_) infos_[l].ready = false;
    readyLengths_.clear();
    lenEntries_.clear();
    lenRows_.clear();
    lenCaps_.clear();
    liveRows_.clear();
    liveCaps_.clear();
    table_ = table;
    width_ = width;
    haveTable_ = true;
  }
  // The rows used up: their entries are left out of the levels (they could only take 0 rows).
  std::array<bool, kMaxRows + 1> usedUp{};
  if (start != nullptr)
    for (int r = 1; r <= kMaxRows; ++r) usedUp[r] = (*start)[r] <= 0;
  if (usedUp != usedUp_) {
    usedUp_ = usedUp;
    usedUpBits_ = {};
    for (int r = 1; r <= kMaxRows; ++r)
      if (usedUp[r]) usedUpBits_[r / 64] |= uint64_t{1} << (r % 64);
    ++generation_;
  }
}

FastBandEngine::LengthInfo& FastBandEngine::info(uint16_t length) {
  if (infos_.size() <= length) infos_.resize(std::size_t{length} + 1);
  LengthInfo& li = infos_[length];
  if (li.ready) return li;
  li.rowBits = {};
  const PieceTypeTable& m = table_;
  const int n = tableEnd(m);
  li.entriesAt = static_cast<uint32_t>(lenEntries_.size());
  li.rowsAt = static_cast<uint32_t>(lenRows_.size());
  std::array<int64_t, kMaxRows + 1> cap{};
  std::array<bool, kMaxRows + 1> seen{};
  for (int k = 1; k <= n; ++k) {
    const PieceType& e = m[k];
    if (e.length > length || e.width > width_) continue;
    lenEntries_.push_back(static_cast<uint16_t>(k));
    cap[e.row] += int64_t{length / e.length} * (width_ / e.width);
    seen[e.row] = true;
  }
  for (int r = 1; r <= kMaxRows; ++r) {
    if (!seen[r]) continue;
    lenRows_.push_back(static_cast<uint16_t>(r));
    li.rowBits[r / 64] |= uint64_t{1} << (r % 64);
    lenCaps_.push_back(static_cast<uint16_t>(std::min<int64_t>(cap[r], 0xFFFF)));
  }
  li.liveOf = UINT32_MAX;
  li.entryCount = static_cast<uint16_t>(lenEntries_.size() - li.entriesAt);
  li.rowCount = static_cast<uint16_t>(lenRows_.size() - li.rowsAt);
  li.ready = true;
  readyLengths_.push_back(length);
  return li;
}

// The levels of the search for bands of one length: the entries that fit, without those of rows
// used up (made again when more rows are used up).
void FastBandEngine::prepareLevels(uint16_t length, LengthInfo& li) {
  if (li.levelsReady && li.generation == generation_) return;
  if (li.levelsReady) {
    // Levels made when fewer rows were used up stay right (a used-up row only ever takes 0 rows)
    // and are kept until a good share of the band's rows is used up besides; levels without a
    // row that has pieces again (a new run) are made again.
    bool subset = true;
    int newly = 0;
    for (int w = 0; w < 3; ++w) {
      if ((li.leftOut[w] & ~usedUpBits_[w]) != 0) subset = false;
      newly += std::popcount(usedUpBits_[w] & li.rowBits[w] & ~li.leftOut[w]);
    }
    if (subset && newly * 8 < std::max<int>(li.rowCount, 8)) {
      li.generation = generation_;
      return;
    }
  }
  if (levels_.size() + li.entryCount > maxLevels_) clearLevels();
  if (!li.levelsReady) sheetLengths_.push_back(length);
  li.boundsAt = -1;
  li.generation = generation_;
  for (int w = 0; w < 3; ++w) li.leftOut[w] = usedUpBits_[w] & li.rowBits[w];
  const PieceTypeTable& m = table_;
  li.levelsAt = static_cast<uint32_t>(levels_.size());
  std::array<int, kMaxRows + 1> lastAt{};
  lastAt.fill(-1);
  for (int t = 0; t < li.entryCount; ++t) {
    const int k = lenEntries_[li.entriesAt + t];
    const PieceType& e = m[k];
    if (usedUp_[e.row]) continue;
    Level v{};
    v.entry = k;
    v.row = e.row;
    v.length = e.length;
    v.width = e.width;
    v.perRow = length / e.length;
    v.rowWaste = v.width * (int64_t{length} - v.perRow * v.length);
    v.area = v.length * v.width;
    v.laterOfRow = false;
    v.secondOfRow = false;
    const int at = static_cast<int>(levels_.size());
    if (lastAt[e.row] >= 0) {
      levels_[lastAt[e.row]].laterOfRow = true;
      v.secondOfRow = true;
    }
    lastAt[e.row] = at;
    levels_.push_back(v);
  }
  li.levelCount = static_cast<uint16_t>(levels_.size() - li.levelsAt);
  li.levelsReady = true;
}

int64_t FastBandEngine::fill(uint16_t length, const RemainingQuantities& quantities, const Group*& groups,
                             int& groupCount) {
  groups = groups_.data();
  groupCount = 0;
  if (length == 0) return 0;
  LengthInfo& li = info(length);

  // The key: the length, the rows used up (their generation) and the quantities of the other
  // rows that fit, each capped at what one band of this length can hold (more than that never
  // changes the filling). A row used up has no piece in any filling until the rows used up change
  // (begin); late in a job most rows are used up, and the key is far shorter without them.
  if (li.liveOf != generation_) {
    if (liveRows_.size() + li.rowCount > kMaxLiveRows) {
      for (uint16_t l : readyLengths_) infos_[l].liveOf = UINT32_MAX;
      liveRows_.clear();
      liveCaps_.clear();
    }
    li.liveAt = static_cast<uint32_t>(liveRows_.size());
    for (int t = 0; t < li.rowCount; ++t) {
      const uint16_t r = lenRows_[li.rowsAt + t];
      if (usedUp_[r]) continue;
      liveRows_.push_back(r);
      liveCaps_.push_back(lenCaps_[li.rowsAt + t]);
    }
    li.liveCount = static_cast<uint16_t>(liveRows_.size() - li.liveAt);
    li.liveOf = generation_;
  }
  const int rc = li.liveCount;
  const uint16_t* rows = liveRows_.data() + li.liveAt;
  const uint16_t* caps = liveCaps_.data() + li.liveAt;
  for (int t = 0; t < rc; ++t) key_[t] = static_cast<uint16_t>(std::min<int32_t>(quantities[rows[t]], caps[t]));
  for (int t = rc; t < rc + 4; ++t) key_[t] = 0;
  const auto gen0 = static_cast<uint16_t>(generation_ & 0xFFFF), gen1 = static_cast<uint16_t>(generation_ >> 16);
  uint64_t h = mix(mix(0x51ED270B27A1F00Dull, length), generation_);
  {
    // Four quantities a word, each word with its own odd factor: no chain of dependent steps.
    uint64_t sum = 0;
    for (int t = 0, w = 0; t < rc; t += 4, ++w) {
      const uint64_t word = uint64_t{key_[t]} | (uint64_t{key_[t + 1]} << 16) | (uint64_t{key_[t + 2]} << 32) |
                            (uint64_t{key_[t + 3]} << 48);
      sum += (word ^ (word >> 29)) * kHashFactors[w];
    }
    h = mix(h, sum) | 1;
  }
  std::size_t mask = slotHash_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(h) & mask;
  while (slotHash_[slot] != 0) {
    if (slotHash_[slot] == h) {
      const uint16_t* p = arena_.get() + slotAt_[slot];
      if (p[0] == length && p[1] == gen0 && p[2] == gen1 && std::equal(key_.begin(), key_.begin() + rc, p + 3)) {
        p += 3 + rc;
        groupCount = p[0];
        const int64_t waste = int64_t{p[1]} | (int64_t{p[2]} << 16);
        p += 3;
        for (int g = 0; g < groupCount; ++g, p += 4) groups_[g] = Group{p[0], p[1], p[2], p[3]};
        ++reused_;
        return waste;
      }
    }
    slot = (slot + 1) & mask;
  }

  // Search it.
  ++searched_;
  prepareLevels(length, li);
  if (li.boundsAt < 0) {
    // The least waste of a free width with unlimited full rows of the entries from a level on,
    // kept for every few levels only (a table made at an earlier level holds more entries, so it
    // is a lower bound for the levels after it too).
    const std::size_t w = width_;
    const int mm = li.levelCount;
    const int maxRows = static_cast<int>(std::max<std::size_t>(2, kBoundRowWords / (w + 1)));
    const int every = std::max(1, (mm + maxRows - 1) / maxRows);
    const int rows = (mm + every - 1) / every;
    const std::size_t need = std::size_t(rows) * (w + 1);
    if (!boundBuf_) boundBuf_.reset(new uint32_t[boundWords_]);
    if (boundUsed_ + need > boundWords_) {
      for (uint16_t l : sheetLengths_) infos_[l].boundsAt = -1;
      boundUsed_ = 0;
    }
    const std::size_t at = boundUsed_;
    boundUsed_ += need;
    uint32_t* b = boundBuf_.get() + at;
    scratch_.resize(w + 1);
    uint32_t* cur = scratch_.data();
    Level* lv = levels_.data() + li.levelsAt;
    for (std::size_t x = 0; x <= w; ++x) cur[x] = static_cast<uint32_t>(int64_t(x) * length);
    for (int j = mm - 1; j >= 0; --j) {
      const std::size_t a = static_cast<std::size_t>(lv[j].width);
      const int64_t rw = lv[j].rowWaste;
      minPlus(cur, w + 1, a, static_cast<uint32_t>(rw));
      lv[j].boundAt = static_cast<uint32_t>(std::size_t(j / every) * (w + 1));
      if (j % every == 0) std::copy(cur, cur + w + 1, b + std::size_t(j / every) * (w + 1));
    }
    li.boundsAt = static_cast<int64_t>(at);
  }
  lv_ = levels_.data() + li.levelsAt;
  bound_ = boundBuf_.get() + li.boundsAt;
  m_ = li.levelCount;
  length_ = length;
  // Every row of the levels (levels made before a row was used up keep its entries: 0 pieces).
  for (int t = 0; t < li.rowCount; ++t)
    q_[lenRows_[li.rowsAt + t]] =
        static_cast<uint16_t>(std::min<int32_t>(quantities[lenRows_[li.rowsAt + t]], lenCaps_[li.rowsAt + t]));
  for (int j = 0; j < m_; ++j) startQuantity_[static_cast<std::size_t>(j)] = q_[lv_[j].row];
  suffixArea_[m_] = 0;
  for (int j = m_ - 1; j >= 0; --j)
    suffixArea_[j] = suffixArea_[j + 1] + (lv_[j].laterOfRow ? 0 : int64_t{q_[lv_[j].row]} * lv_[j].area);
  best_ = int64_t{length} * width_;
  improved_ = false;
  stopped_ = false;
  stopPoll_ = 1;
  nodes_ = 0;
  tight_ = false;
  search(0, width_, 0, 0);
  if (stopped_) {  // cut short: the run is stopping, and nothing of it is remembered
    groups = groups_.data();
    groupCount = 0;
    return int64_t{length} * width_;
  }

  if (improved_)
    for (int j = 0; j < m_; ++j)
      if (bestFullRows_[j] != 0 || bestPartial_[j] != 0)
        groups_[groupCount++] = Group{static_cast<uint16_t>(lv_[j].entry), bestFullRows_[j], bestPartial_[j],
                                      static_cast<uint16_t>(lv_[j].perRow * bestFullRows_[j] + bestPartial_[j])};
  const int64_t waste = best_;

  // Remember it.
  const std::size_t need = 3 + std::size_t(rc) + 3 + 4 * std::size_t(groupCount);
  if (used_ + need > arenaWords_ || (stored_ + 1 > slotHash_.size() / 2 && slotHash_.size() >= kSlots)) clearMemo();
  if (stored_ + 1 > slotHash_.size() / 2) growSlots();
  if (!arena_) arena_.reset(new uint16_t[arenaWords_]);  // pages are taken as they are written
  mask = slotHash_.size() - 1;
  slot = static_cast<std::size_t>(h) & mask;
  while (slotHash_[slot] != 0) slot = (slot + 1) & mask;
  uint16_t* p = arena_.get() + used_;
  slotHash_[slot] = h;
  slotAt_[slot] = static_cast<uint32_t>(used_);
  ++stored_;
  used_ += need;
  *p++ = length;
  *p++ = gen0;
  *p++ = gen1;
  p = std::copy(key_.begin(), key_.begin() + rc, p);
  *p++ = static_cast<uint16_t>(groupCount);
  *p++ = static_cast<uint16_t>(waste & 0xFFFF);
  *p++ = static_cast<uint16_t>((waste >> 16) & 0xFFFF);
  for (int g = 0; g < groupCount; ++g) {
    *p++ = groups_[g].entry;
    *p++ = groups_[g].fullRows;
    *p++ = groups_[g].piecesInPartialRow;
    *p++ = groups_[g].taken;
  }
  return waste;
}

// The least waste of each free width with the levels from j on, every level taking at most the
// pieces its row has at the start of the filling (both levels of a row so each: a lower bound),
// as full rows or all its pieces with a partial row: a bound that, unlike the table of unlimited
// rows, knows how few pieces are left. Made once a filling's search has run long, for the rest
// of it; it only leaves out levels that cannot lead to a filling with less waste, so the filling
// found is the same.
void FastBandEngine::makeTightBound() {
  tight_ = true;
  const std::size_t w = width_;
  bool same = tightLength_ == length_ && tightWidth_ == width_ && tightEntries_.size() == static_cast<std::size_t>(m_);
  for (int j = 0; same && j < m_; ++j)
    same = tightEntries_[static_cast<std::size_t>(j)] == lv_[j].entry &&
           startQuantity_[static_cast<std::size_t>(j)] == tightQuantities_[static_cast<std::size_t>(j)];
  if (same) return;
  tightLength_ = static_cast<uint16_t>(length_);
  tightWidth_ = width_;
  tightEntries_.resize(static_cast<std::size_t>(m_));
  tightQuantities_.resize(static_cast<std::size_t>(m_));
  for (int j = 0; j < m_; ++j) {
    tightEntries_[static_cast<std::size_t>(j)] = static_cast<uint16_t>(lv_[j].entry);
    tightQuantities_[static_cast<std::size_t>(j)] = startQuantity_[static_cast<std::size_t>(j)];
  }
  // Per level j and free width x: the most piece area in x with the levels from j on. Row j is
  // row j + 1 with level j's parts taken, each in place from the top down (0/1: the values below
  // are still those without the part).
  const std::size_t stride = w + 1;
  tightArea_.resize((static_cast<std::size_t>(m_) + 1) * stride);
  std::fill(tightArea_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(m_) * stride), tightArea_.end(),
            0u);
  for (int j = m_ - 1; j >= 0; --j) {
    uint32_t* row = tightArea_.data() + static_cast<std::size_t>(j) * stride;
    std::copy(row + stride, row + 2 * stride, row);
    const Level& v = lv_[j];
    const int64_t avail = startQuantity_[static_cast<std::size_t>(j)];
    if (avail > 0 && v.perRow > 0 && v.width > 0 && static_cast<std::size_t>(v.width) <= w) {
      const int64_t fullRows = avail / v.perRow;
      const int64_t rest = avail - fullRows * v.perRow;
      // The full rows as parts of 1, 2, 4 ... rows, each taken or not (every count up to all of
      // them), and the partial row as one more part (allowed without all full rows: still a
      // bound); each part once, so the widths go from the top down.
      auto take = [&](int64_t rows, int64_t pieces) {
        const auto height = static_cast<std::size_t>(rows * v.width);
        if (height > w) return;
        const auto gain = static_cast<uint32_t>(pieces * v.area);
        uint32_t* top = row + height;
        for (std::size_t k = stride - height; k-- > 0;) top[k] = std::max(top[k], row[k] + gain);
      };
      int64_t left = std::min<int64_t>(fullRows, static_cast<int64_t>(w) / v.width);
      for (int64_t part = 1; left > 0; part *= 2) {
        const int64_t rows = std::min(part, left);
        take(rows, rows * v.perRow);
        left -= rows;
      }
      if (rest > 0) take(1, rest);
    }
  }
}

// The reference band search, level by level in the same order, with the same choices and the
// same rule for a new best (strictly less waste). It leaves out a level when even the tightest
// packing of the levels below, or the area of the pieces still left for them, cannot make a
// filling with less waste than the best one.
void FastBandEngine::search(int j, int64_t freeWidth, int64_t acc, int64_t openArea) {
  if (stopped_) return;
  if (control_ != nullptr && --stopPoll_ == 0) {
    stopPoll_ = kStopPoll;
    if (control_->stopRequested()) {
      stopped_ = true;
      if (stop_ != nullptr) *stop_ = true;
      return;
    }
  }
  if (j == m_) {
    const int64_t waste = acc + freeWidth * length_;
    if (waste < best_) {
      best_ = waste;
      std::copy(pathFullRows_.begin(), pathFullRows_.begin() + m_, bestFullRows_.begin());
      std::copy(pathPartial_.begin(), pathPartial_.begin() + m_, bestPartial_.begin());
      improved_ = true;
    }
    return;
  }
  if (!tight_ && ++nodes_ > tightAfterNodes_ &&
      (static_cast<std::size_t>(m_) + 1) * (std::size_t{width_} + 1) <= kTightCells &&
      static_cast<std::size_t>(nodes_) * kTightCellsPerNode >
          (static_cast<std::size_t>(m_) + 1) * (std::size_t{width_} + 1))
    makeTightBound();
  int64_t lb = bound_[lv_[j].boundAt + static_cast<std::size_t>(freeWidth)];
  lb = std::max(lb, freeWidth * length_ - (suffixArea_[j] - openArea));
  if (tight_)
    lb = std::max<int64_t>(
        lb, freeWidth * length_ -
                int64_t{tightArea_[static_cast<std::size_t>(j) * (width_ + 1u) + static_cast<std::size_t>(freeWidth)]});
  if (acc + lb >= best_) return;

  const Level& v = lv_[j];
  const int row = v.row;
  const int64_t avail = static_cast<uint16_t>(q_[row]);
  const int64_t base = v.secondOfRow ? openArea - firstTaken_[row] * v.area : openArea;
  pathFullRows_[j] = 0;
  pathPartial_[j] = 0;
  if (v.laterOfRow) firstTaken_[row] = 0;
  search(j + 1, freeWidth, acc, base);
  if (avail == 0 || v.width > freeWidth) return;
  for (int64_t r = 1;; ++r) {
    int64_t full = v.perRow * r;
    int64_t extra = 0;
    bool last = false;
    if (full > avail) {
      r -= 1;
      full = v.perRow * r;
      extra = avail - full;
      last = true;
      if (extra == 0) break;  // the same filling as the choice before
    }
    int64_t levelWaste = r * v.rowWaste;
    if (extra > 0) levelWaste += (length_ - extra * v.length) * v.width;
    if (acc + levelWaste > best_) break;
    const int64_t taken = full + extra;
    const int64_t height = (r + (extra > 0 ? 1 : 0)) * v.width;
    pathFullRows_[j] = static_cast<uint16_t>(r);
    pathPartial_[j] = static_cast<uint16_t>(extra);
    if (v.laterOfRow) firstTaken_[row] = static_cast<int32_t>(taken);
    q_[row] -= static_cast<int32_t>(taken);
    search(j + 1, freeWidth - height, acc + levelWaste, v.laterOfRow ? base + taken * v.area : base);
    q_[row] += static_cast<int32_t>(taken);
    if (last) break;
    if (v.width * (r + 1) > freeWidth) break;
  }
  pathFullRows_[j] = 0;
  pathPartial_[j] = 0;
}

int64_t FastBandSearch::fillBand(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& quantities,
                                 BandFilling& result) {
  const PieceTypeTable& m = *state.pieceTypes;
  if (!tableSupported(m) || !quantitiesSupported(quantities))
    return reference_.fillBand(state, length, width, quantities, result);
  result = {};
  if (length == 0) return 0;
  engine_.begin(m, width, nullptr);
  const FastBandEngine::Group* groups = nullptr;
  int count = 0;
  if (state.stopInBands) engine_.watchStop(&state.control, &state.stop);
  const int64_t waste = engine_.fill(length, quantities, groups, count);
  engine_.watchStop(nullptr, nullptr);
  state.countDown();
  if (count > 0) {
    // As the reference leaves it: pieces per row of every entry, the rows of the chosen ones.
    for (int k = 1; k <= kTableSize; ++k)
      if (m[k].length > 0) result[k].piecesPerRow = static_cast<uint16_t>(length / m[k].length);
    for (int g = 0; g < count; ++g) {
      BandChoice& c = result[groups[g].entry];
      c.fullRows = groups[g].fullRows;
      c.piecesInPartialRow = groups[g].piecesInPartialRow;
      quantities[m[groups[g].entry].row] -= int32_t{c.piecesPerRow} * c.fullRows + c.piecesInPartialRow;
    }
  }
  return waste;
}

// ---------------------------------------------------------------------------------------------
// Sheet packing.

namespace {
// Parts of a split search per worker: enough that the workers stay busy to the end although the
// parts differ widely in size.
constexpr std::size_t kPartsPerWorker = 24;
// The progress shown during a split search is brought up to date this often.
constexpr std::chrono::milliseconds kReportEvery{100};
// A split search that takes this long makes the next sheet's search split at once.
constexpr std::chrono::milliseconds kSplitAtOnceAfter{2};
// Band lengths to fill from the quantities at the start of a sheet, times the table's entries,
// from which on the workers fill them side by side (fewer fill in a moment on this thread).
constexpr std::size_t kLengthsApart = 20000;
}  // namespace

int searchWorkers(int requested) {
  if (requested <= 0) {
    unsigned cores = std::thread::hardware_concurrency();
#ifdef __linux__
    // The cores this process may run on (taskset, a container's limit), when fewer.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
      cores = cores == 0 ? unsigned(CPU_COUNT(&set)) : std::min(cores, unsigned(CPU_COUNT(&set)));
#endif
    requested = cores == 0 ? 1 : static_cast<int>(std::min(cores, 256u));
  }
  return std::clamp(requested, 1, 256);
}

// One part of a split sheet search: the bands chosen on the way to it (entry and count, in level
// order) and the point reached, and what its search found.
struct FastSheetSearch::Task {
  int level = 1;
  int64_t used = 0;
  int64_t acc = 0;  // a lower bound on the waste of the bands
  std::vector<std::pair<uint16_t, uint16_t>> bands;
  bool found = false;   // a layout was accepted
  bool target = false;  // ... and it meets the target yield
  int64_t waste = 0;
  std::array<uint16_t, kTableSize + 1> counts{};
};

// The threads of the split searches and what they share during one sheet.
struct FastSheetSearch::Pool {
  std::mutex mutex;
  std::condition_variable wake;  // a new round of parts, or the end
  std::condition_variable done;  // every worker has finished the round
  uint64_t round = 0;
  int running = 0;
  bool quit = false;
  std::vector<std::thread> threads;
  std::atomic<std::size_t> next{0};     // the next part to take
  std::atomic<int64_t> best{0};         // the least waste accepted by any worker
  std::atomic<std::size_t> targetAt{};  // the first part known to hold a layout meeting the target
  const RunControl* control = nullptr;
  bool stopInBands = true;
  bool parts = true;  // the round searches parts, else fills the bands of lengths_
};

// The search of one sheet (or of parts of it) by one thread. Alone, it is the search the
// program has always made, reporting to the run's state; as a worker of a split search it
// searches parts, sharing the best waste through the pool and reporting nothing itself.
struct FastSheetSearch::Worker {
  Worker(FastSheetSearch& o, FastBandEngine* b) : owner(o), band(b != nullptr ? b : &own) {}

  FastSheetSearch& owner;
  FastBandEngine own;
  FastBandEngine* band;

  // Alone: the run's state. Split: the pool, the part in work and whether its search ends.
  SearchState* state = nullptr;
  Pool* pool = nullptr;
  std::size_t task = 0;
  bool ended = false;
  bool hitTarget = false;
  // Alone with a time limit: the moment it ends, and whether it came.
  bool limited = false;
  bool outOfTime = false;
  std::chrono::steady_clock::time_point deadline{};
  uint32_t clockPoll = 1;

  // The bands on the current path (level and count, in level order), and those of the layout
  // accepted last: a few each, copied at every layout accepted (many, where equal layouts abound).
  std::vector<std::pair<uint16_t, uint16_t>> path;
  std::vector<std::pair<uint16_t, uint16_t>> bestPath;
  std::array<uint16_t, kTableSize + 1> bestCounts() const {
    std::array<uint16_t, kTableSize + 1> counts{};
    for (const auto& [level, count] : bestPath) counts[level] = count;
    return counts;
  }
  RemainingQuantities working{};
  std::vector<FastBandEngine::Group> groupStack;  // the bands on the current path
  std::vector<int64_t> startWaste;                // split: this worker's copy
  std::vector<uint32_t> seenStamp;                // per depth and band length
  std::vector<int64_t> seenWaste;
  std::vector<uint32_t> stamp;  // per depth: the stamp of the quantities there
  uint32_t stampCounter = 0;
  int depth = 0;  // bands on the current path
  int depthCap = 1;
  // Points of the search known to add at least some waste (see search).
  uint64_t workHash = 0;
  std::vector<uint64_t> knownHash;
  std::vector<uint32_t> knownAt;
  std::vector<uint64_t> knownBits;
  std::unique_ptr<uint16_t[]> knownArena;
  std::size_t knownUsed = 0;
  std::size_t knownStored = 0;
  std::size_t knownWords = kKnownWords;
  int64_t nodes = 0;
  int64_t accepted = 0;
  int64_t best = 0;

  void prepare(const RemainingQuantities& start, std::size_t seenWords);
  void restart(const RemainingQuantities& start);
  void search(int level, int64_t usedLength, int64_t acc, int64_t workArea);
  void applyBand(const FastBandEngine::Group* groups, int count, int sign);
  int64_t startWasteOf(uint16_t length);
  // The filling of a band of `length` from the working quantities; with no band above, the one
  // made from the quantities at the start of the sheet.
  int64_t fillBand(uint16_t length, const FastBandEngine::Group*& groups, int& count) {
    if (depth == 0 && owner.startWaste_[length] >= 0) {
      const std::vector<FastBandEngine::Group>& g = owner.startGroups_[length];
      groups = g.data();
      count = static_cast<int>(g.size());
      return owner.startWaste_[length];
    }
    return band->fill(length, working, groups, count);
  }
  uint32_t newStamp();
  void clearKnown();
  std::size_t findKnown(uint64_t key, int level, int64_t used, bool& found) const;
  void rememberKnown(uint64_t key, int level, int64_t used, int64_t bound);

  // Takes the user's requests (and, split, the end of the part when an earlier part met the
  // target yield).
  void requests() {
    if (pool == nullptr) {
      state->processMessages();
      if (limited && --clockPoll == 0) {
        clockPoll = 64;
        if (std::chrono::steady_clock::now() >= deadline) outOfTime = true;
      }
      return;
    }
    uint32_t f = pool->control->pending();
    if (f != 0) {
      if ((f & RunControl::kPause) != 0) {
        pool->control->waitWhilePaused();  // the run's own thread tells the window
        f = pool->control->pending();
      }
      if ((f & (RunControl::kStop | RunControl::kSkip)) != 0) ended = true;
    }
    if (pool->targetAt.load(std::memory_order_relaxed) < task) ended = true;
  }
  bool over() const { return pool == nullptr ? state->stop || state->skip || outOfTime : ended; }
  // The waste a layout must not exceed to be accepted; more than that and a part of the search
  // is left out. Split, the best of every worker counts, except below the target yield: a part
  // must still find its first layout meeting the target, whatever a later part found.
  int64_t bound() const {
    if (pool == nullptr) return best;
    return std::max(std::min(best, pool->best.load(std::memory_order_relaxed)), owner.targetWaste_);
  }
  void accept(int64_t total) {
    ++accepted;
    best = total;
    bestPath = path;
    if (pool == nullptr) {
      const double wastePercent = static_cast<double>(total) / owner.area_ * 100.0;
      state->observer->bestWaste(wastePercent);
      if (wastePercent <= 100.0 - state->targetYield) state->skip = true;
      return;
    }
    int64_t shared = pool->best.load(std::memory_order_relaxed);
    while (total < shared && !pool->best.compare_exchange_weak(shared, total, std::memory_order_relaxed)) {
    }
    if (total <= owner.targetWaste_) {
      hitTarget = true;
      ended = true;
    }
  }
};

FastSheetSearch::FastSheetSearch(int workers) : workers_(searchWorkers(workers)) {
  // With workers, this thread's engine fills few bands besides those of the smaller sheets.
  if (workers_ > 1) band_.shareMemory(4);
}

FastSheetSearch::~FastSheetSearch() {
  if (threads_) {
    {
      std::lock_guard<std::mutex> lock(threads_->mutex);
      threads_->quit = true;
    }
    threads_->wake.notify_all();
    for (std::thread& t : threads_->threads) t.join();
  }
}

int64_t FastSheetSearch::bandsSearched() const {
  int64_t n = band_.searched();
  for (const auto& w : pool_) n += w->own.searched();
  return n;
}

int64_t FastSheetSearch::bandsReused() const {
  int64_t n = band_.reused();
  for (const auto& w : pool_) n += w->own.reused();
  return n;
}

int64_t FastSheetSearch::restBound(int level, int64_t freeLength, int64_t area) const {
  int64_t b = freeLength * width_ - area;
  if (haveRest_)
    b = std::max<int64_t>(
        b, rest_[std::size_t(level) * (static_cast<std::size_t>(length_) + 1) + static_cast<std::size_t>(freeLength)]);
  return b;
}

void FastSheetSearch::fillSheet(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& remaining,
                                std::vector<Placement>& records) {
  const PieceTypeTable& m = *state.pieceTypes;
  if (!tableSupported(m) || !quantitiesSupported(remaining)) {
    reference_.fillSheet(state, length, width, remaining, records);
    bestWaste_ = reference_.bestWaste();
    return;
  }
  m_ = &m;
  n_ = tableEnd(m);
  bestBandCount_ = {};
  rowsAcross_ = {};
  length_ = length;
  width_ = width;
  bestWaste_ = length_ * width_;
  area_ = static_cast<double>(length_ * width_);
  state.skip = false;
  state.skipByUser = false;
  state.control.clearSkip();
  for (int k = 1; k <= kTableSize; ++k)
    if (m[k].width > 0) rowsAcross_[k] = static_cast<uint16_t>(width / m[k].width);
  band_.begin(m, width, &remaining);
  if (state.stopInBands) band_.watchStop(&state.control, &state.stop);
  struct Unwatch {
    FastBandEngine& band;
    ~Unwatch() { band.watchStop(nullptr, nullptr); }
  } unwatch{band_};

  // The most waste that meets the target yield (the percentage is computed as when a layout is
  // accepted, and grows with the waste).
  {
    auto meets = [&](int64_t waste) { return static_cast<double>(waste) / area_ * 100.0 <= 100.0 - state.targetYield; };
    int64_t low = -1, high = length_ * width_;
    while (low < high) {
      const int64_t mid = low + (high - low + 1) / 2;
      if (meets(mid))
        low = mid;
      else
        high = mid - 1;
    }
    targetWaste_ = low;
  }

  // The area of the pieces left that fit the sheet at all.
  rowArea_ = {};
  std::array<bool, kMaxRows + 1> fits{};
  for (int k = 1; k <= n_; ++k) {
    rowArea_[m[k].row] = int64_t{m[k].length} * m[k].width;
    if (m[k].length <= length && m[k].width <= width) fits[m[k].row] = true;
  }
  int64_t workArea = 0;
  for (int r = 1; r <= kMaxRows; ++r)
    if (fits[r]) workArea += int64_t{remaining[r]} * rowArea_[r];
  for (int r = 1; r <= kMaxRows; ++r)
    if (!fits[r]) rowArea_[r] = 0;

  // A band wastes at least as much as the same band filled from the quantities at the start of
  // the sheet (with more pieces of a row a band never wastes more), and the quantities only go
  // down during the sheet.
  start_ = remaining;
  startWaste_.assign(std::size_t{length} + 1, -1);
  startGroups_.assign(std::size_t{length} + 1, {});

  // For every level and free length, a lower bound on the waste of the rest of the sheet: at
  // most one band of each entry from that level on (the counts the quantities at the start of
  // the sheet allow), each band wasting at least its waste at the start of the sheet, and the
  // free end.
  // The start wastes of an earlier sheet of the run stay lower bounds while no row has more
  // pieces than then (a band never wastes less with fewer pieces): the bounds below take them
  // instead of filling every band again, until a good share of the pieces is placed.
  {
    int64_t pieces = 0;
    bool fewer = staleKnown_ && width == staleWidth_ && m == staleTable_;
    for (int r = 1; r <= kMaxRows; ++r) {
      pieces += remaining[r];
      if (remaining[r] > staleQuantities_[r]) fewer = false;
    }
    useStale_ = fewer && pieces * 4 >= stalePieces_ * 3;
    if (!useStale_) stalePieces_ = pieces;
  }
  const std::size_t stride = std::size_t{length} + 1;
  const bool haveRest = std::size_t(n_ + 2) * stride <= kRestWords;
  rest_.clear();
  if (haveRest && workers_ > 1 && !useStale_) {
    // The bands of every length the table below needs, filled by the workers side by side.
    std::vector<bool> wanted(stride, false);
    lengths_.clear();
    for (int i = n_; i >= 1; --i) {
      const int64_t pieceLength = m[i].length;
      const int64_t q = remaining[m[i].row];
      const int64_t ra = rowsAcross_[i];
      int64_t maxCount = std::min<int64_t>(q, length / pieceLength);
      if (ra > 0) maxCount = std::min(maxCount, q / ra + 1);
      for (int64_t c = 1; c <= maxCount; ++c) {
        const std::size_t l = static_cast<std::size_t>(pieceLength * c);
        if (!wanted[l]) lengths_.push_back(static_cast<uint16_t>(l));
        wanted[l] = true;
      }
    }
    if (lengths_.size() * std::size_t(n_) >= kLengthsApart) {
      // Longest first: they take longest.
      std::sort(lengths_.begin(), lengths_.end(), std::greater<>());
      runRound(state, false, nullptr);
    }
  }
  if (haveRest) {
    rest_.resize(std::size_t(n_ + 2) * stride);
    uint32_t* last = rest_.data() + std::size_t(n_ + 1) * stride;
    for (std::size_t x = 0; x < stride; ++x) last[x] = static_cast<uint32_t>(int64_t(x) * width);
    for (int i = n_; i >= 1 && !state.stop; --i) {
      state.processMessages();  // filling the bands from the start quantities can take a moment
      uint32_t* row = rest_.data() + std::size_t(i) * stride;
      const uint32_t* next = row + stride;
      std::copy(next, next + stride, row);
      const int64_t pieceLength = m[i].length;
      const int64_t q = remaining[m[i].row];
      const int64_t ra = rowsAcross_[i];
      int64_t maxCount = std::min<int64_t>(q, length / pieceLength);
      if (ra > 0) maxCount = std::min(maxCount, q / ra + 1);
      for (int64_t c = 1; c <= maxCount && !state.stop; ++c) {
        // A Stop ends the sheet here too: one length's filling can take a while on a wide sheet.
        state.processMessages();
        const int64_t l = pieceLength * c;
        const int64_t b = startLower(static_cast<uint16_t>(l));
        for (std::size_t x = static_cast<std::size_t>(l); x < stride; ++x)
          row[x] = static_cast<uint32_t>(std::min<int64_t>(row[x], b + next[x - l]));
      }
    }
  }
  haveRest_ = haveRest;
  if (!useStale_) {
    staleKnown_ = true;
    staleWaste_ = startWaste_;
    staleQuantities_ = remaining;
    staleTable_ = m;
    staleWidth_ = width;
  }
  tableRows_ = 0;
  for (int k = 1; k <= n_; ++k) tableRows_ = std::max(tableRows_, m[k].row);
  liveRows_.clear();
  for (int r = 1; r <= tableRows_; ++r)
    if (start_[r] > 0) liveRows_.push_back(static_cast<uint16_t>(r));
  liveFrom_.assign(static_cast<std::size_t>(n_) + 2, n_ + 1);
  for (int k = n_; k >= 1; --k)
    liveFrom_[static_cast<std::size_t>(k)] = start_[m[k].row] > 0 ? k : liveFrom_[static_cast<std::size_t>(k) + 1];

  // On this thread first; a sheet that takes longer is split over the workers.
  if (!searchAlone(state, remaining, workArea, workers_ > 1)) {
    const auto begin = std::chrono::steady_clock::now();
    searchSplit(state, workArea);
    splitAtOnce_ = std::chrono::steady_clock::now() - begin >= kSplitAtOnceAfter;
  } else {
    splitAtOnce_ = false;
  }

  // Fill the bands of the best layout again from the same quantities, and write their row groups
  // (in full, also when the run stops).
  band_.watchStop(nullptr, nullptr);
  uint16_t bandStart = 0;
  for (int k = 1; k <= kTableSize; ++k) {
    const uint16_t count = bestBandCount_[k];
    if (count == 0) continue;
    const uint16_t bandLength = static_cast<uint16_t>(m[k].length * count);
    const FastBandEngine::Group* groups = nullptr;
    int groupCount = 0;
    band_.fill(bandLength, remaining, groups, groupCount);
    uint16_t rowStart = 0;
    for (int g = 0; g < groupCount; ++g) {
      const int l = groups[g].entry;
      const BandChoice c{static_cast<uint16_t>(bandLength / m[l].length), groups[g].fullRows,
                         groups[g].piecesInPartialRow};
      const Placement r = rowGroupPlacement(state, l, c, bandStart, rowStart, length, width);
      records.push_back(r);
      remaining[m[l].row] -= int32_t{r.piecesPerRow} * r.fullRows + r.piecesInPartialRow;
      rowStart =
          static_cast<uint16_t>(rowStart + m[l].width * r.fullRows + (r.piecesInPartialRow > 0 ? m[l].width : 0));
    }
    bandStart = static_cast<uint16_t>(bandStart + bandLength);
  }
}

int64_t FastSheetSearch::startLower(uint16_t length) {
  if (startWaste_[length] >= 0) return startWaste_[length];
  if (useStale_ && length < staleWaste_.size() && staleWaste_[length] >= 0) return staleWaste_[length];
  return startWaste(length);
}

int64_t FastSheetSearch::startWaste(uint16_t length) {
  int64_t& w = startWaste_[length];
  if (w < 0) {
    const FastBandEngine::Group* groups = nullptr;
    int count = 0;
    w = band_.fill(length, start_, groups, count);
    startGroups_[length].assign(groups, groups + count);
  }
  return w;
}

// The search on this thread; with `limited`, it gives up after a moment. False when it gave up.
bool FastSheetSearch::searchAlone(SearchState& state, RemainingQuantities& remaining, int64_t workArea, bool limited) {
  if (!alone_) alone_ = std::make_unique<Worker>(*this, &band_);
  Worker& w = *alone_;
  w.state = &state;
  w.limited = limited;
  w.outOfTime = false;
  w.clockPoll = 1;
  // A sheet whose search on this thread has not ended after a moment is searched again by the
  // workers side by side (most sheets end far sooner, and splitting them would only cost time).
  // After a sheet whose split search took a while, the next one (of nearly the same pieces) is
  // split at once.
  w.deadline = std::chrono::steady_clock::now() + (splitAtOnce_ ? std::chrono::microseconds(0) : splitAfter_);
  w.prepare(remaining, kSeenWords);
  w.restart(remaining);
  w.search(1, 0, 0, workArea);
  // Given up: unless a request or the target yield ended it first (its layout then stands).
  if (w.outOfTime && !state.stop && !state.skip) return false;
  bestWaste_ = w.best;
  bestBandCount_ = w.bestCounts();
  return true;
}

// Per sheet: the tables of a worker made anew for this sheet.
void FastSheetSearch::Worker::prepare(const RemainingQuantities& start, std::size_t seenWords) {
  const std::size_t stride = static_cast<std::size_t>(owner.length_) + 1;
  groupStack.clear();
  if (groupStack.capacity() == 0) groupStack.reserve(std::size_t(kTableSize + 1) * (kTableSize + 1));
  // Band wastes seen at each number of bands above, valid while the stamp of that depth stays.
  depthCap = static_cast<int>(std::min<std::size_t>(std::size_t(owner.n_) + 1, seenWords / stride));
  if (depthCap < 1) depthCap = 1;
  if (seenStamp.size() != std::size_t(depthCap) * stride) {
    seenStamp.assign(std::size_t(depthCap) * stride, 0);
    seenWaste.assign(std::size_t(depthCap) * stride, 0);
    stampCounter = 0;
  }
  stamp.assign(std::size_t(depthCap), 0);
  clearKnown();
  nodes = 0;
  accepted = 0;
  best = owner.length_ * owner.width_;
  path.clear();
  path.reserve(kTableSize + 1);
  bestPath.clear();
  bestPath.reserve(kTableSize + 1);
  working = start;
}

// The quantities of the start of the sheet, no band on the path.
void FastSheetSearch::Worker::restart(const RemainingQuantities& start) {
  working = start;
  groupStack.clear();
  path.clear();
  depth = 0;
  stamp[0] = newStamp();
  workHash = 0;
  for (int r = 1; r <= owner.tableRows_; ++r) workHash ^= pieceKey(r, working[r]);
}

// The parts: the choices of the counts of the first levels, in the order the search visits them,
// as many levels as it takes to have about `wanted` of them. The choices are made from the
// quantities at the start of the sheet, without filling a band: they include every choice the
// search makes (it has at most those quantities) and some it does not make, which the worker
// recognises when it fills the bands of the part (runTask). A part whose bands waste more than
// `bound` even from the quantities at the start of the sheet is left out: every worker would
// leave it out.
void FastSheetSearch::makeTasks(int64_t bound, std::size_t wanted) {
  const PieceTypeTable& m = *m_;
  const std::size_t stride = static_cast<std::size_t>(length_) + 1;
  std::vector<Task> frontier(1);
  std::vector<Task> next;
  for (;;) {
    bool open = false;
    for (const Task& t : frontier)
      if (t.level <= n_) open = true;
    if (!open || frontier.size() >= wanted) break;
    next.clear();
    for (Task& t : frontier) {
      const int i = t.level;
      if (i > n_) {
        next.push_back(std::move(t));
        continue;
      }
      const int64_t pieceLength = m[i].length;
      const int64_t ra = rowsAcross_[i];
      const int64_t available = start_[m[i].row];
      const int64_t free = length_ - t.used;
      for (int64_t c = 0;; ++c) {
        if (c <= available) {
          Task child;
          child.level = i + 1;
          child.bands = t.bands;
          child.used = t.used;
          child.acc = t.acc;
          if (c > 0) {
            const int64_t l = pieceLength * c;
            child.bands.emplace_back(static_cast<uint16_t>(i), static_cast<uint16_t>(c));
            child.used = t.used + l;
            child.acc = t.acc + startLower(static_cast<uint16_t>(l));
          }
          const int64_t rest =
              haveRest_ ? rest_[std::size_t(child.level) * stride + static_cast<std::size_t>(length_ - child.used)] : 0;
          if (child.acc + rest <= bound) next.push_back(std::move(child));
        }
        if (available - c * ra < 0 || pieceLength * (c + 1) > free) break;
      }
    }
    frontier.swap(next);
  }
  tasks_ = std::move(frontier);
}

// The search of the sheet split into parts that the workers take in order. Every part keeps the
// layout the search alone keeps among its layouts (of least waste the last, or the first that
// meets the target yield), searching with the least waste found by any worker as its bound, and
// never leaving out a layout meeting the target; of the parts' layouts the one kept is then
// that of the first part with a layout meeting the target, or else the last part of least
// waste: the layout the search alone keeps.
void FastSheetSearch::searchSplit(SearchState& state, int64_t workArea) {
  const Worker& alone = *alone_;
  const int64_t sheetArea = length_ * width_;
  makeTasks(std::max(alone.accepted > 0 ? alone.best : sheetArea, targetWaste_),
            std::size_t(workers_) * kPartsPerWorker);
  workArea_ = workArea;
  ++sheetsSplit_;
  startThreads();
  int64_t shown = alone.accepted > 0 ? alone.best : -1;
  threads_->best.store(alone.accepted > 0 ? alone.best : sheetArea);
  runRound(state, true, &shown);
  Pool& pool = *threads_;

  // The layout kept.
  const std::size_t targetAt = pool.targetAt.load();
  const Task* chosen = nullptr;
  if (targetAt < tasks_.size()) {
    chosen = &tasks_[targetAt];
  } else {
    for (const Task& t : tasks_)
      if (t.found && (chosen == nullptr || t.waste <= chosen->waste)) chosen = &t;
  }
  if (chosen == nullptr && alone.accepted > 0) {  // cut short before any part found a layout
    bestWaste_ = alone.best;
    bestBandCount_ = alone.bestCounts();
    return;
  }
  if (chosen == nullptr) return;
  bestWaste_ = chosen->waste;
  bestBandCount_ = chosen->counts;
  if (chosen->waste != shown) state.observer->bestWaste(static_cast<double>(chosen->waste) / area_ * 100.0);
  if (chosen->target) state.skip = true;
}

void FastSheetSearch::startThreads() {
  if (threads_) return;
  threads_ = std::make_unique<Pool>();
  for (int t = 0; t < workers_; ++t) {
    pool_.push_back(std::make_unique<Worker>(*this, nullptr));
    pool_.back()->own.shareMemory(workers_);
    pool_.back()->knownWords = std::max(kKnownWords / std::size_t(workers_), kLeastKnownWords);
  }
  for (int t = 0; t < workers_; ++t) {
    Worker* w = pool_[std::size_t(t)].get();
    threads_->threads.emplace_back([this, w] { workerLoop(*w); });
  }
}

// One round of the workers: the parts of the sheet's search, or the bands of lengths_. This
// thread meanwhile takes the user's requests and shows the progress (the best waste found, when
// `shown` is given, and the time).
void FastSheetSearch::runRound(SearchState& state, bool parts, int64_t* shown) {
  startThreads();
  Pool& pool = *threads_;
  pool.control = &state.control;
  pool.stopInBands = state.stopInBands;
  pool.parts = parts;
  pool.next.store(0);
  pool.targetAt.store(std::numeric_limits<std::size_t>::max());
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.running = workers_;
    ++pool.round;
  }
  pool.wake.notify_all();
  const int64_t sheetArea = length_ * width_;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(pool.mutex);
      if (pool.done.wait_for(lock, kReportEvery, [&] { return pool.running == 0; })) break;
    }
    state.processMessages();
    if (shown != nullptr) {
      const int64_t b = pool.best.load();
      if (b != *shown && b < sheetArea) {
        *shown = b;
        state.observer->bestWaste(static_cast<double>(b) / area_ * 100.0);
      }
    }
    state.observer->elapsed(state.elapsedSeconds());
  }
  state.processMessages();
}

void FastSheetSearch::workerLoop(Worker& w) {
  Pool& pool = *threads_;
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(pool.mutex);
      pool.wake.wait(lock, [&] { return pool.quit || pool.round != seen; });
      if (pool.quit) return;
      seen = pool.round;
    }
    w.pool = &pool;
    w.band->begin(*m_, static_cast<uint16_t>(width_), &start_);
    w.band->watchStop(pool.stopInBands ? pool.control : nullptr, &w.ended);
    if (!pool.parts) {
      w.ended = false;
      for (;;) {
        const std::size_t t = pool.next.fetch_add(1);
        if (t >= lengths_.size() || (pool.control->pending() & RunControl::kStop) != 0) break;
        const uint16_t l = lengths_[t];
        const FastBandEngine::Group* groups = nullptr;
        int count = 0;
        const int64_t waste = w.band->fill(l, start_, groups, count);
        if (w.ended) break;  // cut short by a Stop: not kept
        startWaste_[l] = waste;
        startGroups_[l].assign(groups, groups + count);
      }
      w.band->watchStop(nullptr, nullptr);
      std::lock_guard<std::mutex> lock(pool.mutex);
      if (--pool.running == 0) pool.done.notify_all();
      continue;
    }
    w.startWaste = startWaste_;
    w.prepare(start_, kSeenWords / 8);
    for (;;) {
      const std::size_t t = pool.next.fetch_add(1);
      if (t >= tasks_.size()) break;
      if (t > pool.targetAt.load() || (pool.control->pending() & (RunControl::kStop | RunControl::kSkip)) != 0)
        continue;
      runTask(w, t);
    }
    w.band->watchStop(nullptr, nullptr);
    {
      std::lock_guard<std::mutex> lock(pool.mutex);
      if (--pool.running == 0) pool.done.notify_all();
    }
  }
}

void FastSheetSearch::runTask(Worker& w, std::size_t index) {
  Task& task = tasks_[index];
  partsBegun_.fetch_add(1, std::memory_order_relaxed);
  const PieceTypeTable& m = *m_;
  const std::size_t stride = static_cast<std::size_t>(length_) + 1;
  w.task = index;
  w.ended = false;
  w.hitTarget = false;
  w.best = length_ * width_;
  const int64_t acceptedBefore = w.accepted;
  w.restart(start_);
  w.path.clear();
  // The bands on the way to the part, filled as the search fills them, level by level; the part
  // holds nothing when one of its counts is not a choice the search makes with the quantities
  // of that point, or when the search leaves the way out.
  int64_t used = 0, acc = 0, area = workArea_;
  for (const auto& [entry, count] : task.bands) {
    const int64_t pieceLength = m[entry].length;
    const int64_t available = w.working[m[entry].row];
    const int64_t free = length_ - used;
    if (count > available || available - (count - 1) * int64_t{rowsAcross_[entry]} < 0 || pieceLength * count > free)
      return;
    const int64_t l = pieceLength * count;
    const uint16_t bl = static_cast<uint16_t>(l);
    const int64_t restNext =
        haveRest_ ? rest_[std::size_t(entry + 1) * stride + static_cast<std::size_t>(free - l)] : 0;
    if (acc + w.startWasteOf(bl) + restNext > w.bound()) return;
    const FastBandEngine::Group* groups = nullptr;
    int groupCount = 0;
    const int64_t bandWaste = w.fillBand(bl, groups, groupCount);
    if (w.ended) return;
    const int64_t after = area - (l * width_ - bandWaste);
    if (acc + bandWaste + restBound(entry + 1, free - l, after) > w.bound()) return;
    const std::size_t at = w.groupStack.size();
    w.groupStack.insert(w.groupStack.end(), groups, groups + groupCount);
    w.applyBand(w.groupStack.data() + at, groupCount, 1);
    w.path.emplace_back(entry, count);
    ++w.depth;
    if (w.depth < w.depthCap) w.stamp[std::size_t(w.depth)] = w.newStamp();
    used += l;
    acc += bandWaste;
    area = after;
  }
  w.search(task.level, used, acc, area);
  if (w.accepted != acceptedBefore) {
    task.found = true;
    task.waste = w.best;
    task.counts = w.bestCounts();
    task.target = w.hitTarget;
    if (w.hitTarget) {
      std::size_t at = w.pool->targetAt.load();
      while (index < at && !w.pool->targetAt.compare_exchange_weak(at, index)) {
      }
    }
  }
}

// A stamp not used before for any depth. When the stamps run out, everything seen is forgotten
// and the depths on the current path get new stamps.
uint32_t FastSheetSearch::Worker::newStamp() {
  if (stampCounter == std::numeric_limits<uint32_t>::max()) {
    std::fill(seenStamp.begin(), seenStamp.end(), 0);
    stampCounter = 0;
    for (int d = 0; d < std::min(depth, depthCap); ++d) stamp[std::size_t(d)] = ++stampCounter;
  }
  return ++stampCounter;
}

int64_t FastSheetSearch::Worker::startWasteOf(uint16_t length) {
  if (pool == nullptr) return owner.startLower(length);
  int64_t& w = startWaste[length];
  if (w < 0 && owner.useStale_ && length < owner.staleWaste_.size() && owner.staleWaste_[length] >= 0)
    return owner.staleWaste_[length];
  if (w < 0) {
    const FastBandEngine::Group* groups = nullptr;
    int count = 0;
    w = band->fill(length, owner.start_, groups, count);
  }
  return w;
}

void FastSheetSearch::Worker::applyBand(const FastBandEngine::Group* groups, int count, int sign) {
  const PieceTypeTable& m = *owner.m_;
  for (int g = 0; g < count; ++g) {
    const int r = m[groups[g].entry].row;
    workHash ^= pieceKey(r, working[r]);
    working[r] -= sign * int32_t{groups[g].taken};
    workHash ^= pieceKey(r, working[r]);
  }
}

void FastSheetSearch::Worker::clearKnown() {
  if (knownHash.empty()) {
    knownHash.assign(kKnownSlots, 0);
    knownAt.assign(kKnownSlots, 0);
    knownBits.assign(kKnownBits / 64, 0);
  } else if (knownStored != 0) {
    std::fill(knownHash.begin(), knownHash.end(), 0);
    std::fill(knownBits.begin(), knownBits.end(), 0);
  }
  knownUsed = 0;
  knownStored = 0;
}

// The slot of the point (key, level, used length, working quantities), or of the empty slot where
// it would go.
std::size_t FastSheetSearch::Worker::findKnown(uint64_t key, int level, int64_t used, bool& found) const {
  const std::size_t mask = knownHash.size() - 1;
  std::size_t slot = static_cast<std::size_t>(key) & mask;
  found = false;
  while (knownHash[slot] != 0) {
    if (knownHash[slot] == key) {
      const uint16_t* p = knownArena.get() + knownAt[slot];
      bool same = p[0] == level && p[1] == used;
      const std::size_t live = owner.liveRows_.size();
      for (std::size_t t = 0; same && t < live; ++t) same = p[4 + t] == working[owner.liveRows_[t]];
      if (same) {
        found = true;
        return slot;
      }
    }
    slot = (slot + 1) & mask;
  }
  return slot;
}

void FastSheetSearch::Worker::rememberKnown(uint64_t key, int level, int64_t used, int64_t bound) {
  bound = std::clamp<int64_t>(bound, 0, 0xFFFFFFFFll);
  bool found = false;
  std::size_t slot = findKnown(key, level, used, found);
  if (found) {
    uint16_t* p = knownArena.get() + knownAt[slot];
    const int64_t old = int64_t{p[2]} | (int64_t{p[3]} << 16);
    if (bound > old) {
      p[2] = static_cast<uint16_t>(bound & 0xFFFF);
      p[3] = static_cast<uint16_t>(bound >> 16);
    }
    return;
  }
  const std::size_t live = owner.liveRows_.size();
  const std::size_t need = 4 + live;
  if (knownUsed + need > knownWords || knownStored + 1 > kKnownSlots / 2) {
    clearKnown();
    slot = findKnown(key, level, used, found);
  }
  if (!knownArena) knownArena.reset(new uint16_t[knownWords]);
  uint16_t* p = knownArena.get() + knownUsed;
  knownHash[slot] = key;
  knownAt[slot] = static_cast<uint32_t>(knownUsed);
  knownUsed += need;
  ++knownStored;
  const std::size_t bit = static_cast<std::size_t>(key >> 20) & (kKnownBits - 1);
  knownBits[bit / 64] |= uint64_t{1} << (bit % 64);
  p[0] = static_cast<uint16_t>(level);
  p[1] = static_cast<uint16_t>(used);
  p[2] = static_cast<uint16_t>(bound & 0xFFFF);
  p[3] = static_cast<uint16_t>(bound >> 16);
  for (std::size_t t = 0; t < live; ++t) p[4 + t] = static_cast<uint16_t>(working[owner.liveRows_[t]]);
}

// The reference sheet search, level by level in the same order, with the same choices and the
// same rule for a new best (less or equal waste, so that of equal layouts the last one stays). It
// leaves out a level or a choice only when a lower bound on the waste of every layout in it is
// above the bound (the best waste): no such layout would become the best, nor meet the target
// yield (a layout that meets it has less waste than the best so far).
void FastSheetSearch::Worker::search(int i, int64_t used, int64_t acc, int64_t workArea) {
  requests();
  ++nodes;
  const FastSheetSearch& o = owner;
  // A level whose row has no piece left can only take no band: the search goes on at the next
  // level with pieces, as it would through those levels (each would only check the waste so far
  // against the bound, which the next level's bound includes). Late in a job most rows are used
  // up and most levels are such.
  if (i <= o.n_ && working[(*o.m_)[i].row] == 0) {
    do {
      i = o.liveFrom_[static_cast<std::size_t>(i) + 1];
    } while (i <= o.n_ && working[(*o.m_)[i].row] == 0);
    if (over() || acc > bound()) return;
  }
  if (i > o.n_) {
    if (used > 0) {
      const int64_t total = acc + (o.length_ - used) * o.width_;
      if (total <= bound()) accept(total);
    }
    return;
  }
  const int64_t free = o.length_ - used;
  const std::size_t stride = static_cast<std::size_t>(o.length_) + 1;
  if (acc + o.restBound(i, free, workArea) > bound()) return;

  // The same point (level, used length, working quantities) searched before, below another path,
  // left a lower bound on what its layouts add to the waste: every layout of the subtree had a
  // total of at least the bound at the end of that search (more, when none was accepted).
  const bool keyed = depth > 0;
  uint64_t key = 0;
  if (keyed) {
    key = mix(workHash ^ (uint64_t(i) << 48), uint64_t(used)) | 1;
    const std::size_t bit = static_cast<std::size_t>(key >> 20) & (kKnownBits - 1);
    if ((knownBits[bit / 64] >> (bit % 64)) & 1) {
      bool found = false;
      const std::size_t slot = findKnown(key, i, used, found);
      if (found) {
        const uint16_t* p = knownArena.get() + knownAt[slot];
        if (acc + (int64_t{p[2]} | (int64_t{p[3]} << 16)) > bound()) return;
      }
    }
  }
  const int64_t nodesBefore = nodes;
  const int64_t acceptedBefore = accepted;

  const PieceType& e = (*o.m_)[i];
  const int row = e.row;
  const int64_t pieceLength = e.length;
  const int64_t ra = o.rowsAcross_[i];
  const int64_t available = working[row];
  int64_t c = 0;
  for (;;) {
    bool done = false;
    if (c <= available) {
      if (c == 0) {
        if (!over() && acc <= bound()) {
          search(i + 1, used, acc, workArea);
        }
      } else {
        const int64_t l = pieceLength * c;
        const uint16_t bl = static_cast<uint16_t>(l);
        // The band's waste when it was filled before from the quantities of this point of the
        // search, or else a lower bound: its waste from the quantities of the nearest point above
        // where it was filled, or from those at the start of the sheet.
        int64_t known = -1;
        int64_t lower = startWasteOf(bl);
        const int top = std::min(depth, depthCap - 1);
        if (top == depth && seenStamp[std::size_t(top) * stride + bl] == stamp[std::size_t(top)]) {
          known = seenWaste[std::size_t(top) * stride + bl];
          lower = known;
        } else {
          for (int d = top - (top == depth ? 1 : 0); d >= 0; --d)
            if (seenStamp[std::size_t(d) * stride + bl] == stamp[std::size_t(d)]) {
              lower = std::max(lower, seenWaste[std::size_t(d) * stride + bl]);
              break;
            }
        }
        const int64_t restNext =
            o.haveRest_ ? o.rest_[std::size_t(i + 1) * stride + static_cast<std::size_t>(free - l)] : 0;
        if (acc + lower + restNext <= bound()) {
          const FastBandEngine::Group* groups = nullptr;
          int groupCount = 0;
          int64_t bandWaste = known;
          bool filled = false;
          if (bandWaste < 0) {
            bandWaste = fillBand(bl, groups, groupCount);
            filled = true;
            if (pool == nullptr) state->countDown();
            if (depth < depthCap) {
              seenStamp[std::size_t(depth) * stride + bl] = stamp[std::size_t(depth)];
              seenWaste[std::size_t(depth) * stride + bl] = bandWaste;
            }
          }
          const int64_t area = workArea - (l * o.width_ - bandWaste);
          if (!over() && acc + bandWaste <= bound() &&
              acc + bandWaste + o.restBound(i + 1, free - l, area) <= bound()) {
            if (!filled) fillBand(bl, groups, groupCount);
            const std::size_t at = groupStack.size();
            groupStack.insert(groupStack.end(), groups, groups + groupCount);
            applyBand(groupStack.data() + at, groupCount, 1);
            path.emplace_back(static_cast<uint16_t>(i), static_cast<uint16_t>(c));
            ++depth;
            if (depth < depthCap) stamp[std::size_t(depth)] = newStamp();
            search(i + 1, used + l, acc + bandWaste, area);
            --depth;
            path.pop_back();
            applyBand(groupStack.data() + at, groupCount, -1);
            groupStack.resize(at);
          }
        }
      }
    }
    if (available - c * ra < 0) done = true;
    if (pieceLength * (c + 1) > free) done = true;
    if (!done) c += 1;
    if (over() || done) break;
  }
  if (keyed && nodes - nodesBefore >= kKnownMinNodes && !over())
    rememberKnown(key, i, used, bound() - acc + (accepted == acceptedBefore ? 1 : 0));
}

}  // namespace qv
