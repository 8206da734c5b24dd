// quorvane-stock: the plan over the shop's stock on every job of a benchmark file. Each job gets a
// generated store of remainders and standard sheets (stock/jobstock.h) and is planned four ways: the
// per-sheet run's flow over the remainders then the job's sheet (flow), the fewest-sheets plan
// without the store (plain), the plan over the store (stock) and over the store and the standard
// sheets (stock+std). Every run is made in a child process of its own in a scratch folder, kept
// there (applyRun) and checked (stock/stockcheck.h). See ../README.md.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/child.h"
#include "common/options.h"
#include "common/panels.h"
#include "core/base/messages.h"
#include "core/model/jobfiles.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/planner/fewestsheets.h"
#include "core/planner/stock.h"
#include "stock/jobstock.h"
#include "stock/stockcheck.h"

namespace {

using qv::bench::PanelJob;

enum class Mode { Flow, Plain, Stock, StockStandard };
// main walks this list and not the --modes option, so runs and rows keep this order however the
// option lists them, and a mode given twice runs once.
constexpr Mode kModes[] = {Mode::Flow, Mode::Plain, Mode::Stock, Mode::StockStandard};

// main selects modes by comparing these names with the option's values, so they must match the
// defaults in Options and the IsMember list. They also end the scratch folders' names.
const char* modeName(Mode m) {
  switch (m) {
    case Mode::Flow: return "flow";
    case Mode::Plain: return "plain";
    case Mode::Stock: return "stock";
    case Mode::StockStandard: return "stock+std";
  }
  return "";
}

// The modes that are judged against the baselines by worseThan. Flow cuts remainders too, but it
// is one of those baselines.
bool overStock(Mode m) { return m == Mode::Stock || m == Mode::StockStandard; }

struct Options : qv::bench::JobSelection {
  double timeLimit = 10.0;  // the plans' time limit, seconds
  int threads = 0;          // the search threads (0: one per core)
  std::vector<std::string> modes{"flow", "plain", "stock", "stock+std"};
  bool keep = false;  // keep every scratch folder
};

// Filled in the child by runMode, sent as text by report and rebuilt in the parent by readReport,
// so a new field needs a line in both or the parent sees its default. Two fields travel otherwise:
// ran is set by the report's closing line, and peakKb comes from wait4.
struct Outcome {
  bool ran = false;  // the child reported
  double seconds = 0.0;
  bool complete = false;  // every piece placed
  long long newSheets = 0;
  long long newArea = 0;  // mm²
  long long remainders = 0;
  long long remainderArea = 0;  // mm²
  long long bound = 0;          // new sheets (0: none)
  long long areaBound = 0;      // mm², several sizes (0: none)
  bool severalSizes = false;
  bool proven = false;
  std::vector<std::string> faults;
  long peakKb = 0;
};

double m2(long long mm2) { return static_cast<double>(mm2) / 1e6; }

// One job in one mode, in `folder`: the stock written, the job entered and prepared, planned, kept
// and checked.
Outcome runMode(const PanelJob& j, int cut, Mode mode, const Options& o, const std::filesystem::path& folder) {
  Outcome out;
  // The files go to the folder the session is then pointed at, while this copy in memory stays as
  // the reference for the checks after the plan is kept.
  const qv::bench::JobStock stock = qv::bench::makeJobStock(j.name, j.length, j.width);
  qv::bench::writeJobStock(folder.string(), stock);
  qv::SilentMessenger messenger;
  qv::Session session(messenger);
  session.workDir = folder.string();
  qv::bench::enterJob(session, j, cut);
  // The usable remainders and slot 1 carry exactly these two names; the job must carry them too,
  // or the generated stock would not be of its material and type.
  session.job.material.set(qv::bench::kStockMaterial);
  session.job.sheetType.set(qv::bench::kStockType);
  // The outcome returned here still reaches the parent through report: ran becomes true there,
  // complete stays false, and the fault makes the run count as failed.
  if (!qv::prepareSessionJob(session)) {
    out.faults.push_back("the job cannot be prepared");
    return out;
  }
  const qv::RunInput input = qv::runInputFor(session, static_cast<uint16_t>(o.target));
  qv::PlanOptions options;
  options.timeLimitSeconds = o.timeLimit;
  options.searchThreads = o.threads;
  // Flow and Stock get the same options here and differ only in the planner called below; Plain
  // alone has the remainders switched off.
  options.useRemainders = mode != Mode::Plain;
  options.standardSheets = mode == Mode::StockStandard;
  // The timed span covers the planning, and for flow also the count against the stock, but neither
  // the keeping of the plan nor its checks.
  const auto begin = std::chrono::steady_clock::now();
  qv::RunResult r;
  if (mode == Mode::Flow) {
    r = qv::planner::remaindersThenSheets(input, options);
    // As the planner compares it: its new sheets and remainders counted against the stock.
    qv::planner::describeStockUse(r, qv::planner::readStock(input, options, j.length, j.width));
  } else {
    qv::FewestSheetsPlanner planner;
    r = planner.plan(input, options);
  }
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // Must come before the checks, since keptFilesFaults reads what keeping the plan leaves in the
  // folder.
  qv::applyRun(session, r);

  qv::bench::AllowedStock allowed;
  // Only the job's own sheet may be bought, and in stock+std also its half from slot 5. The other
  // slots hold other materials or types, so their sizes are not listed.
  allowed.newSizes.push_back({j.length, j.width});
  if (mode == Mode::StockStandard) allowed.newSizes.push_back({stock.standard[5].length, stock.standard[5].width});
  allowed.remainders = mode != Mode::Plain;
  qv::bench::StockUse use;
  auto add = [&](std::vector<std::string> faults) {
    for (std::string& f : faults) out.faults.push_back(std::move(f));
  };
  // This call has to be the first of the three: it resets and fills use, which the next two
  // compare the result and the files with.
  add(qv::bench::layoutFaults(r.records, input.job, input.pieceTypes, stock, allowed, use));
  add(qv::bench::resultFaults(r, input.job, stock, use));
  if (overStock(mode) && !r.overStock) out.faults.push_back("the result is not a plan over the stock");
  add(qv::bench::keptFilesFaults(folder.string(), session.path(session.layoutFileName),
                                 session.path(session.quoteFileName), r, stock, use));
  // Completeness needs both the result's own claim and the count made from its records. The sheet
  // and area figures that follow come from that count too, not from what the result says.
  out.complete = r.allPlaced() && use.piecesPlaced == r.totalPieces;
  out.newSheets = use.newSheets;
  out.newArea = use.newArea;
  out.remainders = static_cast<long long>(use.remainders.size());
  out.remainderArea = use.remainderArea;
  // Flow leaves these at their defaults, and the table shows a dash for its bound and its proof.
  if (mode != Mode::Flow) {
    out.severalSizes = r.overStock && r.severalSizes;
    out.bound = r.lowerBound;
    out.areaBound = r.areaLowerBound;
    out.proven = r.provenFewest();
  }
  return out;
}

// The child's report: one value a line, then one line per fault.
std::string report(const Outcome& r) {
  std::ostringstream s;
  // The bools go out as 0 or 1, the form that >> reads back into a bool.
  s << "seconds " << r.seconds << "\ncomplete " << r.complete << "\nnewSheets " << r.newSheets << "\nnewArea "
    << r.newArea << "\nremainders " << r.remainders << "\nremainderArea " << r.remainderArea << "\nbound " << r.bound
    << "\nareaBound " << r.areaBound << "\nseveral " << r.severalSizes << "\nproven " << r.proven << "\n";
  // A fault's text has to stay on one line, because readReport would take a second line for a key
  // of its own.
  for (const std::string& f : r.faults) s << "fault " << f << "\n";
  // Written last, so a report that breaks off lacks it and the parent can tell that the child did
  // not finish.
  s << "end\n";
  return s.str();
}

// Rebuilds an outcome from the child's text. An unknown key is passed over and a missing one
// leaves its field at the default, so only the end line tells a whole report from a partial one.
Outcome readReport(const std::string& text) {
  Outcome r;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Splitting at the first space alone keeps the spaces inside a fault: "fault layout 2 holds no
    // piece" gives the key "fault" and the value "layout 2 holds no piece". A line without a
    // space, such as "end", is all key.
    const std::size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    std::istringstream v(value);
    if (key == "seconds")
      v >> r.seconds;
    else if (key == "complete")
      v >> r.complete;
    else if (key == "newSheets")
      v >> r.newSheets;
    else if (key == "newArea")
      v >> r.newArea;
    else if (key == "remainders")
      v >> r.remainders;
    else if (key == "remainderArea")
      v >> r.remainderArea;
    else if (key == "bound")
      v >> r.bound;
    else if (key == "areaBound")
      v >> r.areaBound;
    else if (key == "several")
      v >> r.severalSizes;
    else if (key == "proven")
      v >> r.proven;
    else if (key == "fault")
      r.faults.push_back(value);
    else if (key == "end")
      r.ran = true;
  }
  return r;
}

