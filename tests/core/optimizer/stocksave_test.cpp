// Keeping a plan over the shop's stock: the remainders it read are checked and marked in the store
// as its layout file is saved, in an order of writes that a kill at any moment cannot turn into a
// lost remainder or one cut by two layouts.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "core/base/errors.h"
#include "core/base/real48.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/run.h"
#include "core/remainders/pendingmarks.h"
#include "core/remainders/store.h"
#include "placements.h"
#include "test_support.h"

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes remainderRecord(uint16_t length, uint16_t width, const std::string& code, uint8_t used, uint8_t fill) {
  Bytes b(69, fill);
  b[0] = length & 0xFF;
  b[1] = length >> 8;
  b[2] = width & 0xFF;
  b[3] = width >> 8;
  b[4] = static_cast<uint8_t>(code.size());
  std::copy(code.begin(), code.end(), b.begin() + 5);
  b[20] = used;
  const Bytes date = test::hex("81 00 00 00 00 40");
  std::copy(date.begin(), date.end(), b.begin() + 21);
  const std::string material = "Melamina";
  b[48] = static_cast<uint8_t>(material.size());
  std::copy(material.begin(), material.end(), b.begin() + 49);
  return b;
}

struct StoredRemainder {
  const char* code;
  uint16_t length, width;
  uint8_t used;
};
// The store before any plan: 1 is used, cut by the old layouts of job a; the others are available.
const StoredRemainder kStore[] = {
    {"R0", 1200, 800, 0}, {"R1", 1000, 500, 1}, {"R2", 900, 600, 0}, {"R3", 800, 700, 0}, {"R4", 1500, 900, 0},
};
constexpr int kStoreSize = 5;

// A layout of one sheet: one record on remainder `record` (of its size), or a new sheet 2440 x 1830
// cut `repeat` times.
Placement layoutOn(uint16_t layout, int32_t record, uint16_t repeat = 1) {
  const bool remainder = record >= 0;
  Placement p = test::placement(layout, repeat, layout, 1, 300, 200, 2, 2, remainder ? kStore[record].length : 2440,
                                remainder ? kStore[record].width : 1830);
  p.remainder = record;
  return p;
}

// A plan over the stock as the planner hands it over: layouts on the given remainders, then new
// sheets; `release`: the remainders of the replaced layouts that it does not cut.
RunResult stockPlan(const std::vector<int32_t>& remainders, const std::string& description,
                    const std::vector<int32_t>& release = {}) {
  RunResult r;
  r.fewestSheets = true;
  r.overStock = true;
  r.remaindersToMark = true;
  uint16_t n = 0;
  for (const int32_t record : remainders) {
    r.records.push_back(layoutOn(++n, record));
    r.remaindersTaken.push_back(record);
    r.remaindersUsed.push_back({record, kStore[record].code, kStore[record].length, kStore[record].width});
  }
  r.records.push_back(layoutOn(++n, -1, 2));
  r.remaindersToRelease = release;
  r.layouts = n;
  r.newSheets = 2;
  r.sheets = static_cast<int64_t>(remainders.size()) + 2;
  r.job = Job::empty();
  r.job.stampSignature();
  r.job.description.set(description);
  r.job.layouts = n;
  return r;
}

// The remainders each layout of a layout file cuts (one entry per layout).
std::vector<int32_t> remaindersCut(const std::string& file) {
  std::vector<int32_t> cut;
  for (const SheetLayout& l : groupLayouts(readLayoutFile(file)))
    if (l.remainder >= 0) cut.push_back(l.remainder);
  return cut;
}

