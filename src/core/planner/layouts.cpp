#include "core/planner/layouts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/format.h"
#include "core/model/jobfiles.h"

namespace qv::planner {

namespace {

// A tiny value per mm² of piece surface, so that of two layouts of equal value the fuller one is
// chosen; it keeps every bound an upper bound, as it only adds to the values.
constexpr double kSurfaceBonus = 1e-6;
// Steps of the multipliers of the layout bound: when a bound is enough to end the search, and
// otherwise.
constexpr int kBoundSteps = 12;
constexpr int kQuickBoundSteps = 8;
// Bands filled by each thread between two looks at the tick.
constexpr std::size_t kRoundPerThread = 16;

int primaryExtent(Family f, int length, int width) { return f == Family::BandsAlongLength ? length : width; }
int secondaryExtent(Family f, int length, int width) { return f == Family::BandsAlongLength ? width : length; }

}  // namespace

PlanProblem makeProblem(int sheetLength, int sheetWidth, const PieceTypeTable& table,
                        const RemainingQuantities& remaining) {
  PlanProblem p;
  p.sheetLength = sheetLength;
  p.sheetWidth = sheetWidth;
  p.pieceTypes = table;
  p.itemOfRow.assign(kMaxRows + 1, -1);
  for (int k = 1; k <= kTableSize && table[k].length != 0; ++k) {
    const PieceType& t = table[k];
    if (t.row < 1 || t.row > kMaxRows || remaining[t.row] <= 0) continue;
    if (t.length <= 0 || t.width <= 0 || t.length > sheetLength || t.width > sheetWidth) continue;
    if (p.itemOfRow[t.row] < 0) {
      p.itemOfRow[t.row] = static_cast<int>(p.itemRows.size());
      p.itemRows.push_back(t.row);
      p.demand.push_back(remaining[t.row]);
    }
    p.entries.push_back(k);
  }
  return p;
}

std::vector<int> itemCounts(const PlanProblem& problem, const PlannedLayout& layout) {
  std::vector<int> counts(problem.itemRows.size(), 0);
  for (const Band& b : layout.bands)
    for (const RowGroup& g : b.groups) counts[problem.itemOfRow[problem.pieceTypes[g.entry].row]] += g.pieces;
  return counts;
}

PlannedLayout clipLayout(const PlanProblem& problem, const PlannedLayout& layout, const std::vector<int>& limit) {
  std::vector<int> left = limit;
  PlannedLayout out;
  out.family = layout.family;
  for (const Band& b : layout.bands) {
    Band kept;
    kept.length = b.length;
    for (const RowGroup& g : b.groups) {
      int& l = left[problem.itemOfRow[problem.pieceTypes[g.entry].row]];
      const int take = std::min(g.pieces, std::max(l, 0));
      if (take <= 0) continue;
      l -= take;
      kept.groups.push_back({g.entry, take, g.perRow});
    }
    if (!kept.groups.empty()) out.bands.push_back(std::move(kept));
  }
  return out;
}

int64_t usedSurface(const PlanProblem& problem, const PlannedLayout& layout) {
  int64_t s = 0;
  for (const Band& b : layout.bands)
    for (const RowGroup& g : b.groups) {
      const PieceType& t = problem.pieceTypes[g.entry];
      s += int64_t{t.length} * t.width * g.pieces;
    }
  return s;
}

std::vector<Placement> layoutRecords(const PlanProblem& problem, const PlannedLayout& layout, uint16_t layoutNumber) {
  std::vector<Placement> out;
  Placement base;
  base.layout = layoutNumber;
  base.repeat = 1;
  base.sheetLength = static_cast<uint16_t>(problem.sheetLength);
  base.sheetWidth = static_cast<uint16_t>(problem.sheetWidth);
  base.remainder = -1;
  int bandStart = 0;
  for (const Band& b : layout.bands) {
    int offset = 0;
    for (const RowGroup& g : b.groups) {
      const PieceType& t = problem.pieceTypes[g.entry];
      Placement r = base;
      r.pieceType = static_cast<uint16_t>(g.entry);
      r.pieceLength = static_cast<uint16_t>(t.length);
      r.pieceWidth = static_cast<uint16_t>(t.width);
      const int full = g.pieces / g.perRow;
      const int rest = g.pieces % g.perRow;
      if (layout.family == Family::BandsAlongLength) {
        r.bandStart = static_cast<uint16_t>(bandStart);
        r.rowStart = static_cast<uint16_t>(offset);
        r.piecesPerRow = static_cast<uint16_t>(g.perRow);
        r.fullRows = static_cast<uint16_t>(full);
        r.piecesInPartialRow = static_cast<uint16_t>(rest);
        out.push_back(r);
        offset += (full + (rest > 0 ? 1 : 0)) * t.width;
      } else {
        // The band runs across the width from bandStart; its rows of pieces stand side by side
        // along the length: a block of full rows, then the partial row as one more column.
        r.rowStart = static_cast<uint16_t>(bandStart);
        r.piecesInPartialRow = 0;
        if (full > 0) {
          r.bandStart = static_cast<uint16_t>(offset);
          r.piecesPerRow = static_cast<uint16_t>(full);
          r.fullRows = static_cast<uint16_t>(g.perRow);
          out.push_back(r);
        }
        if (rest > 0) {
          r.bandStart = static_cast<uint16_t>(offset + full * t.length);
          r.piecesPerRow = 1;
          r.fullRows = static_cast<uint16_t>(rest);
          out.push_back(r);
        }
        offset += (full + (rest > 0 ? 1 : 0)) * t.length;
      }
    }
    bandStart += b.length;
  }
  return out;
}

std::optional<std::string> layoutGeometryFault(const std::vector<Placement>& records, const PieceTypeTable& table,
                                               int sheetLength, int sheetWidth) {
  std::vector<PieceRect> pieces;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Placement& r = records[i];
    const std::string which = "record " + std::to_string(i + 1);
    if (const std::optional<std::string> fault = placementFault(r)) return which + ": " + *fault;
    if (r.sheetLength != sheetLength || r.sheetWidth != sheetWidth) return which + ": another sheet";
    if (r.pieceType < 1 || r.pieceType > kTableSize || table[r.pieceType].length != r.pieceLength ||
        table[r.pieceType].width != r.pieceWidth)
      return which + ": its pieces are not those of its piece type";
    for (const PieceRect& p : recordPieces(r)) {
      if (p.x + p.length > sheetLength || p.y + p.width > sheetWidth) return which + ": a piece leaves the sheet";
      pieces.push_back(p);
    }
  }
  std::sort(pieces.begin(), pieces.end(), [](const PieceRect& a, const PieceRect& b) { return a.x < b.x; });
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size() && pieces[j].x < pieces[i].x + pieces[i].length; ++j) {
      const PieceRect& a = pieces[i];
      const PieceRect& b = pieces[j];
      if (a.y < b.y + b.width && b.y < a.y + a.width)
        return format("pieces at %d,%d and %d,%d overlap", int{a.x}, int{a.y}, int{b.x}, int{b.y});
    }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Pricing

