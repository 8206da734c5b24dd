/*
 * Reads and writes benchmark lines as PanelJob values, generates the two sets of pseudo-random
 * jobs, and loads a job into a session. readJobs cuts a line at semicolons and each piece at
 * commas, and jobLine builds the same form again. Every generated job draws its numbers from one
 * seeded Numbers stream, so the order of the draws is part of the job: adding, dropping or moving
 * a draw changes the values after it.
 */
#include "common/panels.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "core/base/errors.h"
#include "core/model/jobfiles.h"

namespace qv::bench {

// std::getline yields no item after a trailing separator, so "a,b," gives two fields and an empty
// text gives none, while "a,,b" gives three.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, sep)) out.push_back(item);
  return out;
}

std::vector<PanelJob> readJobs(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw IoError(file, "cannot open the benchmark file");
  std::vector<PanelJob> jobs;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // A file with CRLF line ends leaves '\r' here; kept, it would turn a last "n" into "n\r",
    // which is refused below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = split(line, ';');
    // Name, piece types, length, width and at least one piece make five fields. The piece types in
    // f[1] are not read; the pieces are counted from the fields themselves.
    if (f.size() < 5) throw IoError(file, "line " + std::to_string(lineNo) + " has too few fields");
    try {
      PanelJob j;
      j.name = f[0];
      j.length = std::stoi(f[2]);
      j.width = std::stoi(f[3]);
      for (std::size_t i = 4; i < f.size(); ++i) {
        const std::vector<std::string> p = split(f[i], ',');
        if (p.size() < 2) continue;
        Piece piece;
        piece.length = std::stoi(p[0]);
        piece.width = std::stoi(p[1]);
        if (p.size() > 2) piece.quantity = std::stoi(p[2]);
        // split drops the empty field after a last comma, so "300,200,5," looks like three good
        // fields; only the raw text shows the comma.
        if (p.size() > 4 || (p.size() == 4 && p[3] != "n") || f[i].back() == ',')
          throw IoError(file, "line " + std::to_string(lineNo) + " has a piece \"" + f[i] +
                                  "\" whose fields are not length,width[,quantity[,n]]");
        piece.mayTurn = p.size() < 4;
        j.pieces.push_back(piece);
      }
      jobs.push_back(j);
    } catch (const std::logic_error&) {
      // std::stoi throws invalid_argument or out_of_range, both logic_errors, so this one handler
      // serves both.
      throw IoError(file, "line " + std::to_string(lineNo) + " holds a number that cannot be read");
    }
  }
  return jobs;
}

std::string jobLine(const PanelJob& j) {
  std::string line =
      j.name + ";" + std::to_string(j.pieces.size()) + ";" + std::to_string(j.length) + ";" + std::to_string(j.width);
  for (const Piece& p : j.pieces) {
    // The quantity is written even when it is 1: "n" is only understood as the fourth field.
    line += ";" + std::to_string(p.length) + "," + std::to_string(p.width) + "," + std::to_string(p.quantity);
    if (!p.mayTurn) line += ",n";
  }
  return line;
}

int64_t areaLowerBound(const PanelJob& j, int cutWidth) {
  int64_t area = 0;
  // The first factor is 64 bits wide, so the whole product is. Forty pieces of 500 x 300 with cut
  // 4 give 504 * 304 * 40 = 6128640; on a 2800 x 2070 sheet (5796000) that rounds up to 2.
  for (const Piece& p : j.pieces) area += int64_t{p.length + cutWidth} * (p.width + cutWidth) * p.quantity;
  const int64_t sheet = int64_t{j.length} * j.width;
  return sheet > 0 ? (area + sheet - 1) / sheet : 0;
}

int64_t pieceCount(const PanelJob& j) {
  int64_t n = 0;
  for (const Piece& p : j.pieces) n += p.quantity;
  return n;
}

