// quorvane-fewest: both optimizations side by side on every job of a benchmark file: the per-sheet
// run and the fewest-sheets plan, with their sheets, the plan's proven bound, the time and the peak
// memory of each. Every run is made in a child process of its own, so that its peak memory is its
// own. See ../README.md.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/child.h"
#include "common/options.h"
#include "common/panels.h"
#include "core/base/messages.h"
#include "core/model/jobfiles.h"
#include "core/optimizer/default_search.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/planner/fewestsheets.h"

namespace {

using qv::bench::PanelJob;

struct Options : qv::bench::JobSelection {
  double timeLimit = 10.0;  // the plan's time limit, seconds
  double jobCap = 20.0;     // the per-sheet run: Stop after this many seconds
  double sheetCap = 1.0;    // the per-sheet run: Skip a sheet's search after this many seconds
  std::string modes = "both";
};

// All but peakKb come from the child as text. The parent fills in peakKb when it collects the
// child.
struct Outcome {
  bool ok = false;
  double seconds = 0.0;
  long long sheets = 0;
  long long bound = 0;
  long long placed = 0;
  long long pieces = 0;
  long peakKb = 0;
};

// Presses Skip and Stop on the per-sheet run when its caps are passed.
class Caps : public qv::RunObserver {
 public:
  // The thread starts in the constructor and ends in the destructor, so the caps hold for as long
  // as the object lives. The thread keeps its own start time and does not touch begin_, which is
  // set after the thread has been started and is used by sheetStarted alone.
  Caps(qv::RunControl& control, double jobCap, double sheetCap) : control_(control), job_(jobCap), sheet_(sheetCap) {
    thread_ = std::thread([this] {
      const auto start = std::chrono::steady_clock::now();
      // The number of the sheet last skipped; -1 matches none. Number 0 stands for the time before
      // the first sheetStarted, which also counts against the sheet cap.
      int skippedSheet = -1;
      while (!done_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (job_ > 0 && t > job_) control_.requestStop();
        // One request per sheet: with a cap of 1 s and sheet 3 started at 2.0, the first poll
        // after 3.0 asks for the skip and notes the 3. Later polls do nothing until the number
        // changes.
        if (sheet_ > 0 && t - sheetStart_.load() > sheet_ && skippedSheet != sheetNumber_.load()) {
          skippedSheet = sheetNumber_.load();
          control_.requestSkip();
        }
      }
    });
    begin_ = std::chrono::steady_clock::now();
  }
  // Joining here also covers a run that throws, since the destructor runs while the stack unwinds.
  ~Caps() override {
    done_ = true;
    thread_.join();
  }
  void sheetStarted(const qv::RunProgress&, uint16_t, uint16_t, int32_t) override {
    // The start time is stored before the number goes up. In the other order there would be a gap
    // in which the thread sees the new number with the old start and skips the sheet too early.
    sheetStart_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    sheetNumber_ += 1;
  }

