#pragma once

// The benchmark jobs: one job a line, "name;piece types;sheet length;sheet width;length,width[,quantity];..."
// in millimetres (quantity 1 when absent), and the job record they are entered as.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/session.h"

namespace qv::bench {

struct Piece {
  int length = 0;
  int width = 0;
  int quantity = 1;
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
// file cannot be read or a line is malformed.
std::vector<PanelJob> readJobs(const std::string& file);

// The area lower bound on the sheets of a job: the pieces' area with the cut width added to both
// sides, divided by the sheet's area, rounded up.
int64_t areaLowerBound(const PanelJob& job, int cutWidth);
// Pieces of a job.
int64_t pieceCount(const PanelJob& job);

// The large jobs: random cabinet jobs of 100 and 150 rows made from fixed seeds (sheet 2800 x
// 2070, pieces 150..1300 x 100..900 mm, quantities 1..12), the same on every machine. Named
// l100-1 .. l100-4 and l150-1 .. l150-8.
std::vector<PanelJob> largeJobs();

// Enters the job into the session as the main window would (every piece may turn, the job's own
// sheet, signed), named NAME.kpz in session.WorkDir. Returns the area lower bound on its sheets.
int64_t enterJob(Session& session, const PanelJob& job, int cutWidth);

}  // namespace qv::bench
