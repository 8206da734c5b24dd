#pragma once

// The benchmark jobs: one job a line,
//   "name;piece types;sheet length;sheet width;length,width[,quantity[,n]];..."
// in millimetres (quantity 1 when absent; "n" after the quantity: the piece may not turn, it keeps
// its length along the sheet's length, as a piece with grain), and the job record they are
// entered as.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/session.h"

namespace qv::bench {

// splitmix64: the same numbers with every standard library.
struct Numbers {
  uint64_t x;
  uint64_t next() {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int between(int low, int high) { return low + static_cast<int>(next() % uint64_t(high - low + 1)); }
};

struct Piece {
  int length = 0;
  int width = 0;
  int quantity = 1;
  bool mayTurn = true;
};

struct PanelJob {
  std::string name;
  int length = 0;
  int width = 0;
  std::vector<Piece> pieces;
};

// The fields of a text separated by `sep`.
std::vector<std::string> split(const std::string& s, char sep);

// Reads every job of a benchmark file (lines starting with '#' are comments); IoError when the
// file cannot be read or a line is malformed (a number that cannot be read, a fourth piece field
// other than "n", more than four).
std::vector<PanelJob> readJobs(const std::string& file);

// The line of a benchmark file that holds the job (without the line's end): the quantity always
// written, "n" after it for a piece that may not turn. readJobs reads it back as the same job.
std::string jobLine(const PanelJob& job);

// The area lower bound on the sheets of a job: the pieces' area with the cut width added to both
// sides, divided by the sheet's area, rounded up.
int64_t areaLowerBound(const PanelJob& job, int cutWidth);
// Pieces of a job.
int64_t pieceCount(const PanelJob& job);

// The large jobs: random cabinet jobs of 100 and 150 rows made from fixed seeds (sheet 2800 x
// 2070, pieces 150..1300 x 100..900 mm, quantities 1..12), the same on every machine. Named
// l100-1 .. l100-4 and l150-1 .. l150-8.
std::vector<PanelJob> largeJobs();

// The cabinet jobs with grain: 150 rows, sheet 2800 x 2070, quantities 1..12, a family's share of
// the rows (chosen at random, exactly that many) that may not turn, and a family's piece shapes:
//   squarish    ("sq"): 150..1400 x 100..1035 mm, as the carcass parts of a shop's cabinet job;
//   long-narrow ("ln"): 600..2700 x 60..400 mm, as rails, edges and plinths.
// A job is named from its family and seed, "g40sq-17": 40 % of the rows keep their direction,
// squarish pieces, seed 17. Every piece fits the sheet unturned. The same jobs on every machine.
struct GrainFamily {
  int fixedPercent = 0;  // share of the rows that may not turn
  bool longNarrow = false;
  std::string name() const;  // "g40sq"
};
// The families 0, 40 and 100 % times squarish and long-narrow, squarish first.
std::vector<GrainFamily> grainFamilies();
inline constexpr int kGrainRows = 150;
// The job of a family and seed (any seed >= 1).
PanelJob grainJob(const GrainFamily& family, int seed);
// The job a name such as "g40sq-17" stands for, or none when the name is not of that form (a
// family of grainFamilies, a seed >= 1).
std::optional<PanelJob> grainJobNamed(const std::string& name);

// Enters the job into the session as the main window would (each piece may turn or not as the
// job says, the job's own sheet, signed), named NAME.kpz in session.WorkDir. Returns the area
// lower bound on its sheets.
int64_t enterJob(Session& session, const PanelJob& job, int cutWidth);

}  // namespace qv::bench