class StockSave : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::RecordingMessenger messenger;
  Session a{messenger};  // job a: its old layouts cut remainder 1
  Session b{messenger};  // job b: its old layouts cut no remainder
  Bytes storeBefore;
  std::set<int32_t> cutBefore;  // by the layout files as they were
  Bytes oldLayoutA, oldLayoutB, oldQuoteA, oldQuoteB;
  const RunResult planA = stockPlan({0, 2}, "a over the stock", {1});  // no longer cuts 1
  const RunResult planB = stockPlan({2, 3}, "b over the stock");       // wants remainder 2 as well

  void SetUp() override {
    for (Session* s : {&a, &b}) s->workDir = dir.path().string();
    setJobFileNames(a, "a.kpz");
    setJobFileNames(b, "b.kpz");
    for (int i = 0; i < kStoreSize; ++i) {
      const StoredRemainder& r = kStore[i];
      const Bytes rec = remainderRecord(r.length, r.width, r.code, r.used, static_cast<uint8_t>(0xA0 + i));
      storeBefore.insert(storeBefore.end(), rec.begin(), rec.end());
    }
    oldLayoutA = encodeLayout({layoutOn(1, 1), layoutOn(2, -1)});
    oldLayoutB = encodeLayout({layoutOn(1, -1, 3)});
    cutBefore = {1};
    Job job = Job::empty();
    job.stampSignature();
    job.description.set("a as it was");
    oldQuoteA = job.toBytes();
    job.description.set("b as it was");
    oldQuoteB = job.toBytes();
    resetFolder();
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  void resetFolder() {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    test::writeBytes(file("residuo.db"), storeBefore);
    test::writeBytes(file("a.OPT"), oldLayoutA);
    test::writeBytes(file("b.OPT"), oldLayoutB);
    test::writeBytes(file("a.kpz"), oldQuoteA);
    test::writeBytes(file("b.kpz"), oldQuoteB);
  }
  Bytes store() const { return test::readBytes(file("residuo.db")); }
  std::vector<std::string> filesHere() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  uint8_t usedByte(const Bytes& s, int record) const { return s[static_cast<std::size_t>(record) * 69 + 20]; }
  Bytes dateOf(const Bytes& s, int record) const {
    const auto at = s.begin() + record * 69 + 21;
    return Bytes(at, at + 6);
  }

  // What must hold after any kill once the repair has run: no journal; each layout and quote file is
  // either as it was or as the plan made it; no remainder is cut by two layouts; every remainder a
  // layout cuts is used; every used one is cut, or was used before without a layout that cut it; the
  // store differs from before in Usado and Fecha only.
  void expectSound(const std::string& context) {
    SCOPED_TRACE(context);
    for (const std::string& name : filesHere()) {
      EXPECT_FALSE(name.starts_with(kPendingMarksPrefix)) << name;
      EXPECT_FALSE(name.starts_with(std::string(".") + kPendingMarksPrefix)) << name;
    }
    const Bytes layoutA = test::readBytes(file("a.OPT")), layoutB = test::readBytes(file("b.OPT"));
    EXPECT_TRUE(layoutA == oldLayoutA || layoutA == encodeLayout(planA.records));
    EXPECT_TRUE(layoutB == oldLayoutB || layoutB == encodeLayout(planB.records));
    const Bytes quoteA = test::readBytes(file("a.kpz")), quoteB = test::readBytes(file("b.kpz"));
    EXPECT_TRUE(quoteA == oldQuoteA || quoteA == planA.job.toBytes());
    EXPECT_TRUE(quoteB == oldQuoteB || quoteB == planB.job.toBytes());

    std::map<int32_t, int> layoutsCutting;
    for (const char* name : {"a.OPT", "b.OPT"})
      for (const int32_t r : remaindersCut(file(name))) layoutsCutting[r] += 1;
    const Bytes now = store();
    ASSERT_EQ(now.size(), storeBefore.size());
    for (int i = 0; i < kStoreSize; ++i) {
      const bool cut = layoutsCutting.contains(i);
      EXPECT_LE(layoutsCutting[i], 1) << "remainder " << i << " is cut by two layouts";
      if (cut) {
        EXPECT_EQ(usedByte(now, i), 1) << "remainder " << i << " is cut but available";
      }
      if (usedByte(now, i) != 0) {
        EXPECT_TRUE(cut || (usedByte(storeBefore, i) != 0 && !cutBefore.contains(i))) << "remainder " << i << " lost";
      }
      for (int k = 0; k < 69; ++k) {
        if (k < 20 || k > 26) {
          EXPECT_EQ(now[i * 69 + k], storeBefore[i * 69 + k]) << "record " << i << " byte " << k;
        }
      }
    }
  }
};

// A child process that keeps `plan` for `session` and ends with 0 (kept), 2 (refused) or 3; the
// hook may end it sooner.
pid_t applyInChild(Session& session, const RunResult& plan, const SaveStepHook& hook = {}) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  int code = 0;
  try {
    applyRun(session, plan, hook);
  } catch (const IoError&) {
    code = 2;
  } catch (...) {
    code = 3;
  }
  ::_exit(code);
}

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

