#pragma once

// Small jobs for the optimizer tests: a session working in a temporary folder, a job built from
// rows and prepared as the Optimize command prepares it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/optimizer/search.h"
#include "test_support.h"

namespace qv::test {

struct Row {
  uint16_t length = 0;
  uint16_t width = 0;
  uint16_t quantity = 0;
  bool turn = false;
};

inline Job makeJob(uint16_t sheetLength, uint16_t sheetWidth, uint8_t cutWidth, const std::vector<Row>& rows) {
  Job job = Job::empty();
  job.sheetLength = sheetLength;
  job.sheetWidth = sheetWidth;
  job.cutWidth = cutWidth;
  job.material.set("Melamina Blanca");
  job.sheetType.set("18 mm");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    PieceRow& p = job.rows[i];
    p.length = rows[i].length;
    p.width = rows[i].width;
    p.quantity = rows[i].quantity;
    p.mayTurn = rows[i].turn ? 1 : 0;
  }
  job.stampSignature();
  return job;
}

// A session in a fresh folder whose job is job.kpz (layouts in job.OPT), source: the job's sheet.
struct JobFixture {
  TempDir dir;
  RecordingMessenger messenger;
  Session session{messenger};

  JobFixture() {
    session.workDir = dir.path().string();
    setJobFileNames(session, "job.kpz");
    session.sheetSource = kSourceJobSheet;
  }

  // Puts the job in the session and prepares it (the quote file is written).
  void prepare(const Job& job) {
    session.job = job;
    const JobCheck check = prepareSessionJob(session);
    ASSERT_TRUE(check) << check.text;
  }
  void prepare(uint16_t sheetLength, uint16_t sheetWidth, uint8_t cutWidth, const std::vector<Row>& rows) {
    prepare(makeJob(sheetLength, sheetWidth, cutWidth, rows));
  }

  // A run with the reference search on the session's prepared job, its result applied to the files
  // and the session as the progress window applies it.
  RunResult run(uint16_t target = 99, RunObserver* observer = nullptr) {
    ReferenceSheetSearch search;
    return run(search, target, observer);
  }
  RunResult run(SheetSearch& search, uint16_t target = 99, RunObserver* observer = nullptr) {
    Optimizer optimizer(search);
    optimizer.setObserver(observer);
    return runAndApply(optimizer, target);
  }
  RunResult runAndApply(Optimizer& optimizer, uint16_t target = 99) {
    RunResult result = optimizer.run(runInputFor(session, target));
    applyRun(session, result);
    return result;
  }

  std::string layoutFile() const { return session.path(session.layoutFileName); }
  std::string quoteFile() const { return session.path(session.quoteFileName); }
};

// A record as the tests spell it: the fields that the search decides.
struct Choice {
  uint16_t pieceType, bandStart, rowStart, piecesPerRow, fullRows, piecesInPartialRow;
  friend bool operator==(const Choice&, const Choice&) = default;
};
inline Choice placement(const Placement& r) {
  return {r.pieceType, r.bandStart, r.rowStart, r.piecesPerRow, r.fullRows, r.piecesInPartialRow};
}
inline std::vector<Choice> placements(const std::vector<Placement>& records) {
  std::vector<Choice> out;
  for (const Placement& r : records) out.push_back(placement(r));
  return out;
}
inline void PrintTo(const Choice& p, std::ostream* os) {
  *os << "{pieceType " << p.pieceType << ", bandStart " << p.bandStart << ", rowStart " << p.rowStart
      << ", piecesPerRow " << p.piecesPerRow << ", fullRows " << p.fullRows << ", piecesInPartialRow "
      << p.piecesInPartialRow << "}";
}

// Observer that keeps what the progress window would show.
struct RecordingObserver : RunObserver {
  std::vector<double> wastes;
  std::vector<std::string> labels;  // texts of the sheets and pieces labels, in order
  std::vector<int> sheetsStarted;   // layout numbers
  int pauses = 0;
  void runStarted(const RunProgress& p, uint16_t target) override {
    labels.push_back(targetText(target));
    labels.push_back(sheetsText(p.sheetsUsed));
    labels.push_back(piecesText(p.piecesUsed, p.totalPieces));
  }
  void sheetStarted(const RunProgress& p, uint16_t, uint16_t, int32_t) override {
    sheetsStarted.push_back(p.layoutNumber);
  }
  void bestWaste(double w) override { wastes.push_back(w); }
  void layoutStored(const RunProgress& p) override {
    labels.push_back(sheetsText(p.sheetsUsed));
    labels.push_back(piecesText(p.piecesUsed, p.totalPieces));
  }
  void paused(const RunProgress&) override { ++pauses; }
};

// Sheet area less the pieces' area (cut width included) of one sheet's records.
inline int64_t recordsWaste(const std::vector<Placement>& records, uint16_t length, uint16_t width) {
  int64_t used = 0;
  for (const Placement& r : records) used += int64_t{r.pieceLength} * r.pieceWidth * r.piecesPerSheet();
  return int64_t{length} * width - used;
}

}  // namespace qv::test
