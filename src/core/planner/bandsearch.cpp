// The exact search for the most valuable layout: a depth-first branch and bound over the bands of
// a layout and the row groups of each band.
//
// A layout is searched as its bands in a canonical order: longest first, and bands of one length in
// decreasing order of their contents (the pieces of each candidate entry, compared in turn), so
// that each set of bands is met once. A band whose pieces fit a band of the next shorter length is
// left to that length. Within a band the candidate entries are taken in decreasing order of value
// per unit across the band, each with every number of pieces its limit and the space allow.
//
// The bound of a node holds for every layout below it. For multipliers m >= 0 (one per item) and
// the values w = values - m, the pieces still to come are worth at most their value under w plus
// m x (the pieces of each item still allowed): the rest of the current band is bounded by its
// linear relaxation under w and by the best band of its length in the space left, and the bands
// after it by the best bands under w along the length left, each band filled without regard to
// the others (the band values of upperBound()).
//
// Each length of the first band is searched on its own, side by side on the workers; the layout
// kept is that of the first length (in a fixed order) that found one, so that it does not depend on
// the threads.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/planner/layouts.h"

namespace qv::planner {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTiny = 1e-9;
constexpr long long kNodesBetweenChecks = 1024;
// Once a layout worth more than the threshold is found, the search goes on for so many nodes for a
// better one.
constexpr long long kNodesAfterFound = 100000;

}  // namespace

