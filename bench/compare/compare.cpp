// quorvane-compare: runs the whole optimization of every job of a benchmark file with the
// production search and with the reference search (the latter stopped after a cap), and prints
// per job and cut width the two times, the speed-up, the sheets, the yield, the area lower bound,
// the peak memory of the production run and whether both runs wrote the same layout file and
// quote file. Every run is made in a child process of its own, so that its peak memory is its
// own and runs can go side by side.
//
//   quorvane-compare FILE [--cut 0,4] [--target 99] [--ref-cap 60] [--parallel N] [--only a01,a02]
//                         [--no-reference] [--large] [--workers N] [--no-sequential]
//
// --workers: threads of the production search (0 = one per core, the default); with more than
// one, every job is also run with 1 worker, and the files of the two are compared (column "seq").

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/child.h"
#include "common/options.h"
#include "common/panels.h"
#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/fast_search.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/optimizer/search.h"

namespace {

using qv::bench::PanelJob;

// Crosses from the child to the parent as one line of eleven numbers, so a new field also has to
// be added to the snprintf and the sscanf in runAll, in the same place. ok stays false until a
// full line has been read.
struct Outcome {
  bool ok = false;
  double seconds = 0.0;
  long long sheets = 0;
  int layouts = 0;
  long long placed = 0;
  double yield = 0.0;
  bool stopped = false;
  long peakKb = 0;
  long long searched = 0;
  long long reused = 0;
  long long split = 0;
};

// Presses Stop once the run is older than the cap.
class Watchdog : public qv::RunObserver {
 public:
  Watchdog(qv::RunControl& control, double cap) : control_(control), cap_(cap) {}
  // begin is copied into the thread because start() returns while the thread is still running. A
  // cap of 0 means no limit; the thread then just waits for finish().
  void start() {
    const auto begin = std::chrono::steady_clock::now();
    thread_ = std::thread([this, begin] {
      while (!done_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (cap_ > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() > cap_)
          control_.requestStop();
      }
    });
  }
  // Must be called once after start(): a std::thread destroyed while joinable ends the program.
  // The wait is at most about one 5 ms sleep.
  void finish() {
    done_.store(true);
    thread_.join();
  }