// Runs one job and mode in a child process; its peak memory is the child's.
Outcome runInChild(const PanelJob& j, int cut, Mode mode, const Options& o, const std::filesystem::path& folder) {
  // Files left under the same name must not reach the checks; removing a folder that does not
  // exist is no error.
  std::filesystem::remove_all(folder);
  int readEnd = -1;
  const pid_t pid = qv::bench::startChild(
      folder.string(),
      [&] {
        // If runMode throws, r keeps its defaults, so the report carries zeros and the failure's
        // text. Whatever runMode had gathered up to then is lost.
        Outcome r;
        try {
          r = runMode(j, cut, mode, o, folder);
        } catch (const std::exception& e) {
          r.faults.push_back(std::string("the run failed: ") + e.what());
        } catch (...) {
          r.faults.push_back("the run failed");
        }
        return report(r);
      },
      readEnd);
  // The report is read to its end before the wait. The other way round, a child blocked on writing
  // a long report would never exit, and the parent would wait for it forever.
  const std::string text = qv::bench::readAll(readEnd);
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child; getrusage for the children would give the highest
  // peak among those waited for so far.
  wait4(pid, &status, 0, &usage);
  Outcome r = readReport(text);
  // Without the end line the run gets a fault, whatever values arrived, so its folder is kept and
  // it counts as failed.
  if (!r.ran) {
    r.faults.push_back(WIFSIGNALED(status)
                           ? "the child ended by signal " + std::to_string(WTERMSIG(status))
                           : "the child ended without its report, status " + std::to_string(WEXITSTATUS(status)));
  }
  r.peakKb = usage.ru_maxrss;
  return r;
}

