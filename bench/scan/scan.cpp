// quorvane-scan: a search for slow jobs. Runs the cabinet jobs with grain (grainJob in
// common/panels.h), a number of seeds per family, each once with the program's sheet search on
// --workers threads, and prints per job its time, sheets, peak memory and longest sheet search,
// then the slowest jobs and the median and largest time per family. Each job runs in a child
// process of its own, stopped at the job cap (and killed when it does not end soon after), so that
// no job can hold the scan up.
//
//   quorvane-scan [--seeds 50] [--first-seed 1] [--families g0sq,g40sq,...] [--jobs g40sq-17,...]
//                 [--cut 4] [--target 99] [--workers 0] [--job-cap 30] [--slowest 10]
//                 [--write FILE] [--write-count 8]
//
// --write: the slowest jobs (--write-count of them) as a benchmark file, each with a comment line
// saying where it came from and its time in this scan.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "common/child.h"
#include "common/panels.h"
#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/fast_search.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"

namespace {

using qv::bench::PanelJob;

// Done and Capped come from the child's own result line. Killed means that the parent sent
// SIGKILL, and Failed that the child ended without a usable line.
enum class End { Done, Capped, Killed, Failed };

// What the parent knows of one job. It starts as Failed, and runInChild changes that only on
// evidence of another end.
struct Outcome {
  End end = End::Failed;
  double seconds = 0.0;
  long long sheets = 0;
  long long placed = 0;
  // Taken from ru_maxrss, which Linux counts in kilobytes; the tables divide it by 1024 to show
  // MB.
  long peakKb = 0;
  double longestSheet = 0.0;  // seconds of the longest sheet search
  int longestAt = 0;          // which sheet search it was (1 = the first)
};

// A job of the scan with its result. Family and seed are kept beside the job so that the summary
// can group by family and the written file can name both.
struct Entry {
  PanelJob job;
  std::string family;
  int seed = 0;
  Outcome outcome;
};

// Presses Stop once the run is older than the cap.
class Watchdog {
 public:
  // The thread is started in the constructor's body, when done_ is already set up for it to read.
  // `control` is held by reference and must outlive this object.
  Watchdog(qv::RunControl& control, double cap) : control_(control) {
    thread_ = std::thread([this, cap] {
      const auto begin = std::chrono::steady_clock::now();
      while (!done_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A cap of 0 never stops the run. Past the cap the request is repeated at each poll, about
        // every 5 ms, until the destructor ends the loop.
        if (cap > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() > cap)
          control_.requestStop();
      }
    });
  }
  ~Watchdog() {
    // The flag has to be set before the join, or the join would wait for a loop that never ends.
    // The join itself is needed because destroying a joinable std::thread terminates the program.
    done_.store(true);
    thread_.join();
  }
  // The thread holds `this`, so the object must stay where it was made.
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  qv::RunControl& control_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Times each sheet's search: the longest, and which one it was.
class SheetClock : public qv::RunObserver {
 public:
  // The start of a sheet is also the end of the one before it, so the last sheet needs a call of
  // close() after the run. With starts at 0, 0.4 and 1.5 s and close() at 1.8 s, the sheets took
  // 0.4, 1.1 and 0.3 s: longest 1.1, number 2.
  void sheetStarted(const qv::RunProgress&, uint16_t, uint16_t, int32_t) override {
    close();
    ++sheet_;
    start_ = std::chrono::steady_clock::now();
  }
  // Ends the sheet in work (at the run's end).
  void close() {
    // Nothing has been started yet, as on the first sheetStarted; start_ would still be the
    // clock's epoch and give a meaningless time.
    if (sheet_ == 0) return;
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Strictly greater, so of two equal times the earlier sheet is kept.
    if (t > longest_) {
      longest_ = t;
      longestAt_ = sheet_;
    }
  }
  double longest() const { return longest_; }
  int longestAt() const { return longestAt_; }