 private:
  qv::RunControl& control_;
  double job_;
  double sheet_;
  std::chrono::steady_clock::time_point begin_;
  std::atomic<double> sheetStart_{0.0};
  std::atomic<int> sheetNumber_{0};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

Outcome runJob(const PanelJob& j, int cut, bool fewest, const Options& o, const std::filesystem::path& folder) {
  Outcome out;
  qv::SilentMessenger messenger;
  qv::Session session(messenger);
  session.workDir = folder.string();
  qv::bench::enterJob(session, j, cut);
  out.pieces = qv::bench::pieceCount(j);
  // pieces is already set while ok is false, so the job counts as incomplete.
  if (!qv::prepareSessionJob(session)) return out;
  const qv::RunInput input = qv::runInputFor(session, static_cast<uint16_t>(o.target));
  // The clock also covers making the planner or the search and, for the per-sheet run, the end of
  // Caps, which may wait for one 10 ms poll. Storing and reading back the result come after it.
  const auto begin = std::chrono::steady_clock::now();
  qv::RunResult r;
  if (fewest) {
    qv::FewestSheetsPlanner planner;
    qv::PlanOptions options;
    options.timeLimitSeconds = o.timeLimit;
    r = planner.plan(input, options);
  } else {
    const std::unique_ptr<qv::SheetSearch> search = qv::makeDefaultSheetSearch();
    qv::Optimizer optimizer(*search);
    // Declared after the optimizer and so destroyed before it: the thread has ended by the time
    // the control it refers to goes away.
    Caps caps(optimizer.control(), o.jobCap, o.sheetCap);
    optimizer.setObserver(&caps);
    r = optimizer.run(input);
  }
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // Has to come before the layout file is read back, because the check below compares that file
  // with this result.
  qv::applyRun(session, r);
  // The stored layouts are read back as the viewer reads them (readLayoutFile checks each record).
  const std::vector<qv::Placement> stored = qv::readLayoutFile(session.path(session.layoutFileName));
  // The run counts as good when the file holds as many layout records as the result.
  out.ok = stored.size() == r.records.size();
  out.sheets = r.sheets;
  out.bound = r.lowerBound;
  out.placed = r.piecesPlaced;
  return out;
}

// Runs one job and mode in a child process; its peak memory is the child's.
Outcome runInChild(const PanelJob& j, int cut, bool fewest, const Options& o, const std::filesystem::path& folder) {
  int readEnd = -1;
  const pid_t pid = qv::bench::startChild(
      folder.string(),
      [&] {
        Outcome r;
        try {
          r = runJob(j, cut, fewest, o, folder);
        } catch (...) {
          // Caught here because an exception would otherwise carry the child into the parent's
          // code; ok = 0 tells the parent of the failure.
          r.ok = false;
        }
        char line[256];
        std::snprintf(line, sizeof line, "%d %.6f %lld %lld %lld %lld\n", r.ok ? 1 : 0, r.seconds, r.sheets, r.bound,
                      r.placed, r.pieces);
        return std::string(line);
      },
      readEnd);
  // Blocks until the child has closed its end of the pipe, which is fine as one child runs at a
  // time. The child is collected afterwards.
  const std::string text = qv::bench::readAll(readEnd);
  int status = 0;
  rusage usage{};
  // wait4 gives the resource use of this one child, while RUSAGE_CHILDREN would give the largest
  // peak among all children collected so far.
  wait4(pid, &status, 0, &usage);
  Outcome r;
  int ok = 0;
  // With fewer than six values the child did not finish its line, and ok stays false.
  if (std::sscanf(text.c_str(), "%d %lf %lld %lld %lld %lld", &ok, &r.seconds, &r.sheets, &r.bound, &r.placed,
                  &r.pieces) == 6)
    r.ok = ok != 0;
  r.peakKb = usage.ru_maxrss;
  return r;
}

// Takes a copy because sorting reorders the values. 0.2, 0.4, 1.0 and 3.0 give (0.4 + 1.0) / 2 =
// 0.7.
double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app("quorvane-fewest: the per-sheet run and the fewest-sheets plan side by side");
  qv::bench::addJobOptions(app, o);
  app.add_option("--time-limit", o.timeLimit, "the plan's time limit, seconds")->capture_default_str();
  app.add_option("--job-cap", o.jobCap, "per-sheet run: Stop after this many seconds (0: never)")
      ->capture_default_str();
  app.add_option("--sheet-cap", o.sheetCap, "per-sheet run: Skip a sheet after this many seconds (0: never)")
      ->capture_default_str();
  app.add_option("--modes", o.modes, "both, fewest or per-sheet")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  // Each test rules out the other mode's name, so "both" passes the two of them, as does any other
  // word.
  const bool perSheetMode = o.modes != "fewest";
  const bool fewestMode = o.modes != "per-sheet";
  try {
    const std::vector<PanelJob> jobs = qv::bench::selectedJobs(o);
    std::random_device rd;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvane-fewest-" + std::to_string(rd()));
    std::printf("plan time limit %.0f s; per-sheet run: target %d %%, job cap %.0f s, sheet cap %.1f s\n", o.timeLimit,
                o.target, o.jobCap, o.sheetCap);
    std::printf("%-5s %3s %6s | %11s %8s %7s | %11s %5s %6s %8s %7s\n", "job", "cut", "pieces", "per-sheet", "time s",
                "peakMB", "fewest", "bound", "proven", "time s", "peakMB");
    for (int cut : o.cutWidths) {
      long long perSheets = 0, fewSheets = 0, bounds = 0;
      int proven = 0, worse = 0, failed = 0;
      double perMax = 0, fewMax = 0;
      long perPeak = 0, fewPeak = 0;
      std::vector<double> fewTimes;
      for (const PanelJob& j : jobs) {
        Outcome a, b;
        // The two modes use separate folders, which are used again from job to job; this works
        // because runInChild returns only after its child has ended.
        if (perSheetMode) a = runInChild(j, cut, false, o, folder / "per-sheet");
        if (fewestMode) b = runInChild(j, cut, true, o, folder / "fewest");
        std::printf("%-5s %3d %6lld | %5lld%s %8.2f %7.1f | %5lld%s %5lld %6s %8.2f %7.1f\n", j.name.c_str(), cut,
                    static_cast<long long>(qv::bench::pieceCount(j)), a.sheets,
                    a.placed == a.pieces && a.ok ? "      " : " (inc)", a.seconds, a.peakKb / 1024.0, b.sheets,
                    b.placed == b.pieces && b.ok ? "      " : " (inc)", b.bound,
                    b.bound > 0 && b.sheets == b.bound ? "yes" : "no", b.seconds, b.peakKb / 1024.0);
        std::fflush(stdout);
        perSheets += a.sheets;
        fewSheets += b.sheets;
        bounds += b.bound;
        // A plan that needs exactly as many sheets as its bound cannot be improved: 7 sheets with
        // bound 7 are proven, with bound 6 they are not. The test for a bound above 0 keeps a
        // failed run, with 0 of both, from counting.
        if (b.bound > 0 && b.sheets == b.bound) proven += 1;
        if (perSheetMode && fewestMode && b.sheets > a.sheets) worse += 1;
        // A mode that was not run leaves ok false in its Outcome, so each test is tied to its
        // mode. A job that fails in both modes counts once.
        if ((perSheetMode && (!a.ok || a.placed != a.pieces)) || (fewestMode && (!b.ok || b.placed != b.pieces)))
          failed += 1;
        perMax = std::max(perMax, a.seconds);
        fewMax = std::max(fewMax, b.seconds);
        perPeak = std::max(perPeak, a.peakKb);
        fewPeak = std::max(fewPeak, b.peakKb);
        fewTimes.push_back(b.seconds);
      }
      std::printf(
          "cut %d: per-sheet %lld sheets (max %.2f s, peak %.1f MB); fewest %lld sheets, bound %lld, proven %d/%zu, "
          "median %.2f s, max %.2f s, peak %.1f MB; fewest worse on %d jobs; incomplete %d\n",
          cut, perSheets, perMax, perPeak / 1024.0, fewSheets, bounds, proven, jobs.size(), median(fewTimes), fewMax,
          fewPeak / 1024.0, worse, failed);
      std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane-fewest: %s\n", e.what());
    return 1;
  }
  return 0;
}