// ---------------------------------------------------------------------------------------------
// Without a kill

TEST_F(StockSave, KeepsThePlanAndMarksExactlyItsRemaindersInPlace) {
  const double before = currentDateTime();
  applyRun(a, planA);
  const Bytes now = store();
  // Records 0 and 2: Usado 1 and one date of today; 1, which the old layouts cut, given back (Usado 0);
  // every other byte of the store as it was.
  Bytes expected = storeBefore;
  expected[1 * 69 + 20] = 0;
  for (const int r : {0, 2}) {
    expected[r * 69 + 20] = 1;
    std::copy(now.begin() + r * 69 + 21, now.begin() + r * 69 + 27, expected.begin() + r * 69 + 21);
    Real48 date;
    date.read(now.data() + r * 69 + 21);
    EXPECT_GE(date.value(), before - 1.0 / 86400.0);
    EXPECT_LE(date.value(), currentDateTime() + 1.0 / 86400.0);
  }
  EXPECT_EQ(now, expected);
  EXPECT_EQ(dateOf(now, 0), dateOf(now, 2));
  EXPECT_EQ(test::readBytes(file("a.OPT")), encodeLayout(planA.records));
  EXPECT_EQ(test::readBytes(file("a.kpz")), planA.job.toBytes());
  EXPECT_EQ(a.job, planA.job);
  ASSERT_TRUE(a.lastRun);
  EXPECT_EQ(a.lastRun->remaindersTaken, planA.remaindersTaken);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"a.OPT", "a.kpz", "b.OPT", "b.kpz", "residuo.db"}));
  EXPECT_FALSE(repairPendingMarks(a).any());
  expectSound("after the save");

  // The same plan for job b now finds its remainders taken: refused, nothing written.
  const Bytes marked = store();
  try {
    applyRun(b, stockPlan({0}, "b"));
    ADD_FAILURE() << "not refused";
  } catch (const IoError& e) {
    EXPECT_EQ(e.fileName(), file("residuo.db"));
    EXPECT_EQ(e.reason(), "remainder R0 (record 1) is no longer available; optimize again");
  }
  EXPECT_EQ(store(), marked);
  EXPECT_EQ(test::readBytes(file("b.OPT")), oldLayoutB);
  EXPECT_EQ(test::readBytes(file("b.kpz")), oldQuoteB);
  EXPECT_FALSE(b.lastRun);
}

TEST_F(StockSave, ARemainderTheReplacedLayoutsCutMayBeCutAgainButNotByAnotherJob) {
  // Remainder 1 is used, cut by the layouts of job a: a's new plan may cut it again, b's may not.
  const RunResult again = stockPlan({1, 3}, "a again");
  EXPECT_THROW(applyRun(b, stockPlan({1}, "b")), IoError);
  EXPECT_EQ(store(), storeBefore);
  applyRun(a, again);
  const Bytes now = store();
  EXPECT_TRUE(std::equal(now.begin() + 69, now.begin() + 2 * 69, storeBefore.begin() + 69));  // untouched
  EXPECT_EQ(usedByte(now, 3), 1);
  EXPECT_EQ(remaindersCut(file("a.OPT")), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"a.OPT", "a.kpz", "b.OPT", "b.kpz", "residuo.db"}));
}

TEST_F(StockSave, AChangedStoreRefusesThePlanBeforeAnyFileIsWritten) {
  // Remainder 2 was taken by a run since the plan read it.
  Bytes changed = storeBefore;
  changed[2 * 69 + 20] = 1;
  test::writeBytes(file("residuo.db"), changed);
  const Job jobBefore = a.job;
  try {
    applyRun(a, planA);
    ADD_FAILURE() << "not refused";
  } catch (const IoError& e) {
    EXPECT_EQ(e.fileName(), file("residuo.db"));
    EXPECT_EQ(e.reason(), "remainder R2 (record 3) is no longer available; optimize again");
  }
  EXPECT_EQ(store(), changed);
  EXPECT_EQ(test::readBytes(file("a.OPT")), oldLayoutA);
  EXPECT_EQ(test::readBytes(file("a.kpz")), oldQuoteA);
  EXPECT_EQ(a.job, jobBefore);
  EXPECT_FALSE(a.lastRun);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"a.OPT", "a.kpz", "b.OPT", "b.kpz", "residuo.db"}));
}

