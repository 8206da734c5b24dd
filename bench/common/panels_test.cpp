// The benchmark file: its reader keeps every existing file as it was and reads the pieces that may
// not turn, its writer writes what the reader reads back, and the jobs with grain are what their
// names say.

#include "common/panels.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/messages.h"

namespace qv::bench {
namespace {

// Gives each test a new folder under /tmp and removes it with its contents afterwards. write uses
// one fixed file name, so a second call in the same test replaces the first file.
class BenchFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the chosen name in place of the X's.
    char pattern[] = "/tmp/quorvane-panels-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string write(const std::string& bytes) {
    const std::string name = (dir_ / "jobs.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the test reads it. Binary mode keeps "\r\n" and "\n" exactly as given.
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
  }
  std::filesystem::path dir_;
};

// One text mixes both line ends, a comment, an empty line, a piece without a quantity and pieces
// marked "n", one of them right before a "\r\n".
TEST_F(BenchFileTest, ReadsQuantitiesAndTheTurnMark) {
  const std::vector<PanelJob> jobs =
      readJobs(write("# comment\r\n"
                     "a1;3;2750;1220;463,386,18;1680,420;300,200,5,n\r\n"
                     "\n"
                     "b2;1;2800;2070;100,50,2,n\n"));
  ASSERT_EQ(jobs.size(), 2u);
  const PanelJob& a = jobs[0];
  EXPECT_EQ(a.name, "a1");
  EXPECT_EQ(a.length, 2750);
  EXPECT_EQ(a.width, 1220);
  ASSERT_EQ(a.pieces.size(), 3u);
  struct Want {
    int length, width, quantity;
    bool mayTurn;
  };
  // The second piece is "1680,420" in the file, so its quantity of 1 is the default of Piece.
  const Want want[] = {{463, 386, 18, true}, {1680, 420, 1, true}, {300, 200, 5, false}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.pieces[i].length, want[i].length);
    EXPECT_EQ(a.pieces[i].width, want[i].width);
    EXPECT_EQ(a.pieces[i].quantity, want[i].quantity);
    EXPECT_EQ(a.pieces[i].mayTurn, want[i].mayTurn);
  }
  ASSERT_EQ(jobs[1].pieces.size(), 1u);
  EXPECT_FALSE(jobs[1].pieces[0].mayTurn);
  EXPECT_EQ(jobs[1].pieces[0].quantity, 2);
}

TEST_F(BenchFileTest, RefusesAPieceOfUnknownFields) {
  for (const std::string piece : {"300,200,5,x", "300,200,5,N", "300,200,5,", "300,200,5,n,n", "300,200,q"}) {
    SCOPED_TRACE(piece);
    const std::string file = write("ok;1;2800;2070;100,100\nbad;1;2800;2070;" + piece + "\n");
    try {
      (void)readJobs(file);
      // Reached only when readJobs returns normally, which is the failure this test looks for.
      ADD_FAILURE() << "read";
    } catch (const IoError& e) {
      EXPECT_EQ(e.fileName(), file);
      EXPECT_NE(e.reason().find("line 2"), std::string::npos) << e.reason();
    }
  }
}

// Goes from job to text to file to job and compares the texts. The first piece has quantity 1, so
// the expected line also shows that the quantity is written when it equals the default.
TEST_F(BenchFileTest, TheWrittenLineReadsBackAsTheSameJob) {
  PanelJob j;
  j.name = "g40sq-3";
  j.length = 2800;
  j.width = 2070;
  j.pieces = {{500, 300, 1, true}, {1200, 80, 12, false}};
  const std::string line = jobLine(j);
  EXPECT_EQ(line, "g40sq-3;2;2800;2070;500,300,1;1200,80,12,n");
  const std::vector<PanelJob> back = readJobs(write(line + "\n"));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(jobLine(back[0]), line);
  EXPECT_FALSE(back[0].pieces[1].mayTurn);
  EXPECT_TRUE(back[0].pieces[0].mayTurn);
}

TEST(BenchJobs, EveryPieceOfThePanelJobsMayTurn) {
  // QUORVANE_BENCH_DATA has to be a string literal, since the compiler joins it to the file name
  // by placing the two side by side.
  const std::vector<PanelJob> jobs = readJobs(QUORVANE_BENCH_DATA "/panels.txt");
  // Pins the number of jobs in panels.txt; a job added there needs a new number here.
  ASSERT_EQ(jobs.size(), 43u);
  for (const PanelJob& j : jobs)
    for (const Piece& p : j.pieces) EXPECT_TRUE(p.mayTurn) << j.name;
}

// The large jobs are as they were before the jobs with grain came (their times are compared across
// versions): the first and last rows of the first and last jobs.
TEST(BenchJobs, TheLargeJobsAreUnchanged) {
  const std::vector<PanelJob> jobs = largeJobs();
  ASSERT_EQ(jobs.size(), 12u);
  EXPECT_EQ(jobs.front().name, "l100-1");
  EXPECT_EQ(jobs.back().name, "l150-8");
  EXPECT_EQ(jobs.front().pieces.size(), 100u);
  EXPECT_EQ(jobs.back().pieces.size(), 150u);
  auto row = [](const Piece& p) {
    return std::to_string(p.length) + "x" + std::to_string(p.width) + "x" + std::to_string(p.quantity) +
           (p.mayTurn ? "" : "n");
  };
  EXPECT_EQ(row(jobs.front().pieces.front()), "769x616x2");
  // A row takes three draws, so the last of 150 rows uses draws 448 to 450 of its stream. One draw
  // more or less anywhere before it would shift this value.
  EXPECT_EQ(row(jobs.back().pieces.back()), "536x638x5");
}

