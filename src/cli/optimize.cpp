// quorvane-cli optimize JOB.kpz [--target PERCENT]: what the main window's Optimize does after its
// save question, without a window: prepare the job, run the optimization on the job's own sheet,
// write the layout file next to the quote file and the totals into the job, and print the result.
// With --fewest-sheets [--time-limit SECONDS] the fewest-sheets plan is made instead, and its
// bound printed; with --remainders and/or --standard-sheets as well, the plan over the shop's stock
// (the remainders of the job folder's residuo.db, the standard and half sheets of its MoreUsed.db),
// which prints the new sheets it needs, the remainders it cuts (marked used as its layouts are saved)
// and its bound in new sheets (in m² of new sheets when they are of several sizes).

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "commands.h"
#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/messages.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/model/settingsfile.h"
#include "core/optimizer/default_search.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/optimizer/search.h"
#include "core/planner/fewestsheets.h"
#include "core/remainders/pendingmarks.h"

namespace qv::cli {

namespace {

constexpr int kDefaultTarget = 99;

// Strips spaces and tabs at both ends. Text made of nothing else becomes empty, which both number
// readers below refuse.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// A whole decimal number, or nothing.
std::optional<int> wholeNumber(const std::string& text) {
  const std::string t = trim(text);
  // Nine characters, sign included, keep the value at 999999999 or less, so std::stoi below cannot
  // overflow and throw. Longer text is refused even if it is just leading zeros.
  if (t.empty() || t.size() > 9) return std::nullopt;
  std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  // A sign alone has to be caught here, because the digit loop would pass it and std::stoi would
  // throw.
  if (i == t.size()) return std::nullopt;
  for (std::size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
  return std::stoi(t);
}

// The target yield of the desktop program's settings ("Porcentaje de Optimizacion", limited to
// 90..99), else 99.
int settingsTarget() {
  const std::string file = defaultSettingsPath();
  return file.empty() ? kDefaultTarget : SettingsFile(file).targetYield();
}

// The fewest-sheets plan's time limit as typed: a number of seconds above 0, at most a day.
std::optional<double> secondsLimit(const std::string& text) {
  const std::string t = trim(text);
  char* end = nullptr;
  const double v = t.empty() ? 0.0 : std::strtod(t.c_str(), &end);
  // The end pointer must reach the end of the text, so "10s" is refused while "1e2" gives 100
  // seconds. Writing !(v > 0.0) instead of v <= 0.0 also refuses "nan", and the upper limit
  // refuses "inf".
  if (t.empty() || end != t.c_str() + t.size() || !(v > 0.0) || v > 86400.0) return std::nullopt;
  return v;
}

// The fewest-sheets plan's progress on a terminal: best sheets, bound, elapsed time.
class PlanProgressLine : public PlanObserver {
 public:
  PlanProgressLine(bool enabled, const Language& language) : enabled_(enabled), language_(language) {}
  void planProgress(const PlanProgress& p) override {
    if (!enabled_) return;
    const std::string line =
        p.overStock
            ? format(language_.translate("Cli", "Best plan %lld new sheets, %d remainders, bound %lld, elapsed %s")
                         .c_str(),
                     static_cast<long long>(p.bestSheets), p.remaindersUsed, static_cast<long long>(p.lowerBound),
                     elapsedText(p.elapsedSeconds).c_str())
            : format(language_.translate("Cli", "Best plan %lld sheets, bound %lld, elapsed %s").c_str(),
                     static_cast<long long>(p.bestSheets), static_cast<long long>(p.lowerBound),
                     elapsedText(p.elapsedSeconds).c_str());
    std::fprintf(stderr, "\r\033[K%s", line.c_str());
    std::fflush(stderr);
    shown_ = true;
  }
  void clear() {
    if (enabled_ && shown_) std::fputs("\r\033[K", stderr);
  }

 private:
  bool enabled_;
  const Language& language_;
  bool shown_ = false;
};

// One square metre is 1,000,000 mm², so a sheet of 2440 x 1220 mm, 2976800 mm², prints as 2.98 m².
std::string squareMetres(int64_t mm2) { return format("%.2f m²", static_cast<double>(mm2) * 0.000001); }

std::string newSheetsText(int64_t n) {
  return format("%lld %s", static_cast<long long>(n), n == 1 ? "new sheet" : "new sheets");
}

// The bound of a plan over the stock: in new sheets, or with new sheets of several sizes in their area.
// A plan that buys nothing needs no bound to be the fewest.
std::string stockBoundText(const RunResult& r) {
  if (r.severalSizes) {
    if (r.newArea == 0 || r.provenFewest()) return squareMetres(r.newArea) + " of new sheets, proven fewest";
    if (r.areaLowerBound <= 0) return "not known";
    return squareMetres(r.areaLowerBound) + " of new sheets at least, " + squareMetres(r.newArea - r.areaLowerBound) +
           " more than the bound";
  }
  if (r.newSheets == 0 || r.provenFewest()) return newSheetsText(r.newSheets) + ", proven fewest";
  if (r.lowerBound <= 0) return "not known";
  return format("%s at least, %lld more than the bound", newSheetsText(r.lowerBound).c_str(),
                static_cast<long long>(r.newSheets - r.lowerBound));
}

// What a plan over the stock uses: the new sheets, then each remainder it cuts.
void printStockUse(const RunResult& r) {
  if (r.severalSizes)
    std::printf("New sheets:  %lld, %s\n", static_cast<long long>(r.newSheets), squareMetres(r.newArea).c_str());
  else
    std::printf("New sheets:  %lld\n", static_cast<long long>(r.newSheets));
  if (r.remaindersUsed.empty()) {
    std::printf("Remainders:  none\n");
    return;
  }
  std::printf("Remainders:  %zu\n", r.remaindersUsed.size());
  for (const RemainderUse& u : r.remaindersUsed)
    std::printf("  %s, %u x %u, record %d\n", u.code.c_str(), unsigned{u.length}, unsigned{u.width}, u.record + 1);
}

// The progress line on a terminal: sheet, pieces placed, elapsed time, rewritten in place.
class ProgressLine : public RunObserver {
 public:
  ProgressLine(bool enabled, const Language& language) : enabled_(enabled), language_(language) {}
  void runStarted(const RunProgress& p, uint16_t) override { show(p); }
  void sheetStarted(const RunProgress& p, uint16_t, uint16_t, int32_t) override { show(p); }
  void layoutStored(const RunProgress& p) override { show(p); }
  void elapsed(double seconds) override {
    if (seconds - lastShown_ < 0.2) return;
    last_.elapsedSeconds = seconds;
    show(last_);
  }
  void clear() {
    if (enabled_ && shown_) std::fputs("\r\033[K", stderr);
  }

 private:
  void show(const RunProgress& p) {
    last_ = p;
    if (!enabled_) return;
    lastShown_ = p.elapsedSeconds;
    std::fprintf(stderr, "\r\033[K%s",
                 format(language_.translate("Cli", "Sheet %d, pieces placed %lld of %lld, elapsed %s").c_str(),
                        std::max(p.layoutNumber, 1), static_cast<long long>(p.piecesUsed),
                        static_cast<long long>(p.totalPieces), elapsedText(p.elapsedSeconds).c_str())
                     .c_str());
    std::fflush(stderr);
    shown_ = true;
  }
  bool enabled_;
  const Language& language_;
  bool shown_ = false;
  double lastShown_ = -1.0;
  RunProgress last_;
};

}  // namespace

void repairInterruptedSaves(const std::string& jobFile, const Language& language) {
  const std::filesystem::path path(jobFile);
  SilentMessenger quiet;
  Session session(quiet);
  session.language = &language;
  session.workDir = path.has_parent_path() ? path.parent_path().string() : std::string();
  try {
    const std::string text = pendingMarksRepairText(repairPendingMarks(session), language);
    if (!text.empty()) std::fprintf(stderr, "quorvane-cli: %s\n", text.c_str());
  } catch (const IoError& e) {
    std::fprintf(stderr, "quorvane-cli: %s: %s\n", e.fileName().c_str(), e.reason().c_str());
  }
}

int runOptimize(const OptimizeOptions& options, const Language& language) {
  const std::string& file = options.jobFile;
  std::optional<int> target;
  if (options.target) {
    target = wholeNumber(*options.target);
    if (!target || *target < 1 || *target > 100) {
      std::fprintf(
          stderr, "%s\n",
          format(
              language.translate("Cli", "quorvane-cli: the target yield \"%s\" is not a whole percentage from 1 to 100")
                  .c_str(),
              options.target->c_str())
              .c_str());
      return kExitError;
    }
  }
  if (!target) target = settingsTarget();
  if (!checkOffcutOption(options, language)) return kExitError;
  // The threads of each sheet's search: as asked, else the desktop program's setting, else one
  // per processor core.
  int threads = 0;
  if (options.threads) {
    const std::optional<int> asked = wholeNumber(*options.threads);
    if (!asked || *asked < 0 || *asked > 256) {
      std::fprintf(
          stderr, "%s\n",
          format(language.translate("Cli", "quorvane-cli: the thread count \"%s\" is not a whole number from 0 to 256")
                     .c_str(),
                 options.threads->c_str())
              .c_str());
      return kExitError;
    }
    threads = *asked;
  } else if (const std::string file = defaultSettingsPath(); !file.empty()) {
    threads = SettingsFile(file).searchThreads();
  }
  std::optional<double> timeLimit;
  if (options.timeLimit) {
    timeLimit = secondsLimit(*options.timeLimit);
    if (!timeLimit || !options.fewestSheets) {
      std::fprintf(
          stderr, "quorvane-cli: %s\n",
          !options.fewestSheets
              ? format(language.translate("Cli", "%s is for --fewest-sheets").c_str(), "--time-limit").c_str()
              : format(language
                           .translate("Cli", "the time limit \"%s\" is not a number of seconds above 0 and up to 86400")
                           .c_str(),
                       options.timeLimit->c_str())
                    .c_str());
      return kExitError;
    }
  }

  if ((options.remainders || options.standardSheets) && !options.fewestSheets) {
    std::fprintf(stderr, "quorvane-cli: %s\n",
                 format(language.translate("Cli", "%s is for --fewest-sheets").c_str(),
                        options.remainders ? "--remainders" : "--standard-sheets")
                     .c_str());
    return kExitError;
  }

  repairInterruptedSaves(file, language);
  // The job's folder is the run's working folder: telmare.tmp goes there, next to the layout file;
  // the plan over the stock reads its residuo.db and MoreUsed.db.
  const std::filesystem::path path(file);
  ConsoleMessenger messenger(language);
  Session session(messenger);
  session.language = &language;
  session.workDir = path.has_parent_path() ? path.parent_path().string() : std::string();
  setJobFileNames(session, path.filename().string());
  session.job = readQuoteFile(session.path(session.quoteFileName));
  const JobCheck check = prepareSessionJob(session);
  if (!check) {
    messenger.message(check.text, check.icon, MsgButtons::Ok);
    return kExitError;
  }
  session.sheetSource = kSourceJobSheet;

  ProgressLine progress(isatty(STDERR_FILENO) == 1, language);
  const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch(threads);
  Optimizer optimizer(*search);
  optimizer.setObserver(&progress);
  PlanProgressLine planProgress(isatty(STDERR_FILENO) == 1, language);
  RunResult r;
  try {
    if (options.fewestSheets) {
      const std::string settings = defaultSettingsPath();
      FewestSheetsPlanner planner;
      planner.setObserver(&planProgress);
      PlanOptions plan;
      plan.timeLimitSeconds = timeLimit ? *timeLimit : settings.empty() ? 10.0 : SettingsFile(settings).planSeconds();
      plan.searchThreads = threads;
      plan.useRemainders = options.remainders;
      plan.standardSheets = options.standardSheets;
      r = planner.plan(runInputFor(session, static_cast<uint16_t>(*target)), plan);
    } else {
      r = optimizer.run(runInputFor(session, static_cast<uint16_t>(*target)));
    }
    applyRun(session, r);
  } catch (...) {
    progress.clear();
    planProgress.clear();
    throw;
  }
  progress.clear();
  planProgress.clear();

  const Job& job = session.job;
  std::string sheet = job.material.str();
  if (!job.sheetType.empty()) sheet += (sheet.empty() ? "" : " ") + job.sheetType.str();
  if (!sheet.empty()) sheet += ", ";
  std::printf("Job:         %s\n", job.description.str().c_str());
  std::printf("Sheet:       %s%u x %u mm, cut width %u mm\n", sheet.c_str(), unsigned{job.sheetLength},
              unsigned{job.sheetWidth}, unsigned{job.cutWidth});
  std::printf("Target:      %d %%\n", *target);
  std::printf("Sheets:      %lld\n", static_cast<long long>(r.sheets));
  if (r.overStock) {
    printStockUse(r);
    std::printf("Bound:       %s\n", stockBoundText(r).c_str());
  } else if (r.fewestSheets) {
    const auto bound = static_cast<long long>(r.lowerBound);
    const std::string text = bound <= 0         ? std::string("not known")
                             : r.provenFewest() ? format("%lld, proven fewest", bound)
                                                : format("%lld, not proven", bound);
    std::printf("Bound:       %s\n", text.c_str());
  }
  std::printf("Layouts:     %d\n", r.layouts);
  std::printf("Pieces:      %lld of %lld placed\n", static_cast<long long>(r.piecesPlaced),
              static_cast<long long>(r.totalPieces));
  std::printf("Yield:       %.2f %%\n", r.yield);
  std::printf("Waste:       %.2f %%\n", r.totalSurface > 0 ? 100.0 - r.yield : 0.0);
  std::printf("Surfaces:    sheets %s, pieces %s\n", squareMetres(r.totalSurface).c_str(),
              squareMetres(r.surfaceUsed).c_str());
  std::printf("Time:        %s\n", elapsedText(r.elapsedSeconds).c_str());
  std::printf("Layout file: %s\n", session.path(session.layoutFileName).c_str());
  for (const SheetLayout& l : groupLayouts(r.records)) std::printf("  %s\n", layoutLine(l).c_str());
  storeRunOffcuts(session, r.records, options);
  if (r.allPlaced()) return kExitOk;

  std::printf("%s\nNot placed:\n", runEndText(r).c_str());
  for (const UnplacedRow& u : r.unplaced) {
    const PieceRow& p = job.row(u.row);
    const std::string description = p.description.empty() ? std::string() : " " + p.description.str();
    std::printf("  row %d%s, %u x %u: %lld %s: %s\n", u.row, description.c_str(), unsigned{p.length}, unsigned{p.width},
                static_cast<long long>(u.quantity), u.quantity == 1 ? "piece" : "pieces", u.text.c_str());
  }
  return kExitSomeNotPlaced;
}

}  // namespace qv::cli
