// quorvane-bench: runs the whole optimization of every job of a benchmark file and prints, per job
// and cut width, the time, the sheets, the layouts, the yield and the area lower bound on the
// sheets. See README.md.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/options.h"
#include "common/panels.h"
#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/default_search.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/optimizer/search.h"

namespace {

using qv::bench::PanelJob;

struct Options : qv::bench::JobSelection {
  double jobCap = 20.0;    // seconds per job; 0 = none (Stop: the sheet in work is not stored)
  double sheetCap = 1.0;   // seconds per sheet; 0 = none (Skip: the best layout so far is stored)
  bool reference = false;  // the reference search instead of the program's
};

// A row starts with zeros and is filled step by step by runJob. A job that cannot be prepared
// therefore keeps its name, pieces and bound but shows zero time and zero sheets, with the reason
// in error.
struct Row {
  std::string name;
  int cut = 0;
  int types = 0;
  int64_t pieces = 0;
  double seconds = 0.0;
  int64_t sheets = 0;
  int layouts = 0;
  int64_t placed = 0;
  double yield = 0.0;
  int64_t lowerBound = 0;
  int skipped = 0;
  bool stopped = false;
  std::string error;
};

// Counts the sheets and asks for Skip / Stop when a cap is passed; runs on its own thread.
class Watchdog : public qv::RunObserver {
 public:
  Watchdog(qv::RunControl& control, double jobCap, double sheetCap)
      : control_(control), jobCap_(jobCap), sheetCap_(sheetCap) {}

  // The new start time is stored before the flag is cleared. The other way round there would be a
  // gap in which the thread pairs a cleared flag with the previous sheet's start, and asks to skip
  // a sheet that has just begun.
  void sheetStarted(const qv::RunProgress&, uint16_t, uint16_t, int32_t) override {
    sheetStart_.store(now());
    sheetSkipped_.store(false);
  }

  void start() {
    // runStart_ can be a plain double because it is written before the thread is created and not
    // changed afterwards. sheetStart_ needs a value here too: left at 0.0, the first poll would
    // measure the sheet's age from the clock's epoch and ask for a skip at once.
    runStart_ = now();
    sheetStart_.store(runStart_);
    thread_ = std::thread([this] {
      while (!done_.load()) {
        // The caps are polled, so a request can come about 10 ms after a cap has passed, and
        // finish() may wait for one such sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const double t = now();
        if (jobCap_ > 0 && t - runStart_ > jobCap_ && !control_.stopRequested()) control_.requestStop();
        // exchange() comes last so that the flag is set only once the cap has really passed, and
        // it limits the requests to one per sheet. With a cap of 1.0 and a sheet started at 5.0,
        // the first poll after 6.0 asks for the skip; later polls find the flag set until
        // sheetStarted clears it.
        if (sheetCap_ > 0 && t - sheetStart_.load() > sheetCap_ && !sheetSkipped_.exchange(true)) {
          control_.requestSkip();
          skips_.fetch_add(1);
        }
      }
    });
  }
  // Has to follow start(), since joining a thread that was never started throws. It must also be
  // reached on every path after start(), because destroying a std::thread that is still joinable
  // ends the program.
  void finish() {
    done_.store(true);
    thread_.join();
  }
  int skips() const { return skips_.load(); }

