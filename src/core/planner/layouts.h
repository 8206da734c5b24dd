#pragma once

// The sheet layouts of the fewest-sheets planner and the search for the most valuable one.
//
// A layout is two-stage: the first cuts divide the sheet into bands, the second cuts divide each
// band into rows, and a row holds pieces of one piece type side by side. Two families of layouts:
// bands across the sheet length, each as wide as the sheet (the per-sheet search's layouts), or
// bands across the sheet width, each as long as the sheet. Within its family a layout is written
// in the family's own axes: a band's length runs along the family's primary axis (the sheet length
// for bands across the length, the sheet width for the other family), its rows stack along the
// secondary axis.
//
// A piece of a type takes the type's table extents (cut width included) in the same orientation
// as the per-sheet search: k pieces side by side fit a run of k x extent, without slack at the
// sheet's edge.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/records.h"
#include "core/model/session.h"
#include "core/planner/workers.h"

namespace qv::planner {

enum class Family : uint8_t {
  BandsAlongLength,  // first cuts across the sheet length: bands of the sheet's full width
  BandsAlongWidth,   // first cuts across the sheet width: bands of the sheet's full length
};

// One row group of a band: `pieces` pieces of table entry `entry`, at most `perRow` side by side
// along the band, in consecutive rows.
struct RowGroup {
  int entry = 0;
  int pieces = 0;
  int perRow = 0;
  friend bool operator==(const RowGroup&, const RowGroup&) = default;
};

struct Band {
  int length = 0;  // along the family's primary axis
  std::vector<RowGroup> groups;
  friend bool operator==(const Band&, const Band&) = default;
};

struct PlannedLayout {
  Family family = Family::BandsAlongLength;
  std::vector<Band> bands;
  friend bool operator==(const PlannedLayout&, const PlannedLayout&) = default;
};

// What the planner plans: the sheet, the piece-type table and the pieces of each piece-list row
// still to place. Items are the rows with pieces that fit the sheet, numbered 0..n-1.
struct PlanProblem {
  int sheetLength = 0;
  int sheetWidth = 0;
  PieceTypeTable pieceTypes{};
  std::vector<int> itemRows;   // the piece-list row of each item
  std::vector<int> demand;     // pieces to place of each item
  std::vector<int> itemOfRow;  // per piece-list row 0..150: its item, -1 when none
  std::vector<int> entries;    // the table entries that fit the sheet and belong to an item
};

// The problem for `remaining` pieces on a sheet of length x width: items for the rows with pieces
// of which at least one table entry fits the sheet.
PlanProblem makeProblem(int sheetLength, int sheetWidth, const PieceTypeTable& table,
                        const RemainingQuantities& remaining);

// Pieces of each item in a layout.
std::vector<int> itemCounts(const PlanProblem& problem, const PlannedLayout& layout);

// The layout with pieces taken away (from its last row groups first) so that it holds at most
// `limit` pieces of each item; empty row groups and bands are dropped.
PlannedLayout clipLayout(const PlanProblem& problem, const PlannedLayout& layout, const std::vector<int>& limit);

// Surface of the pieces of a layout (cut width included), mm².
int64_t usedSurface(const PlanProblem& problem, const PlannedLayout& layout);

// The placement records of a layout (repeat 1, sheetsUpToHere 0, remainder -1).
std::vector<Placement> layoutRecords(const PlanProblem& problem, const PlannedLayout& layout, uint16_t layoutNumber);

// Why the records of one sheet are not a layout the planner may store: a record the layout file
// refuses, a piece whose extents are not its table entry's, a piece outside the sheet, or two
// pieces that overlap. Nothing when they are sound.
std::optional<std::string> layoutGeometryFault(const std::vector<Placement>& records, const PieceTypeTable& table,
                                               int sheetLength, int sheetWidth);

// The most valuable layout of one family under values per item (the master problem's duals).
struct Priced {
  PlannedLayout layout;  // demand-respecting (clipped) layout found
  double value = 0.0;    // its value: sum of item values x pieces
};

class LayoutPricer {
 public:
  LayoutPricer(const PlanProblem& problem, Family family);

  // A most valuable layout for `values` with at most `limit` pieces of each item, as far as the
  // search finds one. exact: every band length is tried; otherwise only bands as long as a piece.
  Priced price(const std::vector<double>& values, const std::vector<int>& limit, bool exact);
  // No layout of the family with at most `limit` pieces of each item is worth more under `values`
  // (infinity when the search was ended by the tick). The bands filled each on its own bound it,
  // with multipliers on the items' limits improved by subgradient steps; when that bound is above
  // `enough`, search() looks for a layout worth more for at most `seconds` (and `partNodes` nodes
  // for each length of a first band when not 0), and its bound is used.
  // `found` (when given) receives the layout worth more than `enough` it found, or nothing.
  double upperBound(const std::vector<double>& values, const std::vector<int>& limit,
                    double enough = std::numeric_limits<double>::infinity(), double seconds = 1.0,
                    Priced* found = nullptr, long long partNodes = 0);