TEST_F(StockSave, ALayoutFileThatCannotBeWrittenGivesEveryMarkBack) {
  std::filesystem::remove(file("a.OPT"));
  std::filesystem::create_directory(file("a.OPT"));  // nothing can be renamed over a folder
  EXPECT_THROW(applyRun(a, planA), IoError);
  EXPECT_EQ(store(), storeBefore);  // byte for byte, dates included
  EXPECT_EQ(test::readBytes(file("a.kpz")), oldQuoteA);
  EXPECT_FALSE(a.lastRun);
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"a.OPT", "a.kpz", "b.OPT", "b.kpz", "residuo.db"}));
}

TEST_F(StockSave, APlanWhoseLayoutsCutARemainderItDoesNotTakeIsAFault) {
  RunResult plan = planA;
  plan.records.push_back(layoutOn(static_cast<uint16_t>(plan.layouts + 1), 4));
  EXPECT_THROW(applyRun(a, plan), std::invalid_argument);
  plan = planA;
  plan.remaindersUsed.pop_back();  // remainder 2 taken without what was read of it
  EXPECT_THROW(applyRun(a, plan), std::invalid_argument);
  EXPECT_EQ(store(), storeBefore);
  EXPECT_EQ(test::readBytes(file("a.OPT")), oldLayoutA);
}

TEST_F(StockSave, APlanOverTheStockThatCutsNoRemainderIsKeptWithoutTouchingTheStore) {
  const RunResult plan = stockPlan({}, "new sheets only");
  std::filesystem::remove(file("residuo.db"));
  applyRun(a, plan);
  EXPECT_EQ(test::readBytes(file("a.OPT")), encodeLayout(plan.records));
  EXPECT_FALSE(std::filesystem::exists(file("residuo.db")));
}

// ---------------------------------------------------------------------------------------------
// Killed

// The steps of keeping plan a (two remainders), in order: the child ends at step n.
const SaveStep kStepsOfPlanA[] = {
    SaveStep::JournalWritten,     SaveStep::RemainderMarked,   SaveStep::RemainderMarked,   SaveStep::MarksOnDisk,
    SaveStep::LayoutFileReplaced, SaveStep::RemainderReleased, SaveStep::QuoteFileReplaced, SaveStep::JournalRemoved};

TEST_F(StockSave, StepsComeInTheirOrder) {
  std::vector<SaveStep> steps;
  applyRun(a, planA, [&](SaveStep s) { steps.push_back(s); });
  EXPECT_EQ(steps, std::vector<SaveStep>(std::begin(kStepsOfPlanA), std::end(kStepsOfPlanA)));
}