// Checks every family at three seeds: name, sheet, ranges of the sizes and quantities, the exact
// number of fixed rows, and that the name alone gives the same job again.
TEST(BenchJobs, AGrainJobIsWhatItsFamilySays) {
  const std::vector<GrainFamily> families = grainFamilies();
  ASSERT_EQ(families.size(), 6u);
  for (const GrainFamily& f : families) {
    for (int seed : {1, 2, 977}) {
      const PanelJob j = grainJob(f, seed);
      SCOPED_TRACE(j.name);
      EXPECT_EQ(j.name, f.name() + "-" + std::to_string(seed));
      EXPECT_EQ(j.length, 2800);
      EXPECT_EQ(j.width, 2070);
      ASSERT_EQ(j.pieces.size(), 150u);
      int fixed = 0;
      for (const Piece& p : j.pieces) {
        fixed += p.mayTurn ? 0 : 1;
        EXPECT_GE(p.quantity, 1);
        EXPECT_LE(p.quantity, 12);
        if (f.longNarrow) {
          EXPECT_TRUE(p.length >= 600 && p.length <= 2700) << p.length;
          EXPECT_TRUE(p.width >= 60 && p.width <= 400) << p.width;
        } else {
          EXPECT_TRUE(p.length >= 150 && p.length <= 1400) << p.length;
          EXPECT_TRUE(p.width >= 100 && p.width <= 1035) << p.width;
        }
      }
      // 0, 40 and 100 % of 150 are the whole numbers 0, 60 and 150, so the division loses nothing.
      EXPECT_EQ(fixed, 150 * f.fixedPercent / 100);
      // The same job every time, another for another seed, and the name stands for it.
      EXPECT_EQ(jobLine(grainJob(f, seed)), jobLine(j));
      // The names are cut off because they differ by the seed anyway. Each seed used here has as
      // many digits as its successor; with 9 and 10 the cut would leave a digit behind, and the
      // texts would differ for that alone.
      EXPECT_NE(jobLine(grainJob(f, seed + 1)).substr(j.name.size()), jobLine(j).substr(j.name.size()));
      const std::optional<PanelJob> named = grainJobNamed(j.name);
      ASSERT_TRUE(named.has_value());
      EXPECT_EQ(jobLine(*named), jobLine(j));
    }
  }
  // Shape is the outer loop of grainFamilies and share the inner one, so index 1 is squarish at 40
  // % and index 5 long-narrow at 100 %.
  EXPECT_EQ(families[1].name(), "g40sq");
  EXPECT_EQ(families[5].name(), "g100ln");
}

TEST(BenchJobs, ANameOfNoGrainJobStandsForNone) {
  // Each name breaks one rule: no dash, no seed, seed 0, letters in the seed, a share or family
  // that does not exist, a second dash, nine digits, or nothing before the dash.
  for (const std::string name : {"g40sq", "g40sq-", "g40sq-0", "g40sq-x", "g40sq-1x", "g50sq-1", "l150-1", "g40sq-1-2",
                                 "g40sq-123456789", "-3"}) {
    EXPECT_FALSE(grainJobNamed(name).has_value()) << name;
  }
}

// The fixed slow jobs are the generated jobs of their names, and each has a comment saying where it
// came from.
TEST(BenchJobs, TheFixedSlowJobsAreTheirGeneratorsJobs) {
  const std::string file = QUORVANE_BENCH_DATA "/slow150.txt";
  const std::vector<PanelJob> jobs = readJobs(file);
  ASSERT_FALSE(jobs.empty());
  // The file is read a second time as plain text, because readJobs drops the comment lines that
  // are checked below.
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const PanelJob& j : jobs) {
    SCOPED_TRACE(j.name);
    const std::optional<PanelJob> generated = grainJobNamed(j.name);
    ASSERT_TRUE(generated.has_value());
    EXPECT_EQ(jobLine(j), jobLine(*generated));
    EXPECT_NE(text.find("# " + j.name + ":"), std::string::npos);
  }
}

TEST(BenchJobs, EnterJobKeepsTheTurnFlagOfEachPiece) {
  SilentMessenger messenger;
  Session session(messenger);
  PanelJob j;
  j.name = "t";
  j.length = 2800;
  j.width = 2070;
  j.pieces = {{500, 300, 2, true}, {600, 200, 3, false}};
  (void)enterJob(session, j, 4);
  EXPECT_EQ(session.job.rows[0].mayTurn, 1);
  EXPECT_EQ(session.job.rows[1].mayTurn, 0);
  EXPECT_EQ(session.job.rows[1].quantity, 3);
  // The row after the last piece is still empty, as enterJob starts from Job::empty().
  EXPECT_EQ(session.job.rows[2].length, 0);
}

}  // namespace
}  // namespace qv::bench