LayoutPricer::LayoutPricer(const PlanProblem& problem, Family family) : problem_(problem), family_(family) {
  primary_ = primaryExtent(family, problem.sheetLength, problem.sheetWidth);
  secondary_ = secondaryExtent(family, problem.sheetLength, problem.sheetWidth);
  for (int k : problem.entries) {
    const PieceType& t = problem.pieceTypes[k];
    EntryDims d{k, problem.itemOfRow[t.row], primaryExtent(family, t.length, t.width),
                secondaryExtent(family, t.length, t.width), int64_t{t.length} * t.width};
    // An entry equal to one already taken (a square piece turned) adds nothing.
    const bool same = std::any_of(dims_.begin(), dims_.end(), [&](const EntryDims& e) {
      return e.item == d.item && e.along == d.along && e.across == d.across;
    });
    if (!same) dims_.push_back(d);
  }
  for (const EntryDims& d : dims_) {
    pieceBandLengths_.push_back(d.along);
    for (int m = d.along; m <= primary_; m += d.along) allBandLengths_.push_back(m);
  }
  for (std::vector<int>* v : {&pieceBandLengths_, &allBandLengths_}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
}

void LayoutPricer::setWorkers(Workers* workers) {
  workers_ = workers;
  // Work arrays for the most threads it has been given, kept when it is given fewer.
  work_.resize(std::max(work_.size(), static_cast<std::size_t>(workers != nullptr ? workers->size() : 1)));
}

namespace {

// The 0-1 knapsack of `parts` across a band, on top of the best values `best` of the parts before
// them, which fill at most `reach`: each part's choices go to its row of `choice`. Returns the new
// reach.
template <typename PartT>
int fillParts(PartT* parts, std::size_t count, double* best, uint8_t* choice, std::size_t stride, int s, int reach) {
  for (std::size_t u = 0; u < count; ++u) {
    PartT& part = parts[u];
    uint8_t* ch = choice + u * stride;
    const int top = std::min(s, reach + part.across);
    const int across = part.across;
    const double value = part.value;
    for (int c = top; c >= across; --c) {
      const double cand = best[c - across] + value;
      const bool better = cand > best[c] + 1e-12;
      best[c] = better ? cand : best[c];
      ch[c] = better ? 1 : 0;
    }
    std::fill(ch, ch + part.across, uint8_t{0});
    std::fill(ch + top + 1, ch + stride, uint8_t{0});
    // Above the reach every cell holds the best so far.
    for (int c = top + 1; c <= s; ++c) best[c] = best[top];
    reach = top;
    part.top = top;
  }
  return reach;
}

// Walks the choices of `parts` back from space `c`, adding the pieces taken to `pieces`; returns
// the space left.
template <typename PartT>
int takeParts(const PartT* parts, std::size_t count, const uint8_t* choice, std::size_t stride, int c,
              std::vector<int>& pieces) {
  for (std::size_t u = count; u-- > 0;) {
    c = std::min(c, parts[u].top);  // above its top a part's choice is the one at its top
    if (choice[u * stride + static_cast<std::size_t>(c)] == 0) continue;
    pieces[static_cast<std::size_t>(parts[u].dims)] += parts[u].pieces;
    c -= parts[u].across;
  }
  return c;
}

}  // namespace

double LayoutPricer::entryValue(const EntryDims& d, const std::vector<double>& values,
                                const std::vector<int>& limit) const {
  if (d.across > secondary_ || limit[d.item] <= 0) return 0.0;
  const double bonus = kSurfaceBonus / (static_cast<double>(problem_.sheetLength) * problem_.sheetWidth);
  return values[d.item] + bonus * static_cast<double>(d.area);
}

void LayoutPricer::addParts(std::size_t t, int bandLength, int lim, double v, std::vector<Part>& parts) const {
  const EntryDims& d = dims_[t];
  const int perRow = bandLength / d.along;
  const int rowsFit = secondary_ / d.across;
  const int rowsNeeded = (lim + perRow - 1) / perRow;
  int fullRows = rowsFit < rowsNeeded ? rowsFit : rowsNeeded - 1;
  const int lastRow = rowsFit < rowsNeeded ? 0 : lim - (rowsNeeded - 1) * perRow;
  for (int m = 1; fullRows > 0; m *= 2) {
    const int take = std::min(m, fullRows);
    parts.push_back({static_cast<int>(t), take * d.across, take * perRow, v * take * perRow, 0});
    fullRows -= take;
  }
  if (lastRow > 0) parts.push_back({static_cast<int>(t), d.across, lastRow, v * lastRow, 0});
}

// An entry whose whole limit fits one row of a band is one part, the same for every longer band:
// such parts are filled once for all the band lengths, each length starting from the values of
// the ones it shares.
std::vector<int> LayoutPricer::shareParts(const std::vector<int>& lengths, const std::vector<double>& values,
                                          const std::vector<int>& limit) {
  Shared& sh = shared_;
  sh.parts.clear();
  sh.from.clear();
  sh.checkpointParts.clear();
  sh.checkpointReach.clear();
  sh.best.clear();
  sh.position.assign(dims_.size(), std::numeric_limits<std::size_t>::max());
  std::vector<int> checkpointOf(lengths.size(), -1);
  if (lengths.empty()) return checkpointOf;
  const int s = secondary_;
  const std::size_t stride = static_cast<std::size_t>(s) + 1;
  std::vector<std::pair<int64_t, std::size_t>> order;
  for (std::size_t t = 0; t < dims_.size(); ++t) {
    const double v = entryValue(dims_[t], values, limit);
    if (v <= 0) continue;
    const int64_t from = int64_t{limit[dims_[t].item]} * dims_[t].along;
    if (from <= lengths.back()) order.emplace_back(from, t);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [from, t] : order) {
    sh.parts.push_back({static_cast<int>(t), dims_[t].across, limit[dims_[t].item],
                        entryValue(dims_[t], values, limit) * limit[dims_[t].item], 0});
    sh.from.push_back(static_cast<int>(from));
    sh.position[t] = sh.parts.size() - 1;
  }
  sh.choice.resize(sh.parts.size() * stride);
  std::vector<double> best(stride, 0.0);
  std::size_t done = 0;
  int reach = 0;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    std::size_t upTo = done;
    while (upTo < sh.parts.size() && sh.from[upTo] <= lengths[k]) ++upTo;
    if (upTo == 0) continue;  // nothing shared yet: the length fills every part itself
    if (upTo > done) {
      reach = fillParts(sh.parts.data() + done, upTo - done, best.data(), sh.choice.data() + done * stride, stride, s,
                        reach);
      done = upTo;
      sh.checkpointParts.push_back(static_cast<int>(done));
      sh.checkpointReach.push_back(reach);
      sh.best.insert(sh.best.end(), best.begin(), best.end());
    }
    checkpointOf[k] = static_cast<int>(sh.checkpointParts.size()) - 1;
  }
  return checkpointOf;
}