std::vector<PanelJob> largeJobs() {
  std::vector<PanelJob> jobs;
  for (const auto& [rows, count] : {std::pair{100, 4}, std::pair{150, 8}})
    for (int n = 1; n <= count; ++n) {
      // l100-1 gets seed 100001 and l150-8 gets 150008, so no two of these jobs share a stream.
      Numbers numbers{uint64_t(rows) * 1000 + uint64_t(n)};
      PanelJob j;
      j.name = "l" + std::to_string(rows) + "-" + std::to_string(n);
      j.length = 2800;
      j.width = 2070;
      for (int r = 0; r < rows; ++r) {
        Piece p;
        p.length = numbers.between(150, 1300);
        p.width = numbers.between(100, 900);
        p.quantity = numbers.between(1, 12);
        j.pieces.push_back(p);
      }
      jobs.push_back(j);
    }
  return jobs;
}

std::string GrainFamily::name() const { return "g" + std::to_string(fixedPercent) + (longNarrow ? "ln" : "sq"); }

std::vector<GrainFamily> grainFamilies() {
  std::vector<GrainFamily> families;
  for (bool longNarrow : {false, true})
    for (int percent : {0, 40, 100}) families.push_back({percent, longNarrow});
  return families;
}

PanelJob grainJob(const GrainFamily& family, int seed) {
  // One stream per family and seed ("gr" in the top bits keeps them apart from the large jobs').
  Numbers numbers{0x6772000000000000ull + (family.longNarrow ? 1000000000ull : 0ull) +
                  uint64_t(family.fixedPercent) * 1000000ull + uint64_t(seed)};
  PanelJob j;
  j.name = family.name() + "-" + std::to_string(seed);
  j.length = 2800;
  j.width = 2070;
  for (int r = 0; r < kGrainRows; ++r) {
    Piece p;
    p.length = family.longNarrow ? numbers.between(600, 2700) : numbers.between(150, 1400);
    p.width = family.longNarrow ? numbers.between(60, 400) : numbers.between(100, 1035);
    p.quantity = numbers.between(1, 12);
    j.pieces.push_back(p);
  }
  // Exactly the family's share of the rows keep their direction: the first of a shuffled order.
  std::vector<int> order(kGrainRows);
  for (int r = 0; r < kGrainRows; ++r) order[static_cast<std::size_t>(r)] = r;
  // Rounded to the nearest row: 40 % of 150 is (6000 + 50) / 100 = 60.
  const int fixed = (kGrainRows * family.fixedPercent + 50) / 100;
  for (int k = 0; k < fixed; ++k) {
    // A partial Fisher-Yates shuffle: step k draws only from places k and up, so no row is picked
    // twice and exactly `fixed` rows are marked.
    const int pick = numbers.between(k, kGrainRows - 1);
    std::swap(order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(pick)]);
    j.pieces[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])].mayTurn = false;
  }
  return j;
}

std::optional<PanelJob> grainJobNamed(const std::string& name) {
  const std::size_t dash = name.find('-');
  // The length counted here includes the dash, which leaves at most eight digits, so std::stoi
  // below cannot overflow.
  if (dash == std::string::npos || dash + 1 >= name.size() || name.size() - dash > 9) return std::nullopt;
  const std::string seedText = name.substr(dash + 1);
  if (seedText.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int seed = std::stoi(seedText);
  if (seed < 1) return std::nullopt;
  for (const GrainFamily& f : grainFamilies())
    if (f.name() == name.substr(0, dash)) return grainJob(f, seed);
  return std::nullopt;
}

int64_t enterJob(Session& session, const PanelJob& j, int cutWidth) {
  setJobFileNames(session, j.name + ".kpz");
  session.sheetSource = kSourceJobSheet;
  Job& job = session.job;
  // The whole record is replaced first, so no row of an earlier job stays behind the new ones.
  job = Job::empty();
  job.sheetLength = static_cast<uint16_t>(j.length);
  job.sheetWidth = static_cast<uint16_t>(j.width);
  job.cutWidth = static_cast<uint8_t>(cutWidth);
  job.description.set("benchmark " + j.name);
  for (std::size_t i = 0; i < j.pieces.size() && i < static_cast<std::size_t>(kMaxRows); ++i) {
    const Piece& p = j.pieces[i];
    PieceRow& r = job.rows[i];
    r.length = static_cast<uint16_t>(p.length);
    r.width = static_cast<uint16_t>(p.width);
    r.quantity = static_cast<uint16_t>(p.quantity);
    r.mayTurn = p.mayTurn ? 1 : 0;
  }
  job.stampSignature();
  return areaLowerBound(j, cutWidth);
}

}  // namespace qv::bench
