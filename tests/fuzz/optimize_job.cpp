// A job decoded from any bytes (padded with zero bytes to a whole record, signed), prepared and
// optimized with a small budget on the job's own sheet. Whatever the job, the run ends, and the
// layout file it writes is accepted by the layout file check and agrees with the run's totals.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/default_search.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "fuzz_target.h"

namespace qv::fuzz {

namespace {

// Asks the run to stop once its budget is spent: a few progress reports of the band search, or,
// from another thread as the progress window's Stop button does, a short time.
class Budget : public RunObserver {
 public:
  explicit Budget(RunControl& control) : control_(control), timer_([this] { stopLater(); }) {}
  ~Budget() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    timer_.join();
  }
  void elapsed(double) override {
    if (++reports_ >= 5) control_.requestStop();
  }

 private:
  void stopLater() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; })) control_.requestStop();
  }
  RunControl& control_;
  int reports_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread timer_;
};

// The one place that drives the optimizer.
RunResult runWithBudget(Session& session) {
  const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch();
  Optimizer optimizer(*search);
  Budget budget(optimizer.control());
  optimizer.setObserver(&budget);
  const RunResult result = optimizer.run(runInputFor(session, 90));
  applyRun(session, result);
  return result;
}

}  // namespace

int fuzzOne(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> bytes(data, data + std::min(size, Job::kSize));
  bytes.resize(Job::kSize, 0);
  SilentMessenger messenger;
  Session session(messenger);
  session.workDir = scratchDir();
  session.job = Job::fromBytes(bytes.data());
  session.job.stampSignature();
  setJobFileNames(session, "job.kpz");
  session.sheetSource = kSourceJobSheet;
  removeScratch(session.path(session.layoutFileName));
  if (!prepareSessionJob(session)) return 0;

  const RunResult result = runWithBudget(session);
  FUZZ_CHECK(result.piecesPlaced <= result.totalPieces);
  FUZZ_CHECK(result.surfaceUsed <= result.totalSurface);
  const std::vector<Placement> records = readLayoutFile(session.path(session.layoutFileName));
  FUZZ_CHECK(records == result.records);
  const LayoutTotals totals = layoutTotals(records);
  FUZZ_CHECK(totals.piecesPlaced == result.piecesPlaced);
  FUZZ_CHECK(totals.sheets == result.sheets);
  FUZZ_CHECK(totals.sheetsSurface == result.totalSurface);
  FUZZ_CHECK(totals.layouts == result.layouts);
  for (const Placement& r : records) {
    FUZZ_CHECK(r.sheetLength == session.job.sheetLength && r.sheetWidth == session.job.sheetWidth);
    // Every piece lies inside the sheet, cut width included.
    for (const PieceRect& p : recordPieces(r))
      FUZZ_CHECK(p.x + p.length <= r.sheetLength && p.y + p.width <= r.sheetWidth);
  }
  int64_t left = 0;
  for (const UnplacedRow& u : result.unplaced) left += u.quantity;
  FUZZ_CHECK(left == result.totalPieces - result.piecesPlaced);
  FUZZ_CHECK(readQuoteFile(session.path(session.quoteFileName)) == session.job);
  return 0;
}

}  // namespace qv::fuzz
