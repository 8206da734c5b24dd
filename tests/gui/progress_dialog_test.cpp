// The progress window: a run to the end that closes the window by itself, Stop and Skip with their
// questions (the search held while a question is open), Escape, the report of pieces left
// unplaced, file errors shown once, the connection to the viewer, and the rows of a plan over the
// shop's stock.

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/default_search.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/addsheets.h"
#include "core/viewer/plantexts.h"
#include "gui/common/context.h"
#include "gui/optimizer/progressdialog.h"
#include "gui/viewer/layoutviewer.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;

namespace {

// A file that cannot be opened gives an empty vector and no error, so the comparisons below start
// from files known to exist.
std::vector<uint8_t> readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Row {
  uint16_t length, width, quantity;
  uint8_t turn;
};

// Answers from the script; `onMessage` sees every message before it is answered.
class Dialogs : public ScriptedDialogs {
 public:
  std::function<void(const std::string&)> onMessage;
  MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons) override {
    // An empty std::function throws when called, and many tests set no hook.
    if (onMessage) onMessage(text);
    return ScriptedDialogs::message(text, icon, buttons);
  }
};

// A band search that holds one sheet's search, from its n-th filling on, until the user stops or
// skips (or the test releases it), taking the user's requests meanwhile as the real search does.
class HoldingBand : public BandSearch {
 public:
  // 0 holds no sheet, as layouts are numbered from 1. The members are atomic because the test
  // reads and sets them while a search is running.
  std::atomic<int> holdSheet{0};
  // Counts the fillings of the held sheet from 1, so 1 holds at the first and 8 lets seven pass.
  std::atomic<int> holdFrom{1};
  // Once set, no later filling is held until init() clears it.
  std::atomic<bool> release{false};
  // Not 0 only while a filling is held; whenHeld() waits for this value.
  std::atomic<int> heldSheet{0};
  // Goes up about once a millisecond while a filling is held and stands still when the search is
  // paused, which is how a test can see the pause.
  std::atomic<long> spins{0};
  // One counter for each sheet, by layout number; sheets from 15 on share the last one.
  std::array<std::atomic<int>, 16> calls{};

  int64_t fillBand(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& quantities,
                   BandFilling& result) override {
    const int sheet = state.layoutNumber;
    // The increment comes first, so the first filling of a sheet has n = 1, matching the count in
    // holdFrom.
    const int n = ++calls[static_cast<std::size_t>(std::min(sheet, 15))];
    if (sheet == holdSheet && n >= holdFrom && !release) {
      heldSheet = sheet;
      // Stop, Skip and the test's release each end the hold; without one of them the run would
      // stay here and exec() would not return.
      while (!state.stop && !state.skip && !release) {
        // Requests from the window arrive through this call, and a paused search waits in it.
        // Without it the loop could see neither Stop nor Skip.
        state.processMessages();
        ++spins;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Cleared before the filling goes on, so that a poll cannot take a sheet already released
      // for a held one.
      heldSheet = 0;
    }
    // The filling is done by the reference search after a hold as well, so holding changes the
    // timing and not the layouts found.
    return reference_.fillBand(state, length, width, quantities, result);
  }

 private:
  ReferenceBandSearch reference_;
};

// A fewest-sheets plan the test drives: it makes the per-sheet run's plan, reports `report`, holds
// until the test has looked at the window (or Stop), then hands the plan back with `figures` put on
// it (a plan over the stock, as the planner would make it).
struct DrivenPlan {
  PlanProgress report;
  std::function<void(RunResult&)> figures;
  std::atomic<bool> reported{false};
  std::atomic<bool> release{false};
  PlanOptions received;  // what the window handed over, read once the run has ended

  ProgressDialog::PlanRun run() {
    reported = false;
    release = false;
    return [this](const RunInput& input, const PlanOptions& options, PlanObserver& observer, RunControl& control) {
      received = options;
      const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch(1);
      Optimizer optimizer(*search);
      RunResult result = optimizer.run(input);
      result.fewestSheets = true;
      if (figures) figures(result);
      observer.planProgress(report);
      reported = true;
      while (!release && !control.stopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return result;
    };
  }
};

// What the window showed of a plan: each row's label (name, place, text, whether its text fits) top
// to bottom, and the window's geometry.
struct PlanRows {
  QStringList rows;  // "sheetsLabel 88,35 New Sheets : 2" ...
  QSize size;
  QRect frame, stop, picture, target;
  bool fits = true;      // every text fits its label, every label the frame
  bool centred = false;  // the window's centre is the screen's
};

}  // namespace

class ProgressDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<Dialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<ProgressDialog> window;
  // Searches made by useHoldingBand() are built on this member. As the last member it would be
  // destroyed before the window, so cleanup() resets the window first.
  HoldingBand band;

  std::string path(const std::string& name) const { return session->path(name); }

  // The window's controls by their object names.
  template <class T>
  T* control(const char* name) const {
    T* c = window->findChild<T*>(QString::fromLatin1(name));
    // qFatal ends the program, so callers can use the returned pointer without a check of their
    // own.
    if (!c) qFatal("the progress window has no %s", name);
    return c;
  }
  QLabel* label(const char* name) const { return control<QLabel>(name); }
  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  QFrame* frame(const char* name) const { return control<QFrame>(name); }
  QTimer* timer(const char* name) const { return control<QTimer>(name); }

  // A signed job on the sheet length x width, saved as JOB.KPZ and prepared.
  void makeJob(uint16_t length, uint16_t width, uint8_t cutWidth, std::initializer_list<Row> rows) {
    Job job = Job::empty();
    job.stampSignature();
    job.description.set("Prueba");
    job.material.set("MDF");
    job.sheetType.set("Blanco");
    job.sheetLength = length;
    job.sheetWidth = width;
    job.cutWidth = cutWidth;
    // Job rows count from 1.
    int r = 1;
    for (const Row& row : rows) {
      PieceRow& p = job.row(r++);
      p.length = row.length;
      p.width = row.width;
      p.quantity = row.quantity;
      p.mayTurn = row.turn;
    }
    session->job = job;
    session->sheetSource = kSourceJobSheet;
    // The quote file has to exist before a run, which later writes its totals into it; the tests
    // read them back from there.
    writeQuoteFile(path("JOB.KPZ"), job);
    // A failed QVERIFY inside a helper leaves only the helper; the test is marked as failed but
    // goes on.
    QVERIFY(prepareSessionJob(*session));
  }