LayoutPricer::Searched LayoutPricer::search(const std::vector<double>& values, const std::vector<int>& limit,
                                            const std::vector<double>& multipliers, double threshold, double seconds,
                                            long long partNodes) {
  aborted_ = false;
  Searched out;
  out.best.layout.family = family_;
  const std::size_t items = problem_.itemRows.size();
  std::vector<double> m(items, 0.0);
  std::vector<double> w(items, 0.0);
  for (std::size_t i = 0; i < items; ++i) {
    if (values[i] <= 0 || limit[i] <= 0) continue;
    m[i] = i < multipliers.size() ? std::max(0.0, multipliers[i]) : 0.0;
    w[i] = values[i] - m[i];
  }
  const std::vector<int>& lengths = allBandLengths_;  // ascending
  const std::size_t count = lengths.size();
  if (count == 0) {
    out.bound = 0.0;
    out.complete = true;
    return out;
  }

  // The best band of each length under w (each band on its own), and the best bands in any number
  // along every length.
  std::vector<double> bandBound(count, 0.0);
  // Per band length, the best band under w in each space across (float, rounded up).
  std::vector<std::vector<float>> inSpace(count);
  {
    std::vector<Band> filled(count);
    const std::vector<int> checkpoint = shareParts(lengths, w, limit);
    auto fill = [&](std::size_t k, int worker) {
      Work& work = work_[static_cast<std::size_t>(worker)];
      bandBound[k] = std::max(0.0, fillBand(lengths[k], w, limit, filled[k], work, checkpoint[k]));
      inSpace[k].resize(work.best.size());
      for (std::size_t c = 0; c < work.best.size(); ++c)
        inSpace[k][c] = std::nextafter(static_cast<float>(work.best[c]), std::numeric_limits<float>::infinity());
    };
    if (workers_ != nullptr)
      workers_->run(count, fill);
    else
      for (std::size_t k = 0; k < count; ++k) fill(k, 0);
  }
  std::vector<double> along(static_cast<std::size_t>(primary_) + 1, 0.0);
  for (int c = 1; c <= primary_; ++c) {
    double best = along[static_cast<std::size_t>(c) - 1];
    for (std::size_t k = 0; k < count && lengths[k] <= c; ++k)
      best = std::max(best, along[static_cast<std::size_t>(c - lengths[k])] + bandBound[k]);
    along[static_cast<std::size_t>(c)] = best;
  }

  // The candidate entries of each band length, best value per unit across first.
  struct Candidate {
    int dims;
    int item;
    int perRow;
    int across;
    double density;  // under w, per unit across
  };
  std::vector<std::vector<Candidate>> candidates(count);
  for (std::size_t k = 0; k < count; ++k) {
    for (std::size_t t = 0; t < dims_.size(); ++t) {
      const EntryDims& d = dims_[t];
      const std::size_t i = static_cast<std::size_t>(d.item);
      if (d.along > lengths[k] || d.across > secondary_ || values[i] <= 0 || limit[i] <= 0) continue;
      const int perRow = lengths[k] / d.along;
      candidates[k].push_back({static_cast<int>(t), d.item, perRow, d.across, w[i] * perRow / d.across});
    }
    std::stable_sort(candidates[k].begin(), candidates[k].end(),
                     [](const Candidate& a, const Candidate& b) { return a.density > b.density; });
  }

  struct Chosen {
    std::size_t k = 0;
    std::vector<int> pieces;  // per candidate of the band's length
  };
  struct State {
    const LayoutPricer& pricer;
    const std::vector<int>& lengths;
    const std::vector<std::vector<Candidate>>& candidates;
    const std::vector<double>& bandBound;
    const std::vector<std::vector<float>>& inSpace;
    const std::vector<double>& along;
    const std::vector<double>& values;
    const std::vector<double>& m;
    const std::vector<double>& w;
    const std::vector<int>& limit;
    double threshold;
    Clock::time_point deadline;
    std::atomic<bool>& abandon;            // set when the search is to end on every thread
    std::atomic<std::size_t>& firstFound;  // the first part that found a layout
    std::size_t part;                      // this state's part
    bool onCaller;                         // runs on the calling thread, which may ask the tick
    long long partNodes;                   // nodes this part may take (0: any number)
    std::vector<int> used;
    double value = 0.0;  // of the pieces placed, under values
    double spare = 0.0;  // m x the pieces still allowed
    std::vector<Chosen> bands;
    std::size_t depth = 0;
    double bestValue = 0.0;
    std::vector<Chosen> best;
    long long nodes = 0;
    bool aborted = false;
    bool found = false;
    long long foundNodes = 0;  // the search ends after so many nodes once it found a layout

    double floor() const { return std::max(bestValue, threshold); }

    bool timeUp() {
      if (found && nodes >= foundNodes) return true;
      if (partNodes > 0 && nodes >= partNodes) aborted = true;
      if (++nodes % kNodesBetweenChecks != 0 || aborted) return aborted;
      if (firstFound.load(std::memory_order_relaxed) < part) return aborted = true;  // an earlier part's is kept
      if (abandon.load(std::memory_order_relaxed) || Clock::now() >= deadline ||
          (onCaller && pricer.tick_ && !pricer.tick_()))
        aborted = true;
      if (aborted) abandon = true;
      return aborted;
    }

    // The rest of band `k` from candidate `t` on, `space` across left: its linear relaxation under w.
    double restOfBand(std::size_t k, std::size_t t, int space) const {
      double bound = 0.0;
      double left = space;
      for (const std::vector<Candidate>& cs = candidates[k]; t < cs.size() && left > 0; ++t) {
        const Candidate& c = cs[t];
        if (c.density <= 0) break;
        const int allowed = limit[static_cast<std::size_t>(c.item)] - used[static_cast<std::size_t>(c.item)];
        if (allowed <= 0) continue;
        const double need = static_cast<double>(allowed) * c.across / c.perRow;
        const double take = std::min(left, need);
        bound += take * c.density;
        left -= take;
      }
      return std::min(bound, static_cast<double>(inSpace[k][static_cast<std::size_t>(space)]));
    }

    // Whether the band's pieces fit a band of the next shorter length.
    bool fitsShorter(const Chosen& band) const {
      if (band.k == 0) return false;
      const int shorter = lengths[band.k - 1];
      const std::vector<Candidate>& cs = candidates[band.k];
      int64_t across = 0;
      for (std::size_t t = 0; t < cs.size(); ++t) {
        if (band.pieces[t] == 0) continue;
        const int alongExtent = pricer.dims_[static_cast<std::size_t>(cs[t].dims)].along;
        if (alongExtent > shorter) return false;
        const int perRow = shorter / alongExtent;
        across += int64_t{(band.pieces[t] + perRow - 1) / perRow} * cs[t].across;
      }
      return across <= pricer.secondary_;
    }

    // A layout worth more than the threshold ends the search: it is the one the search looks for.
    void record() {
      if (value > bestValue + kTiny && value > threshold) {
        bestValue = value;
        best.assign(bands.begin(), bands.begin() + static_cast<std::ptrdiff_t>(depth));
        // The search goes on a little for a better one.
        if (!found) foundNodes = nodes + kNodesAfterFound;
        found = true;
        std::size_t earliest = firstFound.load();
        while (part < earliest && !firstFound.compare_exchange_weak(earliest, part)) {
        }
      }
    }

    // The bands after the first `depth`, along `remaining`, none longer than band length `top`.
    void layout(int remaining, std::size_t top) {
      record();
      for (std::size_t k = top + 1; k-- > 0;) {
        if (lengths[k] > remaining) continue;
        if (value + spare + bandBound[k] + along[static_cast<std::size_t>(remaining - lengths[k])] <= floor() + kTiny)
          continue;
        startBand(remaining, k);
        if (aborted || (found && nodes >= foundNodes)) return;
      }
    }

    void startBand(int remaining, std::size_t k) {
      Chosen& band = bands[depth];
      band.k = k;
      band.pieces.assign(candidates[k].size(), 0);
      const bool tied = depth > 0 && bands[depth - 1].k == k;
      depth += 1;
      fill(remaining, k, 0, pricer.secondary_, tied);
      depth -= 1;
    }

    // Candidate `t` on of the band being filled, `space` across left; while `tied`, the band so far
    // equals the band before it, which it may not exceed.
    void fill(int remaining, std::size_t k, std::size_t t, int space, bool tied) {
      if (timeUp()) return;
      const int rest = remaining - lengths[k];
      if (value + spare + restOfBand(k, t, space) + along[static_cast<std::size_t>(rest)] <= floor() + kTiny) return;
      const std::vector<Candidate>& cs = candidates[k];
      Chosen& band = bands[depth - 1];
      // Candidates that cannot take a piece here take none.
      while (t < cs.size() && (cs[t].across > space || limit[static_cast<std::size_t>(cs[t].item)] <=
                                                           used[static_cast<std::size_t>(cs[t].item)])) {
        if (tied && bands[depth - 2].pieces[t] != 0) tied = false;
        ++t;
      }
      if (t == cs.size()) {
        if (std::all_of(band.pieces.begin(), band.pieces.end(), [](int n) { return n == 0; })) return;
        if (fitsShorter(band)) return;
        layout(rest, k);
        return;
      }
      const Candidate& c = cs[t];
      const std::size_t i = static_cast<std::size_t>(c.item);
      int most = std::min(limit[i] - used[i], (space / c.across) * c.perRow);
      if (tied) most = std::min(most, bands[depth - 2].pieces[t]);
      for (int n = std::max(most, 0); n >= 0; --n) {
        const int rows = (n + c.perRow - 1) / c.perRow;
        used[i] += n;
        value += values[i] * n;
        spare -= m[i] * n;
        band.pieces[t] = n;
        fill(remaining, k, t + 1, space - rows * c.across, tied && n == bands[depth - 2].pieces[t]);
        band.pieces[t] = 0;
        used[i] -= n;
        value -= values[i] * n;
        spare += m[i] * n;
        if (aborted || (found && nodes >= foundNodes)) return;
      }
    }
  };

  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::atomic<bool> abandon{false};
  double spare = 0.0;
  for (std::size_t i = 0; i < items; ++i) spare += m[i] * std::max(0, limit[i]);
  std::atomic<std::size_t> firstFound{std::numeric_limits<std::size_t>::max()};
  auto makeState = [&](std::size_t part, bool onCaller) {
    State state{
        *this, lengths,   candidates, bandBound, inSpace,    along, values,   m,         w,
        limit, threshold, deadline,   abandon,   firstFound, part,  onCaller, partNodes, std::vector<int>(items, 0),
        0.0,   spare,     {},         0,         0.0,        {},    0,        false};
    state.bands.resize(static_cast<std::size_t>(primary_ / std::max(1, lengths.front())) + 1);
    return state;
  };

  // Each first band's length is searched on its own (on the threads side by side), the most
  // promising first; a length whose search was ended early is bounded by its first bound.
  std::vector<std::size_t> first;
  std::vector<double> firstBound(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (lengths[k] > primary_) continue;
    firstBound[k] = spare + bandBound[k] + along[static_cast<std::size_t>(primary_ - lengths[k])];
    if (firstBound[k] > threshold + kTiny) first.push_back(k);
  }
  std::stable_sort(first.begin(), first.end(),
                   [&](std::size_t a, std::size_t b) { return firstBound[a] > firstBound[b]; });
  struct Part {
    double value = 0.0;
    std::vector<Chosen> best;
    bool complete = false;
    long long nodes = 0;
  };
  std::vector<Part> parts(first.size());
  auto searchPart = [&](std::size_t j, int worker) {
    State state = makeState(j, worker == 0);
    if (!abandon.load()) state.startBand(primary_, first[j]);
    parts[j] = {state.bestValue, std::move(state.best), !state.aborted && !state.found && !abandon.load(), state.nodes};
  };
  if (workers_ != nullptr)
    workers_->runWatched(first.size(), searchPart, [&] {
      if (Clock::now() >= deadline || (tick_ && !tick_())) abandon = true;
    });
  else
    for (std::size_t j = 0; j < first.size(); ++j) searchPart(j, 0);
  State state = makeState(0, true);
  double unsearched = -std::numeric_limits<double>::infinity();
  // The layout of the first part that found one (those before it searched to their end), or
  // none.
  for (std::size_t j = 0; j < parts.size(); ++j) {
    state.nodes += parts[j].nodes;
    if (!parts[j].complete) unsearched = std::max(unsearched, firstBound[first[j]]);
    if (state.best.empty() && !parts[j].best.empty()) {
      state.bestValue = parts[j].value;
      state.best = std::move(parts[j].best);
    }
  }
  state.aborted = std::isfinite(unsearched);
  out.nodes = state.nodes;
  out.complete = !state.aborted && !aborted_;
  out.bound = std::max(state.floor(), unsearched);
  if (!state.best.empty()) {
    PlannedLayout layout;
    layout.family = family_;
    for (const Chosen& chosen : state.best) {
      Band band;
      band.length = lengths[chosen.k];
      for (std::size_t t = 0; t < chosen.pieces.size(); ++t) {
        if (chosen.pieces[t] == 0) continue;
        const Candidate& c = candidates[chosen.k][t];
        band.groups.push_back({dims_[static_cast<std::size_t>(c.dims)].entry, chosen.pieces[t], c.perRow});
      }
      layout.bands.push_back(std::move(band));
    }
    if (fits(layout)) {
      out.best.layout = clipLayout(problem_, layout, limit);
      out.best.value = valueOf(out.best.layout, values);
    }
  }
  return out;
}

}  // namespace qv::planner