// Takes a copy, so sorting leaves the caller's times in run order. An even count averages the
// middle two: 1, 2, 3 and 10 give 2.5. An empty list gives 0.
double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The lower bound in the unit the plan is judged by: an area when new sheets come in several sizes
// (3720000 mm² prints as "3.72 m2"), otherwise a number of sheets. A bound of 0 means none and
// prints as a dash.
std::string boundText(const Outcome& r, Mode mode) {
  char text[32];
  if (mode == Mode::Flow) return "-";
  if (r.severalSizes) {
    if (r.areaBound <= 0) return "-";
    std::snprintf(text, sizeof text, "%.2f m2", m2(r.areaBound));
  } else {
    if (r.bound <= 0) return "-";
    std::snprintf(text, sizeof text, "%lld", r.bound);
  }
  return text;
}

// Whether `a` (a plan over the stock) buys more new sheets, or more new area, than `b`.
// Where a plan over the stock buys more than a plan to beat: more new sheets, more new area. With
// new sheets of several sizes (stock+std) what counts is the area (three half sheets for two full
// ones save area); more sheets count there only at the same area.
struct Worse {
  bool sheets = false;
  bool area = false;
  // Silences extra sheets in any() only. main still counts such a job under more sheets, so that
  // column can be above 0 while the job is not counted as worse.
  bool lessArea = false;
  bool any() const { return area || (sheets && !lessArea); }
};
Worse worseThan(const Outcome& a, const Outcome& b) {
  Worse w;
  // A baseline that did not report or did not place each piece sets no mark to beat: its low sheet
  // count would come from missing pieces.
  if (!b.ran || !b.complete) return w;
  // The reverse case: an incomplete plan against a complete baseline is worse on both counts,
  // however few sheets it used. A child that died lands here too, as its complete stays false.
  if (!a.complete) return {true, true};
  w.sheets = a.newSheets > b.newSheets;
  w.area = a.newArea > b.newArea;
  w.lessArea = a.newArea < b.newArea;
  return w;
}