  // Six piece types that may turn on a 2440 x 1220 sheet, 99 % wanted: some sheets, the first
  // with a long search.
  void makeLongJob() {
    // Six rows of 10 pieces give the 60 pieces that the tests using this job count on.
    window->setTargetYield(99);
    makeJob(2440, 1220, 4,
            {{600, 400, 10, 1},
             {550, 350, 10, 1},
             {700, 300, 10, 1},
             {450, 450, 10, 1},
             {800, 250, 10, 1},
             {380, 290, 10, 1}});
  }

  // Runs `action` once the run holds on `sheet`.
  void whenHeld(int sheet, std::function<void()> action) {
    // A child of the window, so a poll that never finds its sheet goes away with the window in
    // cleanup().
    auto* poll = new QTimer(window.get());
    connect(poll, &QTimer::timeout, window.get(), [this, poll, sheet, action] {
      if (band.heldSheet != sheet) return;
      // Stopped before the action runs, since an action that enters an event loop would otherwise
      // be started again by the next tick. The timer is deleted later because this code is running
      // inside its own signal.
      poll->stop();
      poll->deleteLater();
      action();
    });
    poll->start(5);
  }

  void useHoldingBand() {
    // Each search made here works on the same band, so the counters and hold settings carry over
    // from one run to the next within a test.
    window->setSearchFactory([this] { return std::make_unique<ReferenceSheetSearch>(band); });
  }

  PlanRows planRows() const {
    PlanRows r;
    r.size = window->size();
    r.frame = frame("counterFrame")->geometry();
    r.stop = button("stopButton")->geometry();
    r.picture = label("pictureLabel")->geometry();
    r.target = label("targetLabel")->geometry();
    std::vector<QLabel*> shown;
    for (const char* name : {"sheetsLabel", "newAreaLabel", "remaindersLabel", "piecesLabel", "elapsedLabel"})
      if (!label(name)->isHidden()) shown.push_back(label(name));
    std::sort(shown.begin(), shown.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    for (QLabel* l : shown) {
      r.rows << QStringLiteral("%1 %2,%3 %4").arg(l->objectName()).arg(l->x()).arg(l->y()).arg(l->text());
      r.fits = r.fits && l->fontMetrics().horizontalAdvance(l->text()) <= l->width() && r.frame.contains(l->geometry());
    }
    if (window->isVisible()) {
      const QPoint off = window->geometry().center() - window->screen()->availableGeometry().center();
      r.centred = qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
    }
    return r;
  }

  // Runs the driven plan in the window; `held` gets the window as it showed the report.
  void runPlan(DrivenPlan& plan, const PlanOptions& options, PlanRows& held) {
    window->setMode(ProgressDialog::Mode::FewestSheets);
    window->setPlanOptions(options);
    window->setPlanRun(plan.run());
    const QString before = QStringLiteral("%1 : -").arg(options.overStock() ? "New Sheets" : "Best Plan");
    auto* poll = new QTimer(window.get());
    int waited = 0;
    connect(poll, &QTimer::timeout, window.get(), [&, poll] {
      // Once the report is on the labels (at the latest after a long while, so that a fault fails
      // the test instead of holding it).
      if (!plan.reported || (label("sheetsLabel")->text() == before && ++waited < 2000)) return;
      poll->stop();
      poll->deleteLater();
      held = planRows();
      plan.release = true;
    });
    poll->start(5);
    QCOMPARE(window->exec(), int(QDialog::Accepted));
  }

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<Dialogs>();
    session = std::make_unique<Session>(*dialogs);
    session->workDir = dir->path().toStdString();
    setJobFileNames(*session, "JOB.KPZ");
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    window = std::make_unique<ProgressDialog>(*ctx);
    // The band is a plain member that outlives each test, unlike the objects made anew above, so
    // its settings and counters are put back by hand.
    band.holdSheet = 0;
    band.holdFrom = 1;
    band.release = false;
    band.heldSheet = 0;
    band.spins = 0;
    for (auto& c : band.calls) c = 0;
  }
  void cleanup() {
    // The window goes first because it works with the session and dialogs, and the folder
    // afterwards, when nothing uses its files any more.
    window.reset();
    dir.reset();
  }