double LayoutPricer::fillBand(int bandLength, const std::vector<double>& values, const std::vector<int>& limit,
                              Band& band, Work& work, int checkpoint) const {
  const int s = secondary_;
  const std::size_t stride = static_cast<std::size_t>(s) + 1;
  std::vector<double>& best = work.best;
  std::vector<uint8_t>& choice = work.choice;
  // The parts shared with other band lengths are filled already: the filling goes on from them.
  const Shared* sh = checkpoint >= 0 ? &shared_ : nullptr;
  const std::size_t sharedParts = sh != nullptr ? static_cast<std::size_t>(sh->checkpointParts[checkpoint]) : 0;
  int reach = 0;
  if (sh != nullptr) {
    const auto first = sh->best.begin() + static_cast<std::ptrdiff_t>(checkpoint * stride);
    best.assign(first, first + static_cast<std::ptrdiff_t>(stride));
    reach = sh->checkpointReach[checkpoint];
  } else {
    best.assign(stride, 0.0);
  }
  // A bounded knapsack across the band: an entry's rows are split into groups of 1, 2, 4 ... rows
  // (each taken or not), the last row holding what the limit leaves.
  std::vector<Part>& parts = work.parts;
  parts.clear();
  for (std::size_t t = 0; t < dims_.size(); ++t) {
    const EntryDims& d = dims_[t];
    if (d.along > bandLength) continue;
    const double v = entryValue(d, values, limit);
    if (v <= 0) continue;
    if (sh != nullptr && sh->position[t] < sharedParts) continue;  // filled already
    addParts(t, bandLength, limit[d.item], v, parts);
  }
  choice.resize(parts.size() * stride);
  fillParts(parts.data(), parts.size(), best.data(), choice.data(), stride, s, reach);
  band.length = bandLength;
  band.groups.clear();
  std::vector<int>& pieces = work.pieces;
  pieces.assign(dims_.size(), 0);
  const int c = takeParts(parts.data(), parts.size(), choice.data(), stride, s, pieces);
  if (sh != nullptr) takeParts(sh->parts.data(), sharedParts, sh->choice.data(), stride, c, pieces);
  for (std::size_t t = 0; t < dims_.size(); ++t)
    if (pieces[t] > 0) band.groups.push_back({dims_[t].entry, pieces[t], bandLength / dims_[t].along});
  return best[static_cast<std::size_t>(s)];
}