TEST_F(StockSave, KilledAtEachStepTheRepairLeavesNothingLostAndNothingCutTwice) {
  const int steps = static_cast<int>(std::size(kStepsOfPlanA));
  for (int n = 1; n <= steps; ++n) {
    resetFolder();
    int seen = 0;
    const pid_t child = applyInChild(a, planA, [&](SaveStep) {
      if (++seen == n) ::_exit(42);
    });
    const int status = waitFor(child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << "step " << n << ": status " << status;

    const PendingMarksRepair repair = repairPendingMarks(a);
    expectSound("killed after step " + std::to_string(n));
    const bool layoutSaved = n >= 5;
    const int marked = std::clamp(n - 1, 0, 2);
    const Bytes now = store();
    EXPECT_EQ(test::readBytes(file("a.OPT")), layoutSaved ? encodeLayout(planA.records) : oldLayoutA) << n;
    EXPECT_EQ(test::readBytes(file("a.kpz")), n >= 7 ? planA.job.toBytes() : oldQuoteA) << n;
    EXPECT_EQ(repair.interrupted, n < steps ? 1 : 0) << n;
    if (layoutSaved) {
      // The new layouts cut 0 and 2; 1, which only the old ones cut, is given back (by the repair
      // when the save died before it did so itself).
      EXPECT_EQ(usedByte(now, 0), 1) << n;
      EXPECT_EQ(usedByte(now, 2), 1) << n;
      EXPECT_EQ(usedByte(now, 1), 0) << n;
      const std::vector<int32_t> kept = n < steps ? planA.remaindersTaken : std::vector<int32_t>();
      EXPECT_EQ(repair.keptUsed, kept) << n;
      EXPECT_EQ(repair.givenBack, n == 5 ? std::vector<int32_t>{1} : std::vector<int32_t>()) << n;
    } else {
      // The marks made so far are given back: Usado 0, the mark's date left; 1 stays the old layouts'.
      EXPECT_EQ(usedByte(now, 0), 0) << n;
      EXPECT_EQ(usedByte(now, 2), 0) << n;
      EXPECT_EQ(repair.givenBack,
                std::vector<int32_t>(planA.remaindersTaken.begin(), planA.remaindersTaken.begin() + marked))
          << n;
      EXPECT_EQ(dateOf(now, 2) == dateOf(storeBefore, 2), marked < 2) << n;
      EXPECT_TRUE(std::equal(now.begin() + 69, now.begin() + 2 * 69, storeBefore.begin() + 69)) << n;
    }
    // Every other record as it was, Fecha included.
    for (const int r : {3, 4})
      EXPECT_TRUE(std::equal(now.begin() + r * 69, now.begin() + r * 69 + 69, storeBefore.begin() + r * 69)) << n;
  }
}

TEST_F(StockSave, ASaveAfterOneCutShortSettlesItFirst) {
  // Save a dies with remainder 0 marked and its journal naming 0 and 2; save b then wants 2 and 3.
  int seen = 0;
  const pid_t child = applyInChild(a, planA, [&](SaveStep) {
    if (++seen == 2) ::_exit(42);
  });
  const int status = waitFor(child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << status;
  applyRun(b, planB);
  // a's journal is settled (0 given back), b's save is complete: no journal is left to repair.
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"a.OPT", "a.kpz", "b.OPT", "b.kpz", "residuo.db"}));
  EXPECT_FALSE(repairPendingMarks(a).any());
  const Bytes now = store();
  EXPECT_EQ(usedByte(now, 0), 0);
  EXPECT_EQ(usedByte(now, 2), 1);
  EXPECT_EQ(usedByte(now, 3), 1);
  EXPECT_EQ(test::readBytes(file("b.OPT")), encodeLayout(planB.records));
  expectSound("b after a cut short");
}

// Two saves at once that both want remainder 2, each killed at a random moment (or not at all,
// when it ends first): whatever was cut short, the repair leaves the folder sound, and never are
// both plans kept.
TEST_F(StockSave, KilledAtRandomMomentsWhileTwoSavesCompete) {
  // How long one save takes here, so that the kills fall across it (the outcome does not depend on it).
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(waitFor(applyInChild(a, planA)), 0);
  const auto oneSave = std::chrono::steady_clock::now() - start;
  const auto span =
      std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 3 / 2) + std::chrono::microseconds(50);

  std::mt19937 random(20240611);
  int keptBoth = 0, killed = 0, refused = 0, repaired = 0;
  for (int round = 0; round < 120; ++round) {
    resetFolder();
    const bool pair = round % 2 == 1;
    std::uniform_int_distribution<long long> delay(0, span.count());
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::pair<pid_t, std::chrono::steady_clock::time_point>> children;
    children.emplace_back(applyInChild(a, planA), t0 + std::chrono::microseconds(delay(random)));
    if (pair) children.emplace_back(applyInChild(b, planB), t0 + std::chrono::microseconds(delay(random)));
    std::sort(children.begin(), children.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
    for (const auto& [pid, at] : children) {
      std::this_thread::sleep_until(at);
      ::kill(pid, SIGKILL);
    }
    int keptHere = 0;
    for (const auto& [pid, at] : children) {
      const int status = waitFor(pid);
      if (WIFSIGNALED(status)) {
        killed += 1;
        continue;
      }
      ASSERT_TRUE(WIFEXITED(status)) << status;
      ASSERT_NE(WEXITSTATUS(status), 3) << "round " << round;
      if (WEXITSTATUS(status) == 0) keptHere += 1;
      if (WEXITSTATUS(status) == 2) refused += 1;
    }
    if (keptHere == 2) keptBoth += 1;
    if (repairPendingMarks(a).any()) repaired += 1;
    expectSound("round " + std::to_string(round));
  }
  EXPECT_EQ(keptBoth, 0);
  RecordProperty("killed", killed);
  RecordProperty("refused", refused);
  RecordProperty("repaired", repaired);  // rounds in which a save was cut short between its journal and its end
}

}  // namespace
}  // namespace qv