  void createdAsABorderlessWindowWithItsControls() {
    ProgressDialog& w = *window;
    QCOMPARE(w.objectName(), QStringLiteral("progressDialog"));
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(w.size(), QSize(274, 138));
    QCOMPARE(button("stopButton")->text(), QStringLiteral("&Stop"));
    QCOMPARE(button("skipButton")->text(), QStringLiteral("S&kip Sheet"));
    QCOMPARE(frame("panel")->geometry(), QRect(0, 0, 274, 138));
    QCOMPARE(frame("counterFrame")->geometry(), QRect(8, 24, 257, 73));
    QCOMPARE(label("pictureLabel")->geometry(), QRect(16, 32, 64, 57));
    QVERIFY(!label("pictureLabel")->pixmap().isNull());
    // The buttons line up with the frame above: they cover 8 to 135 and 138 to 265, and the frame
    // runs from 8 to 8 + 257 = 265.
    QCOMPARE(button("stopButton")->geometry(), QRect(8, 104, 127, 25));
    QCOMPARE(button("skipButton")->geometry(), QRect(138, 104, 127, 25));
    QCOMPARE(label("targetLabel")->pos(), QPoint(49, 6));
    QCOMPARE(label("targetLabel")->width(), 152);
    QVERIFY(label("targetLabel")->alignment().testFlag(Qt::AlignRight));
    // family() gives the name that was asked for, not the font the system put in its place, so
    // this holds on machines without the font.
    QCOMPARE(label("targetLabel")->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(label("targetLabel")->font().pixelSize(), 13);
    QVERIFY(label("targetLabel")->font().bold());
    QCOMPARE(label("sheetsLabel")->pos(), QPoint(88, 35));
    QCOMPARE(label("piecesLabel")->pos(), QPoint(88, 54));
    QCOMPARE(label("elapsedLabel")->pos(), QPoint(88, 73));
    for (QLabel* l : {label("sheetsLabel"), label("piecesLabel"), label("elapsedLabel")}) {
      QCOMPARE(l->font().family(), QStringLiteral("Arial"));
      QCOMPARE(l->font().pixelSize(), 12);
    }
    QCOMPARE(label("wasteLabel")->geometry().topLeft(), QPoint(215, 72));
    QCOMPARE(label("wasteLabel")->width(), 42);
    QVERIFY(label("wasteLabel")->alignment().testFlag(Qt::AlignRight));
    QCOMPARE(label("wasteLabel")->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(label("wasteLabel")->font().pixelSize(), 12);
    QCOMPARE(timer("closeTimer")->interval(), 500);
    // The timer must not run before an optimization has ended, or it would close a window still at
    // work.
    QVERIFY(!timer("closeTimer")->isActive());
  }

  // Two pieces fit along each side (3210 / 1605 and 2250 / 1125), so a sheet takes 4 and the 8
  // pieces need 2 sheets with no waste.
  void aSmallJobRunsToTheEndAndTheWindowClosesItself() {
    // One row 1605 x 1125 x 8 that may not turn on 3210 x 2250: one layout cut twice.
    makeJob(3210, 2250, 0, {{1605, 1125, 8, 0}});
    window->setTargetYield(95);
    bool shownCentred = false;
    // Queued before exec(), so it runs in the window's own event loop, once the window is shown.
    QTimer::singleShot(0, window.get(), [&] {
      const QRect screen = window->screen()->availableGeometry();
      const QPoint off = window->geometry().center() - screen.center();
      // One pixel of difference is allowed because centres in whole pixels are rounded.
      shownCentred = window->isVisible() && qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
    });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(window->exec(), int(QDialog::Accepted));
    // The limit is below the 500 ms of the timer because Qt's default coarse timers may fire up to
    // 5 % early.
    QVERIFY(clock.elapsed() >= 450);  // closed by its timer half a second after the run
    QVERIFY(shownCentred);
    QVERIFY(!window->isVisible());
    QVERIFY(dialogs->messages.empty());
    QCOMPARE(label("targetLabel")->text(), QStringLiteral("Optimization to 95%"));
    QCOMPARE(label("sheetsLabel")->text(), QStringLiteral("Sheets Used : 2"));
    QCOMPARE(label("piecesLabel")->text(), QStringLiteral("Pieces Used : 8 de 8"));
    QCOMPARE(label("wasteLabel")->text(), QStringLiteral("0.00%"));

    const std::vector<Placement> records = readLayoutFile(path("JOB.OPT"));
    QCOMPARE(records.size(), size_t(1));
    QCOMPARE(records[0].layout, uint16_t(1));
    // Equal sheets share one layout: a single record with repeat 2 stands for both of them.
    QCOMPARE(records[0].repeat, uint16_t(2));
    QCOMPARE(records[0].sheetsUpToHere, uint16_t(2));
    // The number on one sheet is checked as a product plus remainder, so the test does not depend
    // on how the search arranges the 4 pieces in rows.
    QCOMPARE(records[0].piecesPerRow * records[0].fullRows + records[0].piecesInPartialRow, 4);
    // The same totals must be in memory and in the file, so both copies go through the same
    // checks.
    for (const Job& job : {session->job, readQuoteFile(path("JOB.KPZ"))}) {
      QCOMPARE(job.layouts, uint16_t(1));
      QCOMPARE(job.totalSheets, 2);
      QCOMPARE(job.piecesUsed, uint16_t(8));
      // 8 x 1605 x 1125 = 14445000, and two sheets of 3210 x 2250 give the same area, hence a
      // yield of exactly 100.
      QCOMPARE(job.surfaceUsed, 14445000);
      QCOMPARE(job.totalSurface, 14445000);
      QCOMPARE(job.totalYield.value(), 100.0);
    }

    // The window runs again on its next showing, with the labels started afresh.
    session->job.row(1).quantity = 9;
    // A changed job is saved and prepared again before the next run, as makeJob() does for the
    // first one.
    writeQuoteFile(path("JOB.KPZ"), session->job);
    QVERIFY(prepareSessionJob(*session));
    window->setTargetYield(91);
    QCOMPARE(window->exec(), int(QDialog::Accepted));
    QCOMPARE(label("targetLabel")->text(), QStringLiteral("Optimization to 91%"));
    QCOMPARE(label("sheetsLabel")->text(), QStringLiteral("Sheets Used : 3"));
    QCOMPARE(label("piecesLabel")->text(), QStringLiteral("Pieces Used : 9 de 9"));
    const std::vector<Placement> again = readLayoutFile(path("JOB.OPT"));
    // The ninth piece needs a sheet of its own with a second layout: 2 sheets up to the first
    // record, 2 + 1 = 3 up to the second.
    QCOMPARE(again.size(), size_t(2));
    QCOMPARE(again[0].sheetsUpToHere, uint16_t(2));
    QCOMPARE(again[1].sheetsUpToHere, uint16_t(3));
    QCOMPARE(readQuoteFile(path("JOB.KPZ")).totalSheets, 3);
  }

  void stopAnsweredOkDiscardsTheSheetInWork() {
    makeLongJob();
    useHoldingBand();
    // Holding on the third sheet makes sure that two layouts are finished when Stop is pressed.
    band.holdSheet = 3;
    std::string labelsWhenAsked;
    // The labels are copied at the moment of the question, to show later that they counted the
    // finished sheets alone and not the one in work.
    dialogs->onMessage = [&](const std::string&) {
      labelsWhenAsked = (label("sheetsLabel")->text() + QLatin1Char('|') + label("piecesLabel")->text()).toStdString();
    };
    // Set up before exec(), which does not return until the run is over.
    whenHeld(3, [&] {
      QVERIFY(window->running());
      QTest::mouseClick(button("stopButton"), Qt::LeftButton);
    });
    dialogs->answers = {MsgResult::Ok};
    QCOMPARE(window->exec(), int(QDialog::Accepted));

    QCOMPARE(dialogs->messages.size(), size_t(2));
    QCOMPARE(dialogs->messages[0].text, std::string("Stop this Optimization?\r\rAll previous sheets will lost!"));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Warning);
    QCOMPARE(dialogs->messages[0].buttons, MsgButtons::OkCancel);
    QVERIFY(window->lastResult()->stopped);
    // Layouts 1 and 2 stay, with their totals; the third sheet is not stored.
    const std::vector<Placement> records = readLayoutFile(path("JOB.OPT"));
    QVERIFY(!records.empty());
    QCOMPARE(records.back().layout, uint16_t(2));
    // The expected totals are worked out from the stored records, so the test does not fix how
    // many sheets or pieces the search needs for two layouts.
    const LayoutTotals totals = layoutTotals(records);
    const Job job = readQuoteFile(path("JOB.KPZ"));
    QCOMPARE(job.layouts, uint16_t(2));
    QCOMPARE(int64_t{job.totalSheets}, totals.sheets);
    QCOMPARE(int64_t{job.piecesUsed}, totals.piecesPlaced);
    QCOMPARE(label("sheetsLabel")->text().toStdString(), sheetsText(totals.sheets));
    QCOMPARE(label("piecesLabel")->text().toStdString(), piecesText(totals.piecesPlaced, 60));
    QCOMPARE(labelsWhenAsked, sheetsText(totals.sheets) + "|" + piecesText(totals.piecesPlaced, 60));
    // The pieces left are told after the window has closed.
    QVERIFY(
        dialogs->messages[1].text.starts_with("The optimization was stopped; the sheet in work was not stored.\r\r"
                                              "Pieces not placed because the optimization was stopped:\rRow "));
    QCOMPARE(dialogs->messages[1].icon, MsgIcon::Information);
  }

  void stopAnsweredCancelHoldsTheSearchWhileAskingThenGoesOn() {
    makeLongJob();
    useHoldingBand();
    band.holdSheet = 1;
    // -1 means the question was never asked; the test passes only if this becomes 0.
    long spinsWhileAsked = -1;
    bool runningWhenAsked = false;
    dialogs->onMessage = [&](const std::string& text) {
      if (text != kStopQuestion) return;
      runningWhenAsked = window->running();
      // The run reaches its pause at its next search step: the held band stops spinning.
      long last = band.spins;
      // Waits at most 100 x 20 ms = 2 s for two equal readings. A held band that is still running
      // adds several spins in 20 ms, so equal readings mean that it is paused.
      for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (band.spins == last) break;
        last = band.spins;
      }
      const long before = band.spins;
      // A second, longer look after the pause was found shows that the search stays paused for as
      // long as the question is open.
      std::this_thread::sleep_for(std::chrono::milliseconds(80));
      spinsWhileAsked = band.spins - before;
    };
    whenHeld(1, [&] {
      // Nothing but the run closes the window.
      QVERIFY(!window->close());
      // reject() during a run must do nothing, just as close() above is refused; the window would
      // otherwise vanish while the search goes on.
      window->reject();
      QVERIFY(window->isVisible());
      // Escape presses Stop; the answer Cancel lets the run go on.
      QTest::keyClick(window.get(), Qt::Key_Escape);
      // keyClick() returns after the question has been answered, so this is already the state
      // after Cancel.
      QVERIFY(window->running());
      QVERIFY(window->isVisible());
      // The 30 ms give the search time to go on after the answer. If Cancel had ended the sheet,
      // the band would no longer be held on it.
      QTimer::singleShot(30, window.get(), [&] {
        QVERIFY(window->running());
        QVERIFY(band.heldSheet == 1);  // still on the same sheet
        // Without this release the band would hold sheet 1 for good and exec() below would not
        // return.
        band.release = true;
      });
    });
    dialogs->answers = {MsgResult::Cancel};
    QCOMPARE(window->exec(), int(QDialog::Accepted));

    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].text, std::string(kStopQuestion));
    QVERIFY(runningWhenAsked);
    QCOMPARE(spinsWhileAsked, 0L);
    QVERIFY(!window->lastResult()->stopped);
    // A run that was only interrupted by the question has to place the same 60 pieces as one that
    // was not.
    QVERIFY(window->lastResult()->allPlaced());
    const Job job = readQuoteFile(path("JOB.KPZ"));
    QCOMPARE(job.piecesUsed, uint16_t(60));
    QCOMPARE(label("piecesLabel")->text(), QStringLiteral("Pieces Used : 60 de 60"));
  }

  void skipStoresTheBestLayoutSoFarAndGoesOn() {
    // The whole search of the first sheet, for comparison.
    makeLongJob();
    useHoldingBand();
    QCOMPARE(window->exec(), int(QDialog::Accepted));
    // Read before the counters are cleared for the second run.
    const int fullSearch = band.calls[1];
    // Kept for the comparison at the end, since the second run writes the same layout file again.
    const std::vector<Placement> unskipped = readLayoutFile(path("JOB.OPT"));

    for (auto& c : band.calls) c = 0;
    band.holdSheet = 1;
    // Seven fillings of the first sheet are finished when the eighth is held, so the search has
    // had a start before Skip.
    band.holdFrom = 8;
    // The skipped run may use fewer than 28 fillings on the first sheet; that limit says something
    // only if a full search needs far more.
    QVERIFY(fullSearch > 500);
    whenHeld(1, [&] { QTest::mouseClick(button("skipButton"), Qt::LeftButton); });
    dialogs->answers = {MsgResult::Ok};
    QCOMPARE(window->exec(), int(QDialog::Accepted));

    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(
        dialogs->messages[0].text,
        std::string("Skip this sheet optimization?\r\rThis Yield will be stored\rand then continue with next sheet"));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Confirmation);
    QCOMPARE(dialogs->messages[0].buttons, MsgButtons::OkCancel);
    // The first sheet's search ended at the Skip (only its best layout's bands were filled again);
    // the run went on with the next sheets and placed everything.
    QVERIFY(band.calls[1] < 8 + 20);
    QVERIFY(window->lastResult()->allPlaced());
    QVERIFY(!window->lastResult()->stopped);
    const std::vector<Placement> records = readLayoutFile(path("JOB.OPT"));
    QVERIFY(groupLayouts(records).size() >= 2);
    QVERIFY(!layoutNumber(records, 1).records.empty());
    // A first layout different from that of the full search shows that what was stored is the best
    // found up to the Skip.
    QVERIFY(encodeLayout(layoutNumber(records, 1).records) != encodeLayout(layoutNumber(unskipped, 1).records));
    QCOMPARE(readQuoteFile(path("JOB.KPZ")).piecesUsed, uint16_t(60));
  }

  // The four pieces of row 1 fill one sheet. A 300 x 2500 piece exceeds the sheet's width of 2250
  // but would fit turned, 2500 within 3210, so the reason given must be the turning and not the
  // size.
  void piecesLeftUnplacedAreToldAfterTheWindowCloses() {
    // Row 2 fits the sheet only turned and may not turn.
    makeJob(3210, 2250, 0, {{1605, 1125, 4, 0}, {300, 2500, 3, 0}});
    std::vector<bool> windowShown;
    // Comparing this list with a single false checks two things at once: one message was shown,
    // and the window was already hidden then.
    dialogs->onMessage = [&](const std::string&) { windowShown.push_back(window->isVisible()); };
    // Pieces left unplaced are no failure of the run, so the result is still Accepted.
    QCOMPARE(window->exec(), int(QDialog::Accepted));
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].text,
             std::string("No remaining piece can be placed on the sheet 3210x2250.\r\rPieces not placed because it "
                         "fits the sheet 3210x2250 only turned, and it may not be turned:\rRow 2: 3 pieces"));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Information);
    QCOMPARE(dialogs->messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(windowShown, std::vector<bool>{false});
    // 7 pieces were wanted, 4 + 3, and the label keeps counting those that found no place.
    QCOMPARE(label("piecesLabel")->text(), QStringLiteral("Pieces Used : 4 de 7"));
    QCOMPARE(readQuoteFile(path("JOB.KPZ")).piecesUsed, uint16_t(4));
  }

  void unplacedTextGroupsTheRowsByReasonAndListsAtMostTwenty() {
    RunResult r;
    r.end = RunEnd::NothingFits;
    r.endSheetLength = 2440;
    r.endSheetWidth = 1220;
    // With no piece left over there is no text, whatever reason ended the run, so there is nothing
    // to show.
    QCOMPARE(unplacedPiecesText(r), std::string());
    // Rows 1 and 7 share a reason, so they are listed together before row 3, in the order in which
    // the reasons first appear. The text also tells "1 piece" from "2 pieces".
    r.unplaced = {
        {1, 1, UnplacedReason::TooLarge, "it is larger than the sheet 2440x1220"},
        {3, 4, UnplacedReason::FitsOnlyTurned, "it fits the sheet 2440x1220 only turned, and it may not be turned"},
        {7, 2, UnplacedReason::TooLarge, "it is larger than the sheet 2440x1220"}};
    QCOMPARE(
        unplacedPiecesText(r),
        std::string("No remaining piece can be placed on the sheet 2440x1220.\r\r"
                    "Pieces not placed because it is larger than the sheet 2440x1220:\rRow 1: 1 piece\rRow 7: 2 pieces"
                    "\r\rPieces not placed because it fits the sheet 2440x1220 only turned, and it may not be turned:"
                    "\rRow 3: 4 pieces"));
    r.end = RunEnd::NoRemainderLeft;
    r.unplaced.clear();
    // 23 rows are 3 more than the 20 that are listed, which gives the closing line "and 3 more
    // rows".
    for (int row = 1; row <= 23; ++row)
      r.unplaced.push_back({row, 2, UnplacedReason::NoRemainderLeft, "no remainder of this material and type is left"});
    const std::string text = unplacedPiecesText(r);
    QVERIFY(
        text.starts_with("No remainder of the job's material and type is left.\r\rPieces not placed because no "
                         "remainder of this material and type is left:\rRow 1: 2 pieces\rRow 2: 2 pieces\r"));
    QVERIFY(text.ends_with("\rRow 20: 2 pieces\r\rand 3 more rows"));
  }

  // Fault 0 breaks the writing of the layout file and fault 1 that of the scratch file; the same
  // checks have to hold for both.
  void aFileErrorIsShownOnceAfterTheWindowCloses_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("layout file in a missing folder") << 0;
    QTest::newRow("scratch file cannot be written") << 1;
  }
  void aFileErrorIsShownOnceAfterTheWindowCloses() {
    QFETCH(int, fault);
    makeJob(3210, 2250, 0, {{1605, 1125, 8, 0}});
    // Taken after makeJob(), which saves the file, so a later difference comes from the run.
    const std::vector<uint8_t> quoteBefore = readBytes(path("JOB.KPZ"));
    const Job jobBefore = session->job;
    if (fault == 0) {
      session->layoutFileName = "missing/JOB.OPT";
    } else {
      std::filesystem::remove(path(kScratchLayoutFile));
      // A folder under the scratch file's name cannot be opened for writing, not even by a user
      // whom file permissions would not stop.
      std::filesystem::create_directory(path(kScratchLayoutFile));
    }
    std::vector<bool> windowShown;
    dialogs->onMessage = [&](const std::string&) { windowShown.push_back(window->isVisible()); };
    // Rejected tells a run that failed from one that ended with pieces left over.
    QCOMPARE(window->exec(), int(QDialog::Rejected));

    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Error);
    QVERIFY(dialogs->messages[0].text.starts_with("File error: "));
    QVERIFY(dialogs->messages[0].text.find(fault == 0 ? "JOB.OPT" : "telmare.tmp") != std::string::npos);
    QCOMPARE(windowShown, std::vector<bool>{false});
    // The window keeps the error after showing it, so the code that started the run can still find
    // out that it failed.
    QVERIFY(window->lastError() != nullptr);
    // Nothing changed: the job in memory, the quote file, no layout file.
    QVERIFY(session->job.toBytes() == jobBefore.toBytes());
    // Comparing all bytes finds a change in any part of the file, not just in the totals.
    QVERIFY(readBytes(path("JOB.KPZ")) == quoteBefore);
    QVERIFY(!fileExists(path("JOB.OPT")));

    // The program goes on working: the same window runs the job once the fault is gone.
    dialogs->messages.clear();
    // Both faults are undone whichever was set: the names are put back, and remove() deletes an
    // empty folder as well as a file and does nothing when the name is missing.
    setJobFileNames(*session, "JOB.KPZ");
    std::filesystem::remove(path(kScratchLayoutFile));
    QCOMPARE(window->exec(), int(QDialog::Accepted));
    QVERIFY(dialogs->messages.empty());
    QCOMPARE(readQuoteFile(path("JOB.KPZ")).totalSheets, 2);
  }

  void theViewerRunsItsOptimizationsThroughTheWindow() {
    makeJob(3210, 2250, 0, {{1605, 1125, 8, 0}});
    // The viewer gets its run through this function and does not know the window; target yield and
    // program folder are handed on with each run.
    test::ViewerSetUp setUp(*ctx, viewerRunThrough(*window));
    LayoutViewer& viewer = setUp.viewer;
    viewer.setTargetYield(93);
    viewer.setProgramDir("/opt/quorvane");
    // The viewer is left through Exit once it is up, after the run.
    QTimer exit;
    connect(&exit, &QTimer::timeout, this, [&] {
      // The progress window is the active modal window first, so Exit is clicked only once the
      // viewer itself has taken its place.
      if (QApplication::activeModalWidget() == &viewer) viewer.findChild<QPushButton*>("exitButton")->click();
    });
    exit.start(20);
    viewer.optimizeAndShow();
    exit.stop();
    QCOMPARE(window->targetYield(), uint16_t(93));
    QCOMPARE(window->programDir(), QStringLiteral("/opt/quorvane"));
    QCOMPARE(label("targetLabel")->text(), QStringLiteral("Optimization to 93%"));
    QCOMPARE(readQuoteFile(path("JOB.KPZ")).totalSheets, 2);
    QVERIFY(dialogs->messages.empty());

    // Sheets for 4 more pieces: the add-sheets command runs through the window too.
    const LayoutViewer::OptimizationRun run = viewerRunThrough(*window);
    // 12 pieces wanted and 8 placed leave 4, exactly one more sheet.
    session->job.row(1).quantity = 12;
    writeQuoteFile(path("JOB.KPZ"), session->job);
    AddSheetsSteps steps;
    // Answers true without touching the job, so every row with pieces left over takes part.
    steps.choosePieces = [] { return true; };
    steps.runOptimization = [&] { run(93, "/opt/quorvane"); };
    QCOMPARE(addSheetsForLeftOvers(*session, steps), AddSheetsOutcome::Added);
    const std::vector<Placement> records = readLayoutFile(path("JOB.OPT"));
    QCOMPARE(records.size(), size_t(2));
    // The added layout is numbered on from the one already in the file, and its sheet count goes
    // on from there too: 2 + 1 = 3.
    QCOMPARE(records[1].layout, uint16_t(2));
    QCOMPARE(records[1].sheetsUpToHere, uint16_t(3));
    QCOMPARE(readQuoteFile(path("JOB.KPZ")).totalSheets, 3);
  }

  // Each case gives the source of the new sheets, whether any are added, and the exact boxes in
  // order. The first box is the window's report and the second the outcome of the add-sheets
  // command.
  void addingSheetsListsTheJobsRowsAndSaysWhenNoneWasAdded_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QStringList>("boxes");
    // Rows 2 and 3 are chosen; they are rows 1 and 2 of the job the window optimizes.
    QTest::newRow("the job's sheet: row 3 does not fit unturned")
        << int(kSourceJobSheet) << true
        << QStringList{QString::fromUtf8("No remaining piece can be placed on the sheet 3210x2250.\r\rPieces not "
                                         "placed because it fits the sheet 3210x2250 only turned, and it may not be "
                                         "turned:\rRow 3: 3 pieces"),
                       QString::fromUtf8("Optimización Completa\r\nSe añadieron 1 láminas ")};
    QTest::newRow("remainders, and none of MDF Blanco")
        << int(kSourceRemainders) << false
        << QStringList{QString::fromUtf8("No remainder of the job's material and type is left.\r\rPieces not placed "
                                         "because no remainder of this material and type is left:\rRow 2: 4 "
                                         "pieces\rRow 3: 3 pieces"),
                       QString::fromUtf8("No se añadió ninguna lámina\r\nNo hay residuos disponibles del material y "
                                         "tipo de la Cotización (MDF Blanco)")};
  }
  void addingSheetsListsTheJobsRowsAndSaysWhenNoneWasAdded() {
    QFETCH(int, source);
    QFETCH(bool, added);
    QFETCH(QStringList, boxes);
    // Row 1 fills one sheet, the two pieces of row 2 take another, and row 3 fits only turned,
    // which it may not be: 2 sheets with 3 pieces left over.
    makeJob(3210, 2250, 0, {{1605, 1125, 4, 0}, {1000, 500, 2, 0}, {300, 2500, 3, 0}});
    const LayoutViewer::OptimizationRun run = viewerRunThrough(*window);
    run(90, "");
    QCOMPARE(readQuoteFile(path("JOB.KPZ")).totalSheets, 2);
    // The first run has already reported row 3, and that box must not count among those of the
    // add-sheets command.
    dialogs->messages.clear();

    // 4 more pieces of row 2; rows 2 and 3 have pieces left over.
    session->job.row(2).quantity = 6;
    writeQuoteFile(path("JOB.KPZ"), session->job);
    const std::vector<uint8_t> layoutsBefore = readBytes(path("JOB.OPT"));
    const std::vector<uint8_t> quoteBefore = readBytes(path("JOB.KPZ"));
    AddSheetsSteps steps;
    // The source is set as a step of the command and not before it, the way a user's choice would
    // arrive.
    steps.chooseSource = [&] { session->sheetSource = static_cast<uint16_t>(source); };
    steps.choosePieces = [&] {
      // A length of 0 marks row 1 as not chosen, the mark the piece selection dialog uses too.
      // Rows 2 and 3 then move up in the job to optimize, so the messages have to translate the
      // numbers back.
      session->job.row(1).length = 0;
      return true;
    };
    steps.runOptimization = [&] { run(90, ""); };
    QCOMPARE(addSheetsForLeftOvers(*session, steps), added ? AddSheetsOutcome::Added : AddSheetsOutcome::NothingAdded);

    QStringList shown;
    for (const auto& m : dialogs->messages) shown << QString::fromStdString(m.text);
    // Comparing whole lists also checks the order of the boxes and that there are no others.
    QCOMPARE(shown, boxes);
    if (added) {
      // The 4 left-over pieces of 1000 x 500 fit on one sheet, so the total goes from 2 to 3.
      QCOMPARE(readQuoteFile(path("JOB.KPZ")).totalSheets, 3);
    } else {
      // When nothing was added, both files must be byte for byte what they were before the
      // command.
      QVERIFY(readBytes(path("JOB.OPT")) == layoutsBefore);
      QVERIFY(readBytes(path("JOB.KPZ")) == quoteBefore);
    }
  }

  void aPlanOverTheStockShowsItsNewSheetsRemaindersAndBound_data() {
    QTest::addColumn<bool>("remainders");
    QTest::addColumn<bool>("standardSheets");
    QTest::addColumn<bool>("severalSizes");  // reported by the plan
    QTest::addColumn<bool>("areaRows");      // the window shows the new area and its bound
    QTest::newRow("remainders") << true << false << false << false;
    QTest::newRow("standard sheets, one size so far") << false << true << false << true;
    QTest::newRow("remainders and standard sheets of several sizes") << true << true << true << true;
    QTest::newRow("remainders, several sizes reported all the same") << true << false << true << true;
  }
  void aPlanOverTheStockShowsItsNewSheetsRemaindersAndBound() {
    QFETCH(bool, remainders);
    QFETCH(bool, standardSheets);
    QFETCH(bool, severalSizes);
    QFETCH(bool, areaRows);
    makeJob(3210, 2250, 0, {{1605, 1125, 8, 0}});
    const PlanRows plain = planRows();  // as created: the look of the per-sheet run and of a plain plan

    DrivenPlan plan;
    plan.report.overStock = true;
    plan.report.severalSizes = severalSizes;
    // The widest figures a plan of 150 rows of 1000 pieces could give, each bound proven.
    plan.report.bestSheets = 9999;
    plan.report.remaindersUsed = 9999;
    plan.report.lowerBound = 9999;
    plan.report.newArea = 9999.99;
    plan.report.areaBound = 9999.99;
    plan.figures = [&](RunResult& r) {
      r.overStock = true;
      r.severalSizes = severalSizes;
      r.newSheets = 1;
      r.newArea = 7222500;
      r.remainderArea = 7222500;
      r.remaindersUsed = {RemainderUse{0, "R-17", 3210, 2250}};
      r.lowerBound = 1;
      r.areaLowerBound = severalSizes ? 7000000 : 0;
    };
    PlanOptions options;
    options.timeLimitSeconds = 30;
    options.useRemainders = remainders;
    options.standardSheets = standardSheets;
    PlanRows held;
    runPlan(plan, options, held);

    QVERIFY(window->lastResult() && window->lastResult()->overStock);
    QCOMPARE(plan.received.useRemainders, remainders);
    QCOMPARE(plan.received.standardSheets, standardSheets);
    QCOMPARE(plan.received.timeLimitSeconds, 30.0);
    QCOMPARE(label("targetLabel")->text(), QStringLiteral("Fewest New Sheets"));
    // One row more for the remainders, one more for the area, which also makes the window wider;
    // the window grows from the frame, Stop keeps its margins, the picture stays in the middle of the
    // frame's height, the title in the middle of the window.
    const int taller = areaRows ? 38 : 19;
    const int wider = areaRows ? 40 : 0;
    const StockPlanLabels reported = stockPlanLabels(plan.report);
    QStringList rows{QStringLiteral("sheetsLabel 88,35 ") + QString::fromStdString(reported.newSheets)};
    if (areaRows) rows << QStringLiteral("newAreaLabel 88,54 ") + QString::fromStdString(reported.newArea);
    const int next = areaRows ? 73 : 54;
    rows << QStringLiteral("remaindersLabel 88,%1 ").arg(next) + QString::fromStdString(reported.remainders)
         << QStringLiteral("piecesLabel 88,%1 ").arg(next + 19) + QString::fromStdString(reported.bound);
    QCOMPARE(held.rows.mid(0, rows.size()), rows);
    QCOMPARE(held.rows.size(), rows.size() + 1);
    QVERIFY(held.rows.last().startsWith(QStringLiteral("elapsedLabel 88,%1 00:00:").arg(next + 38)));
    QVERIFY(held.rows.last().endsWith(QStringLiteral(" of 00:00:30")));
    QVERIFY(held.fits);
    QVERIFY(held.centred);
    QCOMPARE(held.size, QSize(274 + wider, 138 + taller));
    QCOMPARE(held.frame, QRect(8, 24, 257 + wider, 73 + taller));
    QCOMPARE(held.stop, QRect(8, 104 + taller, 257 + wider, 25));
    QCOMPARE(held.picture, QRect(16, 32 + taller / 2, 64, 57));
    QCOMPARE(held.target, plain.target.translated(wider / 2, 0));
    // The labels end on the plan kept.
    const StockPlanLabels kept = stockPlanLabels(planProgressOf(*window->lastResult()));
    const PlanRows after = planRows();
    QCOMPARE(after.rows.first(), QStringLiteral("sheetsLabel 88,35 ") + QString::fromStdString(kept.newSheets));
    QVERIFY(after.rows.contains(QStringLiteral("remaindersLabel 88,%1 ").arg(next) +
                                QString::fromStdString(kept.remainders)));
    QVERIFY(
        after.rows.contains(QStringLiteral("piecesLabel 88,%1 ").arg(next + 19) + QString::fromStdString(kept.bound)));
    QVERIFY(after.fits);

    // A plain plan afterwards looks as the window always did.
    DrivenPlan plainPlan;
    plainPlan.report.bestSheets = 2;
    plainPlan.report.lowerBound = 2;
    PlanOptions plainOptions;
    plainOptions.timeLimitSeconds = 30;
    PlanRows plainHeld;
    runPlan(plainPlan, plainOptions, plainHeld);
    QCOMPARE(label("targetLabel")->text(), QStringLiteral("Fewest Sheets"));
    QCOMPARE(plainHeld.rows.mid(0, 2), (QStringList{QStringLiteral("sheetsLabel 88,35 Best Plan : 2 sheets"),
                                                    QStringLiteral("piecesLabel 88,54 Lower Bound : 2 proven")}));
    QCOMPARE(plainHeld.rows.size(), 3);
    QVERIFY(plainHeld.rows[2].startsWith(QStringLiteral("elapsedLabel 88,73 ")));
    QCOMPARE(plainHeld.size, plain.size);
    QCOMPARE(plainHeld.frame, plain.frame);
    QCOMPARE(plainHeld.stop, QRect(8, 104, 257, 25));
    QCOMPARE(plainHeld.picture, plain.picture);
    QCOMPARE(plainHeld.target, plain.target);
    QVERIFY(plainHeld.centred);

    // And so does the per-sheet run.
    window->setMode(ProgressDialog::Mode::PerSheet);
    QCOMPARE(window->exec(), int(QDialog::Accepted));
    QCOMPARE(planRows().size, plain.size);
    QCOMPARE(planRows().stop, plain.stop);
    QCOMPARE(button("skipButton")->geometry(), QRect(138, 104, 127, 25));
    QCOMPARE(label("sheetsLabel")->width(), 125);
    QCOMPARE(label("wasteLabel")->geometry().topLeft(), QPoint(215, 72));
    QCOMPARE(label("elapsedLabel")->pos(), QPoint(88, 73));
  }

  void aFailedRunStopsTheViewersCommandWithoutABoxOfItsOwn() {
    makeJob(3210, 2250, 0, {{1605, 1125, 8, 0}});
    const LayoutViewer::OptimizationRun run = viewerRunThrough(*window);
    // A first run that succeeds gives the command layouts to add to, and files whose contents can
    // be compared afterwards.
    run(90, "");
    const std::vector<uint8_t> layoutsBefore = readBytes(path("JOB.OPT"));
    session->job.row(1).quantity = 12;
    writeQuoteFile(path("JOB.KPZ"), session->job);
    const std::vector<uint8_t> quoteBefore = readBytes(path("JOB.KPZ"));

    std::filesystem::remove(path(kScratchLayoutFile));
    // Blocks the scratch file in the same way as the file error test, so the next run has to fail
    // while writing.
    std::filesystem::create_directory(path(kScratchLayoutFile));
    AddSheetsSteps steps;
    steps.choosePieces = [] { return true; };
    steps.runOptimization = [&] { run(90, ""); };
    // The failed run has to reach the caller as an exception; a plain return would let the command
    // go on as if sheets had been made.
    QVERIFY_THROWS_EXCEPTION(IoError, addSheetsForLeftOvers(*session, steps));
    // The command's boundary shows the error; the window showed nothing, nothing was added.
    QVERIFY(dialogs->messages.empty());
    // After a failure the session must still name the job's own files, or the next command would
    // work on others.
    QCOMPARE(session->quoteFileName, std::string("JOB.KPZ"));
    QCOMPARE(session->layoutFileName, std::string("JOB.OPT"));
    QVERIFY(readBytes(path("JOB.OPT")) == layoutsBefore);
    QVERIFY(readBytes(path("JOB.KPZ")) == quoteBefore);

    // optimizeAndShow: the error reaches the main window's command before the viewer is shown.
    test::ViewerSetUp setUp(*ctx, run);
    // The job is prepared again because its quantity was changed after the last preparation. The
    // scratch file is still blocked, so this run fails too.
    QVERIFY(prepareSessionJob(*session));
    QVERIFY_THROWS_EXCEPTION(IoError, setUp.viewer.optimizeAndShow());
    // The error leaves optimizeAndShow() before the viewer appears, so no viewer with old layouts
    // is left open.
    QVERIFY(!setUp.viewer.isVisible());
    QVERIFY(dialogs->messages.empty());
  }
};

QTEST_MAIN(ProgressDialogTest)
#include "progress_dialog_test.moc"
