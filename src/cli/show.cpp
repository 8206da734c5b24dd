/*
 * Prints a job as a text report: its header, its piece rows, the stored totals of its last
 * optimization and its layouts. Everything down to the totals comes from the job itself; the
 * placements come from a separate layout file, are grouped into layouts and compared with the job.
 * A missing layout file only shortens the report. Boards other than the job's sheet are looked up
 * last, through a session filled just for that.
 */
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/layoutmatch.h"
#include "core/model/records.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/layoutsheet.h"

namespace qv::cli {

namespace {

// A serial of 0 stands for no date and is caught before the conversion.
std::string dateText(const Real48& date) {
  if (date.value() == 0.0) return "(none)";
  const CivilDate d = serialToDate(date.value());
  return format("%04d-%02d-%02d", d.year, d.month, d.day);
}

std::string squareMetres(int64_t mm2) { return format("%.2f m²", static_cast<double>(mm2) * 0.000001); }

}  // namespace

// Sums the pieces and their area over the row groups of one sheet, in 64 bits because areas in mm²
// can outgrow an int. Four pieces of 600 x 500 on a 2000 x 1000 sheet give 1200000 / 2000000, a
// yield of 60.00 %. A sheet without area gives 0 instead of a division by zero; a negative
// remainder means none, and record 0 is shown as 1.
std::string layoutLine(const SheetLayout& l) {
  int64_t pieceCount = 0;
  int64_t used = 0;
  for (const Placement& r : l.records) {
    pieceCount += r.piecesPerSheet();
    used += int64_t{r.pieceLength} * r.pieceWidth * r.piecesPerSheet();
  }
  const int64_t area = int64_t{l.sheetLength} * l.sheetWidth;
  // sheetsUpToHere is a running total that includes this layout: 7 with a repeat of 3 gives sheets
  // 5-7.
  const int first = int{l.sheetsUpToHere} - int{l.repeat} + 1;
  return format("Layout %u: sheet %u x %u, sheets %d-%u (x%u), %lld pieces per sheet, %zu row groups, yield %.2f %%",
                unsigned{l.layout}, unsigned{l.sheetLength}, unsigned{l.sheetWidth}, first, unsigned{l.sheetsUpToHere},
                unsigned{l.repeat}, static_cast<long long>(pieceCount), l.records.size(),
                area > 0 ? 100.0 * static_cast<double>(used) / static_cast<double>(area) : 0.0) +
         (l.remainder >= 0 ? format(", remainder record %lld", static_cast<long long>(l.remainder) + 1)
                           : std::string());
}

int runShow(const ShowOptions& options, const Language& language) {
  const std::string& file = options.jobFile;
  const Job job = readSignedJob(file, language);

  std::printf("Job:        %s\n", job.description.str().c_str());
  std::printf("Date:       %s\n", dateText(job.date).c_str());
  std::string sheet = job.material.str();
  if (!job.sheetType.empty()) sheet += (sheet.empty() ? "" : " ") + job.sheetType.str();
  if (sheet.empty()) sheet = "(no material chosen)";
  std::printf("Sheet:      %s, %u x %u mm\n", sheet.c_str(), unsigned{job.sheetLength}, unsigned{job.sheetWidth});
  std::printf("Cut width:  %u mm\n", unsigned{job.cutWidth});
  std::printf("\n Row  Length   Width  Quantity  Turn  Description\n");
  int rows = 0;
  long pieces = 0;
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    // Only a row with all three numbers at zero is skipped, even if it has a description. Rows
    // keep their own number, so gaps show.
    if (p.length == 0 && p.width == 0 && p.quantity == 0) continue;
    ++rows;
    pieces += p.quantity;
    std::printf("%4d  %6u  %6u  %8u  %-4s  %s\n", r, unsigned{p.length}, unsigned{p.width}, unsigned{p.quantity},
                p.mayTurn ? "yes" : "no", p.description.str().c_str());
  }
  std::printf("\nRows: %d, pieces: %ld\n", rows, pieces);
  std::printf("Last optimization: %d sheets, %u layouts, %u of %u pieces placed, yield %.2f %%\n", job.totalSheets,
              unsigned{job.layouts}, unsigned{job.piecesUsed}, unsigned{job.totalPieces}, job.totalYield.value());
  const std::string layoutFile = resolveFileName(layoutFileNameFor(file));
  std::vector<Placement> records;
  // Without the file, records stays empty and both the net surface and the layouts are left out.
  const bool haveLayouts = fileExists(layoutFile);
  if (haveLayouts) records = readLayoutFile(layoutFile);
  std::string surfaces =
      "Surfaces: sheets " + squareMetres(job.totalSurface) + ", pieces with cut width " + squareMetres(job.surfaceUsed);
  if (haveLayouts) surfaces += ", pieces net " + squareMetres(netPieceArea(records, job.cutWidth));
  std::printf("%s\n", surfaces.c_str());

  if (haveLayouts) {
    const auto layouts = groupLayouts(records);
    std::printf("\nLayouts in %s: %zu\n", layoutFile.c_str(), layouts.size());
    // A mismatch only adds a note; the layouts are listed all the same.
    if (const LayoutMatch match = matchLayoutsToTypedJob(job, records); !match.matches())
      std::printf("  (made for an earlier version of the job: %s)\n",
                  layoutMismatchText(match.mismatch, language).c_str());
    for (const SheetLayout& l : layouts) std::printf("  %s\n", layoutLine(l).c_str());

    // The boards to fetch: the remainder (code, size, record) or the other sheet each layout is cut
    // from, looked up in the stores of the job's folder.
    ConsoleMessenger messenger(language);
    Session session(messenger);
    session.language = &language;
    // A job file given without a folder leaves this empty.
    session.workDir = std::filesystem::path(file).parent_path().string();
    session.job = job;
    bool first = true;
    for (const SheetLayout& l : layouts) {
      std::string board = layoutSheetText(session, l);
      // An empty text means the layout has no other board to report. The test must also stay ahead
      // of board[0] below.
      if (board.empty()) continue;
      if (first) std::printf("Not cut from the job's sheet:\n");
      first = false;
      board[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(board[0])));
      std::printf("  layout %u: %s\n", unsigned{l.layout}, board.c_str());
    }
  }
  return kExitOk;
}

}  // namespace qv::cli