 private:
  int sheet_ = 0;
  std::chrono::steady_clock::time_point start_{};
  double longest_ = 0.0;
  int longestAt_ = 0;
};

// The run of one job in this (child) process, as quorvane-compare runs it: entered, prepared,
// optimized and kept in `folder`. The line it returns: end seconds sheets placed, the longest
// sheet's seconds and number.
std::string runJob(const PanelJob& j, int cut, int target, int workers, double cap, const std::string& folder) {
  qv::SilentMessenger messenger;
  qv::Session session(messenger);
  session.workDir = folder;
  qv::bench::enterJob(session, j, cut);
  // The first number is the end: 0 finished, 1 stopped by the cap. runInChild takes 2 and above as
  // a failure, so 3 marks a job that could not be prepared.
  if (!qv::prepareSessionJob(session)) return "3 0 0 0 0 0\n";
  qv::FastSheetSearch search(workers);
  qv::Optimizer optimizer(search);
  SheetClock clock;
  optimizer.setObserver(&clock);
  double seconds = 0.0;
  qv::RunResult r;
  {
    // Declared after the optimizer and inside this block, so the thread is joined while the
    // control it presses still exists.
    Watchdog watchdog(optimizer.control(), cap);
    // Entering and preparing the job are not timed; the run and applyRun are.
    const auto begin = std::chrono::steady_clock::now();
    r = optimizer.run(qv::runInputFor(session, static_cast<uint16_t>(target)));
    // Closed straight after the run, or the time of applyRun would count as part of the last
    // sheet.
    clock.close();
    qv::applyRun(session, r);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  char line[128];
  std::snprintf(line, sizeof line, "%d %.6f %lld %lld %.6f %d\n", r.stopped ? 1 : 0, seconds,
                static_cast<long long>(r.sheets), static_cast<long long>(r.piecesPlaced), clock.longest(),
                clock.longestAt());
  return line;
}

// Runs one job in a child process; kills it when it has not ended `grace` seconds after the cap.
Outcome runInChild(const PanelJob& j, int cut, int target, int workers, double cap, const std::string& folder) {
  // The parent's side of one job: start the child, poll until it has ended, then read its line and
  // decide which End it was.
  int readEnd = -1;
  const pid_t pid = qv::bench::startChild(
      folder,
      [&] {
        // An exception inside the job becomes an ordinary result line with the failure number, so
        // the parent handles it like a job that could not be prepared.
        try {
          return runJob(j, cut, target, workers, cap, folder);
        } catch (...) {
          return std::string("3 0 0 0 0 0\n");
        }
      },
      readEnd);
  // Half the cap but at least 5 s: a cap of 30 s gives 15, so the kill comes after 45 s, and a cap
  // of 4 s gives 5, so after 9 s.
  const double grace = std::max(5.0, cap * 0.5);
  const auto begin = std::chrono::steady_clock::now();
  int status = 0;
  rusage usage{};
  bool killed = false;
  for (;;) {
    // WNOHANG returns 0 while the child runs, which leaves the loop free to watch the clock. wait4
    // fills `usage` for this child alone, whereas getrusage for children would give the largest
    // peak of all children so far.
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    const double age = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Stop is pressed inside the child by its Watchdog, and this is the fallback for a run that
    // does not react. After the kill the loop goes on until wait4 has collected the child;
    // `killed` keeps the signal from being sent twice.
    if (!killed && cap > 0 && age > cap + grace) {
      kill(pid, SIGKILL);
      killed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const double age = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // Reading only after the child has ended works because its one short line fits in the pipe's
  // buffer. A child that wrote more than the buffer holds would block and never end.
  const std::string text = qv::bench::readAll(readEnd);
  Outcome o;
  o.peakKb = usage.ru_maxrss;
  int stopped = 0;
  // The numbers count only when the child exited with status 0, all six fields were read and the
  // end number is 0 or 1.
  if (!killed && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
      std::sscanf(text.c_str(), "%d %lf %lld %lld %lf %d", &stopped, &o.seconds, &o.sheets, &o.placed, &o.longestSheet,
                  &o.longestAt) == 6 &&
      stopped < 2) {
    o.end = stopped != 0 ? End::Capped : End::Done;
  } else {
    o.end = killed ? End::Killed : End::Failed;
    // Without a result line the parent's own clock stands in. It also covers the child's start and
    // the job's preparation, so it is not quite the same measure as a finished job's time.
    o.seconds = age;
  }
  return o;
}

const char* endText(End e) {
  switch (e) {
    case End::Done: return "done";
    case End::Capped: return "cap";
    case End::Killed: return "killed";
    case End::Failed: return "FAILED";
  }
  return "?";
}

// Takes a copy because it sorts. An even count gives the mean of the two middle values: 1, 2, 4, 8
// gives 3.
double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t k = v.size();
  return k % 2 == 1 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) / 2.0;
}

// The time that 90 % of the jobs need at most (the nearest rank).
double ninetieth(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  // 10 times give 99 / 10 = 9, 11 give 108 / 10 = 10, and a single one gives 18 / 10 = 1, so rank
  // - 1 is a valid index for every list that is not empty.
  const std::size_t rank = (v.size() * 9 + 9) / 10;  // ceil(0.9 n), at least 1
  return v[rank - 1];
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
  return text;
}

}  // namespace

// Chooses the jobs, runs them one after another in child processes, prints the tables and writes
// the file if asked. Once the options are parsed, it returns 0 on success, 1 on an error that
// ended the scan and 2 when the summary counted failed jobs. A capped or killed job is a result,
// not a failure.
int main(int argc, char** argv) {
  int seeds = 50;
  int firstSeed = 1;
  std::vector<std::string> familyNames;
  std::vector<std::string> jobNames;
  int cut = 4;
  int target = 99;
  int workers = 0;
  double cap = 30.0;
  int slowest = 10;
  std::string writeFile;
  std::string keepFolder;
  int writeCount = 8;
  CLI::App app("quorvane-scan: the cabinet jobs with grain, many seeds, in search of slow jobs");
  app.add_option("--seeds", seeds, "seeds per family")->check(CLI::Range(1, 1000000))->capture_default_str();
  app.add_option("--first-seed", firstSeed, "the first seed")->check(CLI::Range(1, 99999999))->capture_default_str();
  app.add_option("--families", familyNames, "families, comma separated (default: every family)")->delimiter(',');
  app.add_option("--jobs", jobNames, "these jobs only, by name (g40sq-17,...), instead of the seeds")->delimiter(',');
  app.add_option("--cut", cut, "cut width in mm")->check(CLI::Range(0, 255))->capture_default_str();
  app.add_option("--target", target, "target yield in per cent")->check(CLI::Range(1, 100))->capture_default_str();
  app.add_option("--workers", workers, "threads of the program's search (0 = one per core)")
      ->check(CLI::Range(0, 256))
      ->capture_default_str();
  app.add_option("--job-cap", cap, "Stop a job after this many seconds (0 = never)")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  app.add_option("--slowest", slowest, "slowest jobs listed at the end")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  app.add_option("--write", writeFile, "write the slowest jobs to this benchmark file");
  app.add_option("--keep", keepFolder,
                 "keep each job's files (quote, layouts, pieces) in FOLDER/<job>, to compare two builds' files");
  app.add_option("--write-count", writeCount, "jobs written by --write")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  // This macro contains a return: with --help or a bad option, main ends here with the parser's
  // exit code.
  CLI11_PARSE(app, argc, argv);

  try {
    std::vector<qv::bench::GrainFamily> families;
    // The families keep the order of grainFamilies, whatever the order on the command line. The
    // loop after this one then refuses a name that matched none.
    for (const qv::bench::GrainFamily& f : qv::bench::grainFamilies())
      if (familyNames.empty() || std::find(familyNames.begin(), familyNames.end(), f.name()) != familyNames.end())
        families.push_back(f);
    for (const std::string& name : familyNames)
      if (std::none_of(families.begin(), families.end(), [&](const auto& f) { return f.name() == name; }))
        throw std::runtime_error("no family " + name);

    std::vector<Entry> entries;
    if (!jobNames.empty()) {
      for (const std::string& name : jobNames) {
        std::optional<PanelJob> j = qv::bench::grainJobNamed(name);
        if (!j) throw std::runtime_error("no job " + name + " (a family and a seed: g40sq-17)");
        // grainJobNamed has accepted the name, so there is a dash and the digits after it fit an
        // int.
        const std::size_t dash = name.find('-');
        entries.push_back({*j, name.substr(0, dash), std::stoi(name.substr(dash + 1)), {}});
      }
    } else {
      // Seed after seed, every family at each seed: a scan cut short has seen each family alike.
      for (int s = firstSeed; s < firstSeed + seeds; ++s)
        for (const qv::bench::GrainFamily& f : families)
          entries.push_back({qv::bench::grainJob(f, s), f.name(), s, {}});
    }

    std::random_device rd;
    // The random number keeps scans that run at the same time out of each other's folders. With
    // --keep the folder is the user's own, and nothing in it is removed.
    const std::filesystem::path folder =
        keepFolder.empty() ? std::filesystem::temp_directory_path() / ("quorvane-scan-" + std::to_string(rd()))
                           : std::filesystem::path(keepFolder);
    // Resolved once, so that the heading, every child and the written file all use the same number
    // of threads.
    const int threads = qv::searchWorkers(workers);
    std::printf("cut %d mm, target %d %%, %d worker%s, job cap %g s, %zu jobs\n", cut, target, threads,
                threads == 1 ? "" : "s", cap, entries.size());
    std::printf("%-12s %5s %6s %9s %6s %5s %9s %7s %6s %8s %4s\n", "job", "types", "pieces", "time s", "sheets", "LB",
                "placed", "peakMB", "end", "sheet s", "at");
    // Flushed before a child starts, because a forked child gets a copy of any output still in the
    // buffer. It also makes the heading, and below each row, appear at once when the output goes
    // to a pipe or file.
    std::fflush(stdout);
    for (Entry& e : entries) {
      const std::filesystem::path jobFolder = folder / e.job.name;
      e.outcome = runInChild(e.job, cut, target, threads, cap, jobFolder.string());
      // runInChild returns after it has waited for the child, so by now the child no longer writes
      // to this folder.
      if (keepFolder.empty()) std::filesystem::remove_all(jobFolder);
      const Outcome& o = e.outcome;
      std::printf("%-12s %5zu %6lld %9.3f %6lld %5lld %4lld/%-4lld %7.1f %6s %8.3f %4d\n", e.job.name.c_str(),
                  e.job.pieces.size(), static_cast<long long>(qv::bench::pieceCount(e.job)), o.seconds, o.sheets,
                  static_cast<long long>(qv::bench::areaLowerBound(e.job, cut)), o.placed,
                  static_cast<long long>(qv::bench::pieceCount(e.job)), o.peakKb / 1024.0, endText(o.end),
                  o.longestSheet, o.longestAt);
      std::fflush(stdout);
    }
    if (keepFolder.empty()) std::filesystem::remove_all(folder);

    std::vector<const Entry*> bySlowness;
    for (const Entry& e : entries) bySlowness.push_back(&e);
    // Stable, so jobs with equal times stay in the order they were run. The pointers lead into
    // `entries`, which must not grow or be reordered from here on.
    std::stable_sort(bySlowness.begin(), bySlowness.end(),
                     [](const Entry* a, const Entry* b) { return a->outcome.seconds > b->outcome.seconds; });
    const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(slowest), bySlowness.size());
    if (shown > 0) {
      std::printf("\nslowest %zu:\n", shown);
      for (std::size_t i = 0; i < shown; ++i) {
        const Entry& e = *bySlowness[i];
        std::printf("%-12s %9.3f s %6lld sheets %7.1f MB %-6s longest sheet %.3f s (search %d)\n", e.job.name.c_str(),
                    e.outcome.seconds, e.outcome.sheets, e.outcome.peakKb / 1024.0, endText(e.outcome.end),
                    e.outcome.longestSheet, e.outcome.longestAt);
      }
    }

    std::printf("\n%-8s %5s %9s %9s %9s %-12s %8s %6s %7s\n", "family", "jobs", "median s", "90% s", "max s", "slowest",
                "over 1s", "capped", "peakMB");
    int failed = 0;
    for (const qv::bench::GrainFamily& f : families) {
      std::vector<double> times;
      const Entry* worst = nullptr;
      int overOne = 0, capped = 0;
      long peak = 0;
      for (const Entry& e : entries) {
        if (e.family != f.name()) continue;
        times.push_back(e.outcome.seconds);
        // Strictly slower, so the first of equally slow jobs is named.
        if (worst == nullptr || e.outcome.seconds > worst->outcome.seconds) worst = &e;
        if (e.outcome.seconds > 1.0) ++overOne;
        // Both ran past the cap, whether Stop worked or the kill was needed, so they share one
        // column.
        if (e.outcome.end == End::Capped || e.outcome.end == End::Killed) ++capped;
        if (e.outcome.end == End::Failed) ++failed;
        peak = std::max(peak, e.outcome.peakKb);
      }
      // With --jobs a family may have no job at all; leaving here also means that `worst` is not
      // null below.
      if (times.empty()) continue;
      std::printf("%-8s %5zu %9.3f %9.3f %9.3f %-12s %8d %6d %7.1f\n", f.name().c_str(), times.size(), median(times),
                  ninetieth(times), worst->outcome.seconds, worst->job.name.c_str(), overOne, capped, peak / 1024.0);
    }
    if (failed > 0) std::printf("%d job%s FAILED\n", failed, failed == 1 ? "" : "s");
    std::printf("(a capped job counts at the time it was stopped)\n");

    if (!writeFile.empty()) {
      // The text goes to a neighbouring file that is renamed at the end, so a failure while
      // writing leaves an existing file of the wanted name as it was. The same folder means the
      // same file system, which rename needs.
      const std::string temp = writeFile + ".tmp";
      {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) throw qv::IoError(temp, std::strerror(errno));
        out << "# The slowest cabinet jobs with grain of a scan (quorvane-scan, cut width " << cut << ", " << threads
            << " worker" << (threads == 1 ? "" : "s") << ", " << today() << ").\n";
        out << "# One job a line: name;piece types;sheet length;sheet width;length,width,quantity[,n];...  "
               "(\"n\": the piece may not turn)\n";
        for (std::size_t i = 0; i < std::min<std::size_t>(static_cast<std::size_t>(writeCount), bySlowness.size());
             ++i) {
          const Entry& e = *bySlowness[i];
          char note[160];
          // The note begins "# name:", the form that the test of the fixed slow jobs looks for,
          // and readJobs skips it as a comment.
          std::snprintf(note, sizeof note, "# %s: family %s, seed %d; %.2f s, %lld sheets, %.0f MB (%s)\n",
                        e.job.name.c_str(), e.family.c_str(), e.seed, e.outcome.seconds, e.outcome.sheets,
                        e.outcome.peakKb / 1024.0, endText(e.outcome.end));
          out << note << qv::bench::jobLine(e.job) << "\n";
        }
        // Pushes out the buffered text so that a full disk shows in the stream's state now, before
        // the rename. The block around the stream then closes the file first.
        out.flush();
        if (!out) throw qv::IoError(temp, std::strerror(errno));
      }
      std::error_code ec;
      std::filesystem::rename(temp, writeFile, ec);
      if (ec) throw qv::IoError(writeFile, ec.message());
      std::printf("wrote %s\n", writeFile.c_str());
    }
    return failed > 0 ? 2 : 0;
  } catch (const qv::IoError& e) {
    // Handlers are tried in order; this one stands first so that the message can name the file as
    // well as the reason.
    std::fprintf(stderr, "quorvane-scan: %s: %s\n", e.fileName().c_str(), e.reason().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane-scan: %s\n", e.what());
    return 1;
  }
}
