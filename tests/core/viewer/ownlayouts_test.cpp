// The layouts that the program makes are the job's: optimizing each sample job under examples/,
// erasing one of its layouts and adding sheets for the pieces left over never leave layouts that the
// viewer and the main window would take for an earlier version of the job.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../optimizer/optimizer_fixture.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/layoutmatch.h"
#include "core/viewer/addsheets.h"
#include "core/viewer/viewercommands.h"

namespace qv::test {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(__FILE__).parent_path() / "../../../examples";

std::vector<std::string> sampleJobs() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples))
    if (entry.path().extension() == ".kpz") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

// The job in memory and the job of the quote file, each against the layout file.
void expectLayoutsMatch(const JobFixture& f, const char* when) {
  SCOPED_TRACE(when);
  const std::vector<Placement> records = readLayoutFile(f.layoutFile());
  EXPECT_EQ(matchLayoutsToJob(f.session.job, records).mismatch, LayoutMismatch::None);
  EXPECT_EQ(matchLayoutsToJob(readQuoteFile(f.quoteFile()), records).mismatch, LayoutMismatch::None);
}

TEST(OwnLayouts, MatchTheSampleJobsAfterOptimizingErasingAndAddingSheets) {
  const std::vector<std::string> files = sampleJobs();
  ASSERT_GE(files.size(), 4u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    JobFixture f;
    copyFile((kExamples / file).string(), f.session.path(file));
    setJobFileNames(f.session, file);
    f.session.job = readQuoteFile(f.session.path(file));
    ASSERT_TRUE(prepareSessionJob(f.session));
    ASSERT_EQ(f.run(99).end, RunEnd::AllPlaced);
    ASSERT_GE(f.session.job.layouts, 1);
    expectLayoutsMatch(f, "optimized");

    // The first layout erased (the only one of a small job): its pieces are left over.
    const uint16_t layouts = f.session.job.layouts;
    eraseLayout(f.session, 1);
    ASSERT_EQ(f.session.job.layouts, layouts - 1);
    ASSERT_LT(f.session.job.piecesUsed, f.session.job.totalPieces);
    expectLayoutsMatch(f, "a layout erased");

    // Sheets added for every piece left over, from the job's own sheet.
    AddSheetsSteps steps;
    steps.chooseSource = [&] { f.session.sheetSource = kSourceJobSheet; };
    steps.choosePieces = [] { return true; };
    steps.runOptimization = [&] { f.run(99); };
    ASSERT_EQ(addSheetsForLeftOvers(f.session, steps), AddSheetsOutcome::Added);
    EXPECT_EQ(f.session.job.piecesUsed, f.session.job.totalPieces);
    expectLayoutsMatch(f, "sheets added");
  }
}

}  // namespace
}  // namespace qv::test