 private:
  static double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  qv::RunControl& control_;
  double jobCap_;
  double sheetCap_;
  double runStart_ = 0.0;
  std::atomic<double> sheetStart_{0.0};
  std::atomic<bool> sheetSkipped_{false};
  std::atomic<bool> done_{false};
  std::atomic<int> skips_{0};
  std::thread thread_;
};

Row runJob(const PanelJob& j, int cut, const Options& o, const std::filesystem::path& folder) {
  Row row;
  row.name = j.name;
  row.cut = cut;
  row.types = static_cast<int>(j.pieces.size());
  qv::SilentMessenger messenger;
  qv::Session session(messenger);
  session.workDir = folder.string();
  row.lowerBound = qv::bench::enterJob(session, j, cut);
  row.pieces = qv::bench::pieceCount(j);
  if (!qv::prepareJob(session)) {
    row.error = "not prepared";
    return row;
  }
  const std::unique_ptr<qv::SheetSearch> search =
      o.reference ? std::make_unique<qv::ReferenceSheetSearch>() : qv::makeDefaultSheetSearch();
  qv::OptimizerEngine engine(session, *search);
  engine.TargetYield = static_cast<uint16_t>(o.target);
  Watchdog watchdog(engine.control(), o.jobCap, o.sheetCap);
  engine.setObserver(&watchdog);
  watchdog.start();
  qv::RunResult r;
  // An exception is turned into text here so that watchdog.finish() still runs. The result then
  // keeps its default values and print shows the error in the last column.
  try {
    r = engine.RunOptimization();
  } catch (const std::exception& e) {
    row.error = e.what();
  }
  watchdog.finish();
  row.seconds = r.elapsedSeconds;
  row.sheets = r.sheets;
  row.layouts = r.layouts;
  row.placed = r.piecesPlaced;
  row.yield = r.yield;
  // Read after finish(), when the thread has ended and the count can no longer change.
  row.skipped = watchdog.skips();
  row.stopped = r.stopped;
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.jobCap = 20.0;
  o.sheetCap = 1.0;
  CLI::App app("quorvane-bench: the whole optimization of every job of a benchmark file");
  qv::bench::addJobOptions(app, o);
  app.add_option("--job-cap", o.jobCap, "Stop a job's run after this many seconds (0: never)")->capture_default_str();
  app.add_option("--sheet-cap", o.sheetCap, "Skip a sheet's search after this many seconds (0: never)")
      ->capture_default_str();
  app.add_flag("--reference", o.reference, "use the reference search instead of the program's fast search");
  CLI11_PARSE(app, argc, argv);
  try {
    const std::vector<PanelJob> jobs = qv::bench::selectedJobs(o);
    std::random_device rd;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvane-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);

    struct Task {
      const PanelJob* job;
      int cut;
    };
    // Each task points into jobs, which must not be changed while the workers run. The order is by
    // cut width first: jobs a and b with cuts 0 and 4 give a/0, b/0, a/4, b/4.
    std::vector<Task> tasks;
    for (int cut : o.cutWidths)
      for (const PanelJob& j : jobs) tasks.push_back({&j, cut});
    // Sized in advance so that every worker writes to its own elements without a lock and no
    // element moves.
    std::vector<Row> rows(tasks.size());
    std::atomic<std::size_t> next{0};
    std::mutex printMutex;
    std::printf("target %d %%, job cap %.0f s, sheet cap %.1f s, %d in parallel\n", o.target, o.jobCap, o.sheetCap,
                o.parallel);
    std::printf("%-5s %3s %5s %6s %9s %6s %7s %11s %7s %5s %6s %s\n", "job", "cut", "types", "pieces", "time s",
                "sheets", "layouts", "placed", "yield%", "LB", "skips", "end");
    // Rows appear in the order in which the runs end, not in task order. The lock keeps a row and
    // its flush together when several workers print.
    auto print = [&](const Row& r) {
      std::lock_guard<std::mutex> lock(printMutex);
      std::printf("%-5s %3d %5d %6lld %9.2f %6lld %7d %5lld/%-5lld %7.2f %5lld %6d %s\n", r.name.c_str(), r.cut,
                  r.types, static_cast<long long>(r.pieces), r.seconds, static_cast<long long>(r.sheets), r.layouts,
                  static_cast<long long>(r.placed), static_cast<long long>(r.pieces), r.yield,
                  static_cast<long long>(r.lowerBound), r.skipped,
                  !r.error.empty() ? r.error.c_str()
                  : r.stopped      ? "stopped"
                                   : "done");
      std::fflush(stdout);
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < o.parallel; ++w) {
      // w is captured by value because the loop goes on changing it while the thread starts; the
      // rest is shared by reference and lives until the join below.
      workers.emplace_back([&, w] {
        // A folder per worker is needed because enterJob names the files after the job alone, so
        // the same job at two cut widths running side by side would write to the same names.
        const std::filesystem::path mine = folder / std::to_string(w);
        std::filesystem::create_directories(mine);
        // fetch_add returns the value before the increment, so each index goes to one worker. With
        // 3 tasks and 2 workers the indexes 0, 1 and 2 are run, and the values 3 and 4 end the two
        // loops.
        for (std::size_t t; (t = next.fetch_add(1)) < tasks.size();) {
          rows[t] = runJob(*tasks[t].job, tasks[t].cut, o, mine);
          print(rows[t]);
        }
      });
    }
    // The folder may be removed and the rows summed only after all workers have ended.
    for (std::thread& t : workers) t.join();
    std::filesystem::remove_all(folder);

    std::printf("\nsummary by cut width:\n");
    for (int cut : o.cutWidths) {
      double seconds = 0.0;
      int64_t sheets = 0, bound = 0;
      int complete = 0, count = 0;
      for (const Row& r : rows) {
        if (r.cut != cut) continue;
        ++count;
        seconds += r.seconds;
        sheets += r.sheets;
        bound += r.lowerBound;
        // A job is complete when it ran to its end without an error and placed all its pieces.
        // Time, sheets and bound above are summed for incomplete jobs as well.
        if (!r.stopped && r.error.empty() && r.placed == r.pieces) ++complete;
      }
      std::printf("cut %d: %d jobs, %d complete, %.1f s, %lld sheets, lower bound %lld\n", cut, count, complete,
                  seconds, static_cast<long long>(sheets), static_cast<long long>(bound));
    }
  } catch (const qv::IoError& e) {
    std::fprintf(stderr, "quorvane-bench: %s: %s\n", e.fileName().c_str(), e.reason().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane-bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