  // The most valuable layout with at most `limit` pieces of each item, when one is worth more than
  // `threshold`: a branch and bound over the bands of the layout, each band filled row group by
  // row group, bounded by the band values under values - multipliers (as in upperBound). It ends
  // after `seconds` or when the tick says so; the search of each length of the first band ends
  // after `partNodes` nodes when not 0 (a budget that does not depend on the machine's speed).
  struct Searched {
    Priced best;  // the most valuable layout found worth more than the threshold (no bands: none)
    double bound = std::numeric_limits<double>::infinity();  // no layout is worth more
    bool complete = false;  // the search ran to its end: bound = max(threshold, best.value)
    long long nodes = 0;
  };
  Searched search(const std::vector<double>& values, const std::vector<int>& limit,
                  const std::vector<double>& multipliers, double threshold, double seconds, long long partNodes = 0);

  // Asked before every band is filled, so that a long search can report and take requests; when it
  // answers false the search ends at once, its layout of no value and its bound infinite.
  void setTick(std::function<bool()> tick) { tick_ = std::move(tick); }
  // The threads that fill bands of different lengths side by side (none: this thread alone).
  void setWorkers(Workers* workers);

 private:
  struct EntryDims {
    int entry;
    int item;
    int along;   // extent along the primary axis
    int across;  // extent along the secondary axis
    int64_t area;
  };
  // The best band of each length, each filled on its own: `fillings` (when given) receives them
  // per length; a band of `before` (filled for the same values and lengths) is kept when `limit`
  // still allows its pieces. Returns the values of the bands worth filling, in `bands`.
  struct Fillings {
    std::vector<Band> bands;
    std::vector<double> values;
  };
  std::vector<double> bandValues(const std::vector<int>& lengths, const std::vector<double>& values,
                                 const std::vector<int>& limit, std::vector<Band>& bands,
                                 Fillings* fillings = nullptr, const Fillings* before = nullptr);
  double chooseBands(const std::vector<Band>& bands, const std::vector<double>& bandValue,
                     const std::vector<int>& copies, int length, std::vector<Band>& chosen) const;
  std::vector<int> copiesAllowed(const std::vector<Band>& bands, const std::vector<int>& limit) const;
  double valueOf(const PlannedLayout& layout, const std::vector<double>& values) const;
  // Whether the bands fit along the sheet and each band's rows across it.
  bool fits(const PlannedLayout& layout) const;
  // The work arrays of one thread's band filling.
  struct Part;
  struct Work {
    std::vector<double> best;
    std::vector<uint8_t> choice;
    std::vector<Part> parts;
    std::vector<int> pieces;
  };
  // The best filling of a band of length `bandLength`; returns its value. checkpoint >= 0: it
  // starts from that checkpoint of the shared parts (shareParts() for the same values and limit).
  double fillBand(int bandLength, const std::vector<double>& values, const std::vector<int>& limit, Band& band,
                  Work& work, int checkpoint = -1) const;
  // A piece of the entry's worth in a band (with the surface bonus); 0 when none may go in.
  double entryValue(const EntryDims& d, const std::vector<double>& values, const std::vector<int>& limit) const;
  // The parts of entry `t` with at most `lim` pieces in a band of `bandLength`, each worth v a piece.
  void addParts(std::size_t t, int bandLength, int lim, double v, std::vector<Part>& parts) const;
  // Fills the parts that several of `lengths` (ascending) share; returns the checkpoint of each
  // length (-1: none shared).
  std::vector<int> shareParts(const std::vector<int>& lengths, const std::vector<double>& values,
                              const std::vector<int>& limit);
  double fillBand(int bandLength, const std::vector<double>& values, const std::vector<int>& limit, Band& band) {
    return fillBand(bandLength, values, limit, band, work_.front());
  }

  const PlanProblem& problem_;
  Family family_;
  int primary_ = 0;
  int secondary_ = 0;
  std::vector<EntryDims> dims_;
  std::vector<int> pieceBandLengths_;  // the distinct primary extents
  std::vector<int> allBandLengths_;    // every multiple of them up to the primary extent
  // A part of the band filling's knapsack: some rows of one entry, taken or not.
  struct Part {
    int dims;    // index into dims_
    int across;  // extent taken along the secondary axis
    int pieces;
    double value;
    int top;  // the most space the parts up to this one fill
  };
  // The parts of entries whose whole limit fits one row of a band, filled once for every band
  // length from the shortest that holds that row: per checkpoint, the parts filled and their values.
  struct Shared {
    std::vector<Part> parts;  // in the order filled
    std::vector<int> from;    // per part: the shortest band length that holds it
    std::vector<std::size_t> position;  // per entry of dims_: its shared part (max: none)
    std::vector<uint8_t> choice;        // per part, per space across
    std::vector<int> checkpointParts;   // parts filled at each checkpoint
    std::vector<int> checkpointReach;   // the most space they fill
    std::vector<double> best;           // per checkpoint, the best value of each space across
  };
  Shared shared_;
  std::vector<Work> work_{1};
  Workers* workers_ = nullptr;
  std::function<bool()> tick_;
  bool aborted_ = false;
};

}  // namespace qv::planner