 private:
  qv::RunControl& control_;
  double cap_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The run of one job in this (child) process; files go to `folder`.
Outcome runJob(const PanelJob& j, int cut, int target, bool fast, int workers, double cap,
               const std::filesystem::path& folder) {
  qv::SilentMessenger messenger;
  qv::Session session(messenger);
  session.workDir = folder.string();
  qv::bench::enterJob(session, j, cut);
  Outcome o;
  // The job could not be prepared: ok is still false, and the parent reports the run as failed.
  if (!qv::prepareSessionJob(session)) return o;
  qv::ReferenceSheetSearch reference;
  // Both searches are built whichever one is used, so that the band and split counters can be read
  // from production at the end without a case distinction.
  qv::FastSheetSearch production(workers);
  qv::SheetSearch& search = fast ? static_cast<qv::SheetSearch&>(production) : reference;
  qv::Optimizer optimizer(search);
  // The cap holds for the reference alone. The production search gets 0 and runs to its end, which
  // is why runAll may be given the same cap for all kinds of run.
  Watchdog watchdog(optimizer.control(), fast ? 0.0 : cap);
  watchdog.start();
  // The measured time covers the run and applyRun, but not the preparation of the job nor the wait
  // for the watchdog.
  const auto begin = std::chrono::steady_clock::now();
  const qv::RunResult r = optimizer.run(qv::runInputFor(session, static_cast<uint16_t>(target)));
  qv::applyRun(session, r);
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  watchdog.finish();
  o.ok = true;
  o.sheets = r.sheets;
  o.layouts = r.layouts;
  o.placed = r.piecesPlaced;
  o.yield = r.yield;
  o.stopped = r.stopped;
  rusage u{};
  // RUSAGE_SELF is the calling process, here the child that runs this one job, so the peak does
  // not mix with that of other runs.
  getrusage(RUSAGE_SELF, &u);
  o.peakKb = u.ru_maxrss;
  o.searched = production.bandsSearched();
  o.reused = production.bandsReused();
  o.split = production.sheetsSplit();
  return o;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// job points into main's list of jobs and also serves as the key by which the table finds a task
// again. The folder keeps the run's files until they have been compared.
struct Task {
  const PanelJob* job;
  int cut;
  bool fast;
  int workers;
  std::filesystem::path folder;
  Outcome outcome;
};

// Runs the tasks in child processes, at most `parallel` at a time.
void runAll(std::vector<Task*>& tasks, int target, double cap, int parallel) {
  // Ties a process number, as waitpid reports it, to the pipe and the task that belong to it.
  struct Child {
    pid_t pid;
    int fd;
    Task* task;
  };
  std::vector<Child> running;
  std::size_t next = 0;
  // Goes on until nothing is left to start and nothing is running. With three tasks and parallel =
  // 2, two start at once and the third starts when either of them has been collected.
  while (next < tasks.size() || !running.empty()) {
    while (next < tasks.size() && static_cast<int>(running.size()) < parallel) {
      Task* t = tasks[next++];
      int readEnd = -1;
      const pid_t pid = qv::bench::startChild(
          t->folder.string(),
          [&] {
            // From here on the code runs in the child, on a copy of the parent's memory. Setting
            // t->outcome would not reach the parent, so the result is returned as text for the
            // pipe.
            Outcome o;
            try {
              o = runJob(*t->job, t->cut, target, t->fast, t->workers, cap, t->folder);
            } catch (...) {
              // Nothing may leave this function by exception: it would unwind the child's copy of
              // the stack into main and run the parent's error handling there. A failure is sent
              // as ok = 0 with zeros instead.
              o.ok = false;
            }
            char line[512];
            // The line is short enough to fit into the pipe's buffer, so the child can write it
            // and end before the parent reads. That matters because the parent reads only after
            // the child has ended.
            std::snprintf(line, sizeof line, "%d %.6f %lld %d %lld %.6f %d %ld %lld %lld %lld\n", o.ok ? 1 : 0,
                          o.seconds, o.sheets, o.layouts, o.placed, o.yield, o.stopped ? 1 : 0, o.peakKb, o.searched,
                          o.reused, o.split);
            return std::string(line);
          },
          readEnd);
      running.push_back({pid, readEnd, t});
    }
    // Wait for any child to end, then collect it.
    int status = 0;
    // WNOHANG returns 0 while no child has ended. The loop then sleeps briefly and looks again,
    // without tying itself to one child while another may end first.
    const pid_t done = waitpid(-1, &status, WNOHANG);
    if (done <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    for (std::size_t i = 0; i < running.size(); ++i) {
      if (running[i].pid != done) continue;
      // Already reaped: read what it wrote.
      Child c = running[i];
      const std::string text = qv::bench::readAll(c.fd);
      Outcome& o = c.task->outcome;
      int ok = 0, stopped = 0;
      // All eleven values must be read for the outcome to count. A child that ended before writing
      // gives an empty text, and ok stays false.
      if (std::sscanf(text.c_str(), "%d %lf %lld %d %lld %lf %d %ld %lld %lld %lld", &ok, &o.seconds, &o.sheets,
                      &o.layouts, &o.placed, &o.yield, &stopped, &o.peakKb, &o.searched, &o.reused, &o.split) == 11) {
        o.ok = ok != 0;
        o.stopped = stopped != 0;
      }
      // Erasing shifts the later entries, so the loop is left right after it; a waitpid call
      // reports one child.
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  qv::bench::JobSelection selection;
  double cap = 60.0;
  // 0 stands for "not given" and is replaced by --parallel after parsing. The check for a positive
  // number applies to a value given by the user.
  int refParallel = 0;
  bool withReference = true;
  CLI::App app("quorvane-compare: the program's search against the reference search");
  qv::bench::addJobOptions(app, selection);
  app.add_option("--ref-cap", cap, "Stop a reference run after this many seconds")->capture_default_str();
  app.add_option("--ref-parallel", refParallel, "reference runs side by side (default: --parallel)")
      ->check(CLI::PositiveNumber);
  bool noReference = false;
  app.add_flag("--no-reference", noReference, "run the program's search only");
  int workers = 0;
  app.add_option("--workers", workers, "threads of the program's search (0 = one per core)")
      ->check(CLI::Range(0, 256))
      ->capture_default_str();
  bool noSequential = false;
  app.add_flag("--no-sequential", noSequential, "no comparison with the program's search on 1 worker");
  CLI11_PARSE(app, argc, argv);
  withReference = !noReference;
  const std::vector<int>& cuts = selection.cutWidths;
  const int target = selection.target;
  const int parallel = selection.parallel;
  try {
    if (refParallel == 0) refParallel = parallel;
    const std::vector<PanelJob> jobs = qv::bench::selectedJobs(selection);

    std::random_device rd;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvane-compare-" + std::to_string(rd()));
    // Settles the thread count before the tasks are made, because that number later tells the
    // production tasks from those on 1 worker.
    const int threads = qv::searchWorkers(workers);
    // With a single thread the production run is already the run on 1 worker, so a second one
    // would compare it with itself.
    const bool withSequential = threads > 1 && !noSequential;
    std::vector<Task> tasks;
    for (int cut : cuts)
      for (const PanelJob& j : jobs)
        for (int kind = 0; kind < 3; ++kind) {  // production, reference, production on 1 worker
          if (kind == 1 && !withReference) continue;
          if (kind == 2 && !withSequential) continue;
          // Each kind of run gets a folder of its own, such as a01-4-fast and a01-4-ref, since the
          // files inside bear the same names and are compared later.
          const char* suffix = kind == 0 ? "-fast" : kind == 1 ? "-ref" : "-seq";
          tasks.push_back({&j,
                           cut,
                           kind != 1,
                           kind == 2 ? 1 : threads,
                           folder / (j.name + "-" + std::to_string(cut) + suffix),
                           {}});
        }
    // The production runs first (one at a time unless asked otherwise, for clean times), then the
    // runs on 1 worker, then the reference runs.
    std::vector<Task*> fastTasks, seqTasks, refTasks;
    // The pointers are taken only now that tasks is complete, because a growing vector moves its
    // elements. A task that is not fast is a reference run; of the others, the worker count
    // decides.
    for (Task& t : tasks) (!t.fast ? refTasks : t.workers == threads ? fastTasks : seqTasks).push_back(&t);
    if (threads == 1) seqTasks.clear();
    runAll(fastTasks, target, cap, parallel);
    runAll(seqTasks, target, cap, parallel);
    runAll(refTasks, target, cap, refParallel);

    std::printf("target %d %%, reference capped at %.0f s, %d worker%s\n", target, cap, threads,
                threads == 1 ? "" : "s");
    std::printf("%-6s %3s %5s %6s %9s %8s %8s %6s %7s %5s %7s %9s %4s", "job", "cut", "types", "pieces", "ref s",
                "fast s", "speedup", "sheets", "yield%", "LB", "peakMB", "bands", "same");
    if (withSequential) std::printf(" %7s %6s %5s %3s", "1w s", "x1w", "split", "1w");
    std::printf("\n");
    for (int cut : cuts) {
      std::vector<double> speedups;
      double fastMax = 0.0;
      long peakMax = 0;
      int same = 0, compared = 0, refDone = 0, sameSeq = 0;
      std::vector<double> seqSpeedups;
      for (const PanelJob& j : jobs) {
        // f is always found, as a production task is made for every job and cut width. r and q
        // stay null when their kind of run was switched off, so they are tested before use.
        const Task* f = nullptr;
        const Task* r = nullptr;
        const Task* q = nullptr;
        for (const Task& t : tasks)
          if (t.job == &j && t.cut == cut) (!t.fast ? r : t.workers == threads ? f : q) = &t;
        const int64_t pieces = qv::bench::pieceCount(j);
        const long long lb = static_cast<long long>(qv::bench::areaLowerBound(j, cut));
        const Outcome& fo = f->outcome;
        fastMax = std::max(fastMax, fo.seconds);
        peakMax = std::max(peakMax, fo.peakKb);
        char refText[32] = "-", speedText[32] = "-", sameText[32] = "-";
        if (r != nullptr) {
          const Outcome& ro = r->outcome;
          // Only a reference run that came to its own end has files worth comparing; a stopped one
          // holds a partial result.
          if (ro.ok && !ro.stopped) {
            ++refDone;
            std::snprintf(refText, sizeof refText, "%.2f", ro.seconds);
            const std::string name = j.name;
            // The runs count as the same when both the .OPT and the .kpz file agree byte for byte.
            const bool eq = fileBytes(f->folder / (name + ".OPT")) == fileBytes(r->folder / (name + ".OPT")) &&
                            fileBytes(f->folder / (name + ".kpz")) == fileBytes(r->folder / (name + ".kpz"));
            ++compared;
            if (eq) ++same;
            std::snprintf(sameText, sizeof sameText, "%s", eq ? "yes" : "NO");
            // Short reference runs are shown in the table but kept out of the median. The lower
            // limit of 1e-6 s keeps the division defined when the production time is zero. A
            // reference of 12 s against 0.05 s gives 240x.
            if (ro.seconds >= 1.0) speedups.push_back(ro.seconds / std::max(fo.seconds, 1e-6));
            std::snprintf(speedText, sizeof speedText, "%.0fx", ro.seconds / std::max(fo.seconds, 1e-6));
          } else {
            // The true time is unknown, so cap and speed-up are printed as lower limits: a cap of
            // 60 s against a production run of 0.5 s shows >60 and >120x.
            std::snprintf(refText, sizeof refText, ">%.0f", cap);
            std::snprintf(speedText, sizeof speedText, ">%.0fx", cap / std::max(fo.seconds, 1e-6));
            // At least this much: counts in the median as a lower bound.
            if (ro.ok) speedups.push_back(cap / std::max(fo.seconds, 1e-6));
          }
        }
        std::printf("%-6s %3d %5zu %6lld %9s %8.3f %8s %6lld %7.2f %5lld %7.1f %9lld %4s", j.name.c_str(), cut,
                    j.pieces.size(), static_cast<long long>(pieces), refText, fo.seconds, speedText, fo.sheets,
                    fo.yield, lb, fo.peakKb / 1024.0, fo.searched, sameText);
        if (q != nullptr) {
          const Outcome& so = q->outcome;
          const std::string name = j.name;
          // A failed run on 1 worker is never counted as identical, whatever files it left.
          const bool eq = so.ok && fileBytes(f->folder / (name + ".OPT")) == fileBytes(q->folder / (name + ".OPT")) &&
                          fileBytes(f->folder / (name + ".kpz")) == fileBytes(q->folder / (name + ".kpz"));
          if (eq) ++sameSeq;
          // How many times longer the run on 1 worker took; a value below 1 means that the extra
          // threads cost more than they gained.
          const double x = so.seconds / std::max(fo.seconds, 1e-6);
          seqSpeedups.push_back(x);
          std::printf(" %7.3f %5.1fx %5lld %3s", so.seconds, x, fo.split, eq ? "yes" : "NO");
        }
        std::printf("%s\n", fo.ok ? "" : " (production run failed)");
      }
      // The median needs sorted values: the middle one for an odd count, the mean of the middle
      // two for an even one. 10, 20, 40, 80 give 30, and an empty list gives 0.
      std::sort(speedups.begin(), speedups.end());
      const double median = speedups.empty() ? 0.0
                            : speedups.size() % 2 == 1
                                ? speedups[speedups.size() / 2]
                                : (speedups[speedups.size() / 2 - 1] + speedups[speedups.size() / 2]) / 2.0;
      // The two fractions have different bases: finished runs are set against all jobs, identical
      // ones against the finished runs that were compared.
      std::printf(
          "cut %d: production max %.3f s, peak %.1f MB; reference finished %d/%zu; identical %d/%d; median "
          "speed-up where the reference needs >= 1 s (capped runs at the cap): %.0fx (%zu jobs)\n",
          cut, fastMax, peakMax / 1024.0, refDone, jobs.size(), same, compared, median, speedups.size());
      if (withSequential) {
        std::sort(seqSpeedups.begin(), seqSpeedups.end());
        const std::size_t k = seqSpeedups.size();
        const double seqMedian = k == 0       ? 0.0
                                 : k % 2 == 1 ? seqSpeedups[k / 2]
                                              : (seqSpeedups[k / 2 - 1] + seqSpeedups[k / 2]) / 2.0;
        std::printf("cut %d: identical to 1 worker %d/%zu; median speed-up against 1 worker %.1fx\n", cut, sameSeq,
                    jobs.size(), seqMedian);
      }
    }
    // Removed only here, because the table above reads the layout and quote files of all runs.
    std::filesystem::remove_all(folder);
  } catch (const qv::IoError& e) {
    std::fprintf(stderr, "quorvane-compare: %s: %s\n", e.fileName().c_str(), e.reason().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane-compare: %s\n", e.what());
    return 1;
  }
  return 0;
}