// Sums for one mode at one cut width; main starts a new set for each width and adds only failed
// and worse into the counts that decide the exit code.
struct Totals {
  long long newSheets = 0, newArea = 0, remainders = 0, remainderArea = 0;
  int proven = 0, failed = 0, runs = 0;
  std::vector<double> times;
  long peakKb = 0;
  // Plans over the stock: jobs on which they buy more than plain, than flow, and than either.
  int moreSheetsThanPlain = 0, moreAreaThanPlain = 0, moreSheetsThanFlow = 0, moreAreaThanFlow = 0, worse = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.cutWidths = {4};
  CLI::App app(
      "quorvane-stock: the plan over the shop's stock, against the flow over the remainders and the plain plan");
  qv::bench::addJobOptions(app, o);
  app.add_option("--time-limit", o.timeLimit, "the plans' time limit, seconds")->capture_default_str();
  app.add_option("--threads", o.threads, "search threads (0: one per core)")->capture_default_str();
  app.add_option("--modes", o.modes, "modes, comma separated: flow, plain, stock, stock+std")
      ->delimiter(',')
      ->check(CLI::IsMember({"flow", "plain", "stock", "stock+std"}))
      ->capture_default_str();
  app.add_flag("--keep", o.keep, "keep every run's scratch folder (those of failed checks are always kept)");
  CLI11_PARSE(app, argc, argv);
  std::vector<Mode> modes;
  for (Mode m : kModes)
    if (std::find(o.modes.begin(), o.modes.end(), modeName(m)) != o.modes.end()) modes.push_back(m);
  try {
    const std::vector<PanelJob> jobs = qv::bench::selectedJobs(o);
    // The random number in the name keeps benchmarks running at the same time in separate folders.
    std::random_device rd;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quorvane-stock-" + std::to_string(rd()));
    std::printf(
        "plan time limit %.0f s; per job: a store of %d usable remainders and 3 to leave alone, "
        "MoreUsed.db with the job's sheet and its half\n",
        o.timeLimit, qv::bench::kUsableRemainders);
    std::printf("%-5s %3s %-9s | %4s %8s | %4s %7s | %9s %6s | %7s %7s | %s\n", "job", "cut", "mode", "new", "new m2",
                "rem", "rem m2", "bound", "proven", "time s", "peakMB", "check");
    int failedRuns = 0, worseJobs = 0;
    for (int cut : o.cutWidths) {
      std::map<Mode, Totals> totals;
      for (const PanelJob& j : jobs) {
        std::map<Mode, Outcome> got;
        for (Mode m : modes) {
          const std::filesystem::path folder = root / (j.name + "-" + std::to_string(cut) + "-" + modeName(m));
          Outcome r = runInChild(j, cut, m, o, folder);
          std::printf("%-5s %3d %-9s | %4lld %8.2f | %4lld %7.2f | %9s %6s | %7.2f %7.1f | %s\n", j.name.c_str(), cut,
                      modeName(m), r.newSheets, m2(r.newArea), r.remainders, m2(r.remainderArea),
                      boundText(r, m).c_str(),
                      m == Mode::Flow ? "-"
                      : r.proven      ? "yes"
                                      : "no",
                      r.seconds, r.peakKb / 1024.0, r.faults.empty() ? "ok" : "FAILED");
          for (const std::string& f : r.faults)
            std::printf("    *** %s %s: %s\n", j.name.c_str(), modeName(m), f.c_str());
          // A failed run's files stay for inspection even without --keep.
          if (!r.faults.empty())
            std::printf("    *** the run's files are kept in %s\n", folder.c_str());
          else if (!o.keep)
            std::filesystem::remove_all(folder);
          // Puts the row out before the next run starts, even into a file or pipe, where stdio
          // would otherwise hold it back until a block is full.
          std::fflush(stdout);
          Totals& t = totals[m];
          t.runs += 1;
          t.newSheets += r.newSheets;
          t.newArea += r.newArea;
          t.remainders += r.remainders;
          t.remainderArea += r.remainderArea;
          if (r.proven) t.proven += 1;
          if (!r.faults.empty()) t.failed += 1;
          t.times.push_back(r.seconds);
          t.peakKb = std::max(t.peakKb, r.peakKb);
          // Moved only here, after the row and the totals have used it; the comparison below needs
          // the outcomes of all the job's modes together.
          got[m] = std::move(r);
        }
        for (Mode m : modes) {
          if (!overStock(m)) continue;
          Totals& t = totals[m];
          // A baseline left out of --modes leaves its Worse at the defaults, so with stock alone
          // no job can count as worse.
          Worse plain, flow;
          if (got.count(Mode::Plain)) plain = worseThan(got[m], got[Mode::Plain]);
          if (got.count(Mode::Flow)) flow = worseThan(got[m], got[Mode::Flow]);
          t.moreSheetsThanPlain += plain.sheets;
          t.moreAreaThanPlain += plain.area;
          t.moreSheetsThanFlow += flow.sheets;
          t.moreAreaThanFlow += flow.area;
          // Adds at most one per job: a job worse than both plain and flow counts in the columns
          // of each, but once here.
          t.worse += plain.any() || flow.any();
        }
      }
      std::printf("cut %d totals:\n", cut);
      for (Mode m : modes) {
        const Totals& t = totals[m];
        std::printf("  %-9s new %lld sheets, %.2f m2; remainders %lld, %.2f m2; ", modeName(m), t.newSheets,
                    m2(t.newArea), t.remainders, m2(t.remainderArea));
        if (m != Mode::Flow) std::printf("proven %d/%d; ", t.proven, t.runs);
        // With no jobs the times are empty; median then gives 0, and the maximum needs its own
        // guard because max_element would return end().
        std::printf("median %.2f s, max %.2f s, peak %.1f MB; check failed %d\n", median(t.times),
                    t.times.empty() ? 0.0 : *std::max_element(t.times.begin(), t.times.end()), t.peakKb / 1024.0,
                    t.failed);
        if (overStock(m))
          std::printf(
              "  %-9s buys more than plain or flow on %d jobs (must be 0): more sheets than plain %d, more "
              "area than plain %d, more sheets than flow %d, more area than flow %d\n",
              "", t.worse, t.moreSheetsThanPlain, t.moreAreaThanPlain, t.moreSheetsThanFlow, t.moreAreaThanFlow);
        failedRuns += t.failed;
        worseJobs += t.worse;
      }
      std::fflush(stdout);
    }
    std::error_code ignored;
    // Any kept folder leaves the root non-empty, and so in place. If the root was never made,
    // is_empty sets the error code and returns false instead of throwing.
    if (std::filesystem::is_empty(root, ignored)) std::filesystem::remove_all(root, ignored);
    // Exit status 2 means that runs finished but some failed their check or bought more than a
    // baseline, and 1 that an exception stopped the benchmark. Either count alone is enough for 2.
    if (failedRuns > 0 || worseJobs > 0) {
      std::printf(
          "*** %d runs failed their check (the lines marked ***); a plan over the stock bought more than plain "
          "or flow %d times\n",
          failedRuns, worseJobs);
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane-stock: %s\n", e.what());
    return 1;
  }
  return 0;
}