std::vector<double> LayoutPricer::bandValues(const std::vector<int>& lengths, const std::vector<double>& values,
                                             const std::vector<int>& limit, std::vector<Band>& bands,
                                             Fillings* fillings, const Fillings* before) {
  bands.clear();
  std::vector<double> bandValue;
  Fillings own;
  Fillings& f = fillings != nullptr ? *fillings : own;
  f.bands.assign(lengths.size(), Band{});
  f.values.assign(lengths.size(), 0.0);
  // A band filled before for the same values whose pieces the limit still allows is still the best.
  std::vector<std::size_t> toFill;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    if (before != nullptr && k < before->bands.size() && before->bands[k].length == lengths[k]) {
      const Band& b = before->bands[k];
      const std::vector<int> counts = itemCounts(problem_, PlannedLayout{family_, {b}});
      bool allowed = true;
      for (std::size_t i = 0; i < counts.size(); ++i) allowed = allowed && counts[i] <= limit[i];
      if (allowed) {
        f.bands[k] = b;
        f.values[k] = before->values[k];
        continue;
      }
    }
    toFill.push_back(k);
  }
  // The bands are filled in rounds of a few per thread, the tick asked before each round.
  const std::size_t threads = workers_ != nullptr ? static_cast<std::size_t>(workers_->size()) : 1;
  const std::size_t round = threads > 1 ? kRoundPerThread * threads : 1;
  const std::vector<int> checkpoint = toFill.empty() ? std::vector<int>() : shareParts(lengths, values, limit);
  for (std::size_t first = 0; first < toFill.size(); first += round) {
    if (tick_ && !tick_()) {
      aborted_ = true;
      return bandValue;
    }
    const std::size_t count = std::min(round, toFill.size() - first);
    // The longest bands, the most work, first: the threads end their rounds together.
    auto fill = [&](std::size_t i, int worker) {
      const std::size_t k = toFill[first + count - 1 - i];
      f.values[k] = fillBand(lengths[k], values, limit, f.bands[k], work_[worker], checkpoint[k]);
    };
    if (workers_ != nullptr && count > 1)
      workers_->run(count, fill);
    else
      for (std::size_t i = 0; i < count; ++i) fill(i, 0);
  }
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    const Band& b = f.bands[k];
    const double v = f.values[k];
    if (b.groups.empty() || v <= 0) continue;
    // A longer band with the same filling is worth no more than the shorter one.
    if (!bandValue.empty() && v <= bandValue.back() + 1e-12 && bands.back().groups == b.groups) continue;
    bands.push_back(b);
    bandValue.push_back(v);
  }
  return bandValue;
}

// The best bands along the primary axis, each band repeated at most `copies` times (0: any number);
// appends them to `layout`, returns their value.
double LayoutPricer::chooseBands(const std::vector<Band>& bands, const std::vector<double>& bandValue,
                                 const std::vector<int>& copies, int length, std::vector<Band>& chosen) const {
  const int p = length;
  const std::size_t stride = static_cast<std::size_t>(p) + 1;
  std::vector<double> best(stride, 0.0);
  // A bounded knapsack along the sheet: a band's copies are split into groups of 1, 2, 4 ...
  // copies, each taken or not.
  struct Copies {
    std::size_t band;
    int count;
  };
  std::vector<Copies> groups;
  for (std::size_t b = 0; b < bands.size(); ++b) {
    const int len = bands[b].length;
    if (len > p) continue;
    int most = std::min(p / len, copies[b] > 0 ? copies[b] : p);
    for (int m = 1; most > 0; m *= 2) {
      const int take = std::min(m, most);
      groups.push_back({b, take});
      most -= take;
    }
  }
  std::vector<uint8_t> choice(groups.size() * stride, 0);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const int len = bands[groups[g].band].length * groups[g].count;
    const double value = bandValue[groups[g].band] * groups[g].count;
    uint8_t* ch = &choice[g * stride];
    for (int c = p; c >= len; --c) {
      const double cand = best[static_cast<std::size_t>(c - len)] + value;
      if (cand > best[static_cast<std::size_t>(c)] + 1e-12) {
        best[static_cast<std::size_t>(c)] = cand;
        ch[c] = 1;
      }
    }
  }
  std::vector<int> taken(bands.size(), 0);
  int c = p;
  for (std::size_t g = groups.size(); g-- > 0;) {
    if (choice[g * stride + static_cast<std::size_t>(c)] == 0) continue;
    taken[groups[g].band] += groups[g].count;
    c -= bands[groups[g].band].length * groups[g].count;
  }
  for (std::size_t b = 0; b < bands.size(); ++b)
    for (int n = 0; n < taken[b]; ++n) chosen.push_back(bands[b]);
  return best[static_cast<std::size_t>(p)];
}

std::vector<int> LayoutPricer::copiesAllowed(const std::vector<Band>& bands, const std::vector<int>& limit) const {
  std::vector<int> copies(bands.size(), 0);
  for (std::size_t b = 0; b < bands.size(); ++b) {
    std::vector<int> inBand(problem_.itemRows.size(), 0);
    for (const RowGroup& g : bands[b].groups) inBand[problem_.itemOfRow[problem_.pieceTypes[g.entry].row]] += g.pieces;
    int n = primary_ / bands[b].length;
    for (std::size_t i = 0; i < inBand.size(); ++i)
      if (inBand[i] > 0) n = std::min(n, std::max(1, limit[i] / inBand[i]));
    copies[b] = n;
  }
  return copies;
}

double LayoutPricer::valueOf(const PlannedLayout& layout, const std::vector<double>& values) const {
  const std::vector<int> counts = itemCounts(problem_, layout);
  double v = 0.0;
  for (std::size_t i = 0; i < counts.size(); ++i) v += values[i] * counts[i];
  return v;
}

bool LayoutPricer::fits(const PlannedLayout& layout) const {
  int64_t along = 0;
  for (const Band& b : layout.bands) {
    along += b.length;
    int64_t across = 0;
    for (const RowGroup& g : b.groups) {
      const auto d = std::find_if(dims_.begin(), dims_.end(), [&](const EntryDims& e) { return e.entry == g.entry; });
      if (d == dims_.end() || g.perRow < 1 || g.pieces < 1 || int64_t{g.perRow} * d->along > b.length) return false;
      across += int64_t{(g.pieces + g.perRow - 1) / g.perRow} * d->across;
    }
    if (across > secondary_) return false;
  }
  return along <= primary_;
}

double LayoutPricer::upperBound(const std::vector<double>& values, const std::vector<int>& limit, double enough,
                                double seconds, Priced* found, long long partNodes) {
  aborted_ = false;
  if (found != nullptr) *found = Priced{PlannedLayout{family_, {}}, 0.0};
  // For multipliers m >= 0, a layout holding at most `limit` pieces of each item is worth at most
  // its value under values - m, plus m x limit; the value under values - m is bounded by the best
  // bands in any number. The multipliers are improved by subgradient steps.
  const std::size_t items = problem_.itemRows.size();
  std::vector<double> m(items, 0.0);
  double bestBound = std::numeric_limits<double>::max();
  std::vector<double> bestMultipliers = m;
  // The steps aim at the bound that is enough (or one sheet's worth); the step shrinks when the
  // bound stops improving.
  const double aim = std::isfinite(enough) ? std::max(1.0, enough) : 1.0;
  const int steps = std::isfinite(enough) ? kBoundSteps : kQuickBoundSteps;
  double scale = 1.0;
  int sinceBetter = 0;
  for (int step = 0; step < steps && !aborted_; ++step) {
    std::vector<double> reduced(items);
    double fixed = 0.0;
    for (std::size_t i = 0; i < items; ++i) {
      reduced[i] = values[i] - m[i];
      fixed += m[i] * limit[i];
    }
    std::vector<Band> bands;
    const std::vector<double> bandValue = bandValues(allBandLengths_, reduced, limit, bands);
    if (aborted_) break;
    std::vector<Band> chosen;
    const double inner =
        bands.empty() ? 0.0 : chooseBands(bands, bandValue, std::vector<int>(bands.size(), 0), primary_, chosen);
    const double bound = inner + fixed;
    if (bound < bestBound - 1e-9) {
      bestBound = bound;
      bestMultipliers = m;
      sinceBetter = 0;
    } else if (++sinceBetter >= 2) {
      scale /= 2;
      sinceBetter = 0;
    }
    if (bestBound <= aim) break;
    PlannedLayout l;
    l.bands = chosen;
    const std::vector<int> counts = itemCounts(problem_, l);
    double norm = 0.0;
    for (std::size_t i = 0; i < items; ++i)
      norm += double(counts[i] - limit[i]) * (counts[i] - limit[i]) * (counts[i] > limit[i] || m[i] > 0 ? 1 : 0);
    if (norm <= 0) break;  // the best layout respects the limits: the bound is reached
    const double t = scale * (bound - aim * 0.98) / norm;
    for (std::size_t i = 0; i < items; ++i) m[i] = std::max(0.0, m[i] + t * (counts[i] - limit[i]));
  }
  if (aborted_) return std::numeric_limits<double>::infinity();
  // The exact search, bounded by the best multipliers, for a layout worth more than is enough.
  if (bestBound > enough) {
    const Searched searched = search(values, limit, bestMultipliers, enough, seconds, partNodes);
    bestBound = std::min(bestBound, searched.bound);
    if (found != nullptr && !searched.best.layout.bands.empty()) *found = searched.best;
  }
  return bestBound;
}

Priced LayoutPricer::price(const std::vector<double>& values, const std::vector<int>& limit, bool exact) {
  aborted_ = false;
  std::vector<Band> bands;
  Fillings fillings;
  const std::vector<double> bandValue =
      bandValues(exact ? allBandLengths_ : pieceBandLengths_, values, limit, bands, &fillings);
  Priced out;
  out.layout.family = family_;
  if (bands.empty()) return out;
  // A band repeated more often than its pieces allow is filled again with the pieces each copy may
  // take, so that the repeated bands respect the limits too.
  std::vector<double> values2 = bandValue;
  std::vector<int> copies = copiesAllowed(bands, limit);
  // Each band's further fillings on a thread of its own, appended in the bands' order.
  const std::size_t firstBands = bands.size();
  std::vector<std::vector<std::pair<Band, std::pair<double, int>>>> again(firstBands);
  auto refill = [&](std::size_t b, int worker) {
    const int length = bands[b].length;
    const int most = primary_ / length;
    std::vector<int> share(limit.size());
    for (int k = copies[b] + 1; k <= most;) {
      for (std::size_t i = 0; i < limit.size(); ++i) share[i] = limit[i] / k;
      Band band;
      const double v = fillBand(length, values, share, band, work_[static_cast<std::size_t>(worker)]);
      if (band.groups.empty() || v <= 0) break;
      const int allowed = std::max(k, copiesAllowed({band}, limit)[0]);
      again[b].emplace_back(std::move(band), std::make_pair(v, allowed));
      k = allowed + 1;
    }
  };
  if (!aborted_) {
    if (workers_ != nullptr)
      workers_->run(firstBands, refill);
    else
      for (std::size_t b = 0; b < firstBands; ++b) refill(b, 0);
  }
  for (std::size_t b = 0; b < firstBands; ++b)
    for (auto& [band, valueAndCopies] : again[b]) {
      bands.push_back(std::move(band));
      values2.push_back(valueAndCopies.first);
      copies.push_back(valueAndCopies.second);
    }
  PlannedLayout raw;
  raw.family = family_;
  chooseBands(bands, values2, copies, primary_, raw.bands);
  out.layout = clipLayout(problem_, raw, limit);
  out.value = valueOf(out.layout, values);
  if (out.value <= 1.0 + 1e-6 && out.value + 1e-9 < valueOf(raw, values) && !aborted_) {
    // Bands that share pieces lost some: lay the bands out one after the other instead, each
    // filled with the pieces the bands before it left.
    PlannedLayout seq;
    seq.family = family_;
    std::vector<int> left = limit;
    int length = primary_;
    std::vector<Band> current = bands;
    std::vector<double> currentValue = values2;
    while (length > 0 && !current.empty()) {
      std::vector<Band> chosen;
      chooseBands(current, currentValue, copiesAllowed(current, left), length, chosen);
      if (chosen.empty()) break;
      // The most valuable band of the choice goes first.
      std::size_t pick = 0;
      double pickValue = -1.0;
      for (std::size_t b = 0; b < chosen.size(); ++b) {
        PlannedLayout one;
        one.bands = {chosen[b]};
        const double v = valueOf(clipLayout(problem_, one, left), values);
        if (v > pickValue + 1e-12) {
          pickValue = v;
          pick = b;
        }
      }
      if (pickValue <= 0) break;
      PlannedLayout one;
      one.bands = {chosen[pick]};
      one = clipLayout(problem_, one, left);
      const Band band = one.bands.front();
      const std::vector<int> counts = itemCounts(problem_, one);
      for (std::size_t i = 0; i < left.size(); ++i) left[i] -= counts[i];
      seq.bands.push_back(band);
      length -= chosen[pick].length;
      seq.bands.back().length = chosen[pick].length;
      std::vector<int> lengths;
      for (int len : exact ? allBandLengths_ : pieceBandLengths_)
        if (len <= length) lengths.push_back(len);
      Fillings next;
      currentValue = bandValues(lengths, values, left, current, &next, &fillings);
      fillings = std::move(next);
    }
    const double v = valueOf(seq, values);
    if (v > out.value + 1e-9) {
      out.layout = seq;
      out.value = v;
    }
  }
  return out;
}

}  // namespace qv::planner
