// Random use of the main window and the layout viewer: a seeded stream of keys, clicks, commands
// and answers, on the windows wired as the program wires them, in a data folder seeded from the
// samples. After every event the data folder is checked (every quote file a whole job record, every
// layout file whole placement records); after every command of the main window the piece rows are
// checked: a quote file changes its rows only by a save of what the window showed, by a job's
// preparation (equal rows merged, incomplete rows removed once the user was asked), or after a
// question about the job; rows typed on screen and not saved leave the screen only when the user
// was asked, was shown them saved, or saw them prepared.
//
// The default run is a fixed list of seeds, kEventsPerSeed events each (some thirty seconds in all
// on two cores). The environment can ask for more:
//   QUORVANE_RANDOM_SEED=n        that seed only
//   QUORVANE_RANDOM_EVENTS=n      n events per seed
//   QUORVANE_RANDOM_KEEP_GOING=1  every broken rule is reported and the run goes on
//   QUORVANE_RANDOM_VERBOSE=1     every event is printed as it happens
// A failure prints the seed, the event and the last events with the boxes they showed and their
// answers; so does a crash.
//
// Printing is never chosen: it would go to a real printer.

#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QLoggingCategory>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/catalog/sheetfile.h"
#include "core/model/jobcommands.h"
#include "core/model/jobdates.h"
#include "core/model/jobfiles.h"
#include "core/model/records.h"
#include "core/model/session.h"
#include "core/model/settingsfile.h"
#include "core/setup/datafolder.h"
#include "core/viewer/viewercommands.h"
#include "gui/app/application.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/piecegrid.h"
#include "gui/optimizer/progressdialog.h"
#include "gui/viewer/layoutviewer.h"
#include "gui/viewer/pieceselectiondialog.h"
#include "mainwindow_fixture.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::clickCell;
using qv::gui::test::control;
using qv::gui::test::named;

namespace {

Q_LOGGING_CATEGORY(lcRandomUse, "quorvane.randomuse")

// Events per seed of the default run (the three take some thirty seconds in a RelWithDebInfo build,
// on two cores as on more), and its seeds.
constexpr int kEventsPerSeed = 3000;
constexpr std::array<uint32_t, 3> kSeeds{20240601, 7, 1234567};
// The rows the random edits work in: the sample jobs' rows and a few more, so that the jobs stay
// small enough for quick runs.
constexpr int kRowsUsed = 14;

// ---------------------------------------------------------------------------------------------
// The trail of the last events, kept for the failure report (and for a crash).

class EventTrail {
 public:
  static constexpr std::size_t kKept = 20;
  static constexpr int kDetailsKept = 12;  // the boxes and dialogs of one event

  void start(uint32_t seed) {
    seed_ = seed;
    entries_.clear();
    updateCrashText();
  }
  // A line of the category: "#n ..." begins an event, any other line belongs to the last one.
  void add(const QString& line) {
    if (line.startsWith(QLatin1Char('#')) || entries_.empty()) {
      entries_.push_back(line);
      if (entries_.size() > kKept) entries_.pop_front();
    } else if (details_ < kDetailsKept) {
      entries_.back() += QLatin1Char('\n') + line;
      ++details_;
    } else if (details_++ == kDetailsKept) {
      entries_.back() += QStringLiteral("\n    ... and more");
    }
    if (line.startsWith(QLatin1Char('#'))) details_ = 0;
    updateCrashText();
  }
  QString text() const {
    QString out = QStringLiteral("Seed %1; the last %2 events:\n").arg(seed_).arg(entries_.size());
    for (const QString& e : entries_) out += e + QLatin1Char('\n');
    return out;
  }
  // What a crash prints: kept ready, since a signal handler cannot format it.
  static const char* crashText() { return crashText_.data(); }

 private:
  void updateCrashText() {
    const QByteArray t = (QStringLiteral("\nThe random use test crashed. ") + text()).toUtf8();
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(t.size()), crashText_.size() - 1);
    std::memcpy(crashText_.data(), t.constData(), n);
    crashText_[n] = '\0';
  }

  uint32_t seed_ = 0;
  std::deque<QString> entries_;
  int details_ = 0;
  static inline std::array<char, 32768> crashText_{};
};

// The events go to the trail through the message handler: qCInfo(lcRandomUse) is the one way to
// record one. They are printed as well when QUORVANE_RANDOM_VERBOSE is set.
struct TrailRouting {
  static inline EventTrail* trail = nullptr;
  static inline QtMessageHandler previous = nullptr;
  static inline bool verbose = false;
  static inline struct sigaction previousSegv {
  }, previousAbort{}, previousBus{}, previousFpe{};

  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (trail && context.category && std::strcmp(context.category, "quorvane.randomuse") == 0) {
      trail->add(message);
      if (verbose) std::fprintf(stdout, "%s\n", message.toUtf8().constData());
      return;
    }
    if (previous) previous(type, context, message);
  }
  // Prints the trail and ends the program with the signal. The test framework's own handler is not
  // called: after a corrupted heap it could wait for ever on a lock the crash holds.
  static void crashed(int signal) {
    const char* text = EventTrail::crashText();
    (void)!::write(STDERR_FILENO, text, std::strlen(text));
    struct sigaction a {};
    a.sa_handler = SIG_DFL;
    sigemptyset(&a.sa_mask);
    sigaction(signal, &a, nullptr);
    raise(signal);
  }
  static void install(EventTrail& t) {
    trail = &t;
    verbose = qEnvironmentVariableIntValue("QUORVANE_RANDOM_VERBOSE") != 0;
    previous = qInstallMessageHandler(&TrailRouting::handle);
    struct sigaction a {};
    a.sa_handler = &TrailRouting::crashed;
    sigemptyset(&a.sa_mask);
    sigaction(SIGSEGV, &a, &previousSegv);
    sigaction(SIGABRT, &a, &previousAbort);
    sigaction(SIGBUS, &a, &previousBus);
    sigaction(SIGFPE, &a, &previousFpe);
  }
  static void remove() {
    sigaction(SIGSEGV, &previousSegv, nullptr);
    sigaction(SIGABRT, &previousAbort, nullptr);
    sigaction(SIGBUS, &previousBus, nullptr);
    sigaction(SIGFPE, &previousFpe, nullptr);
    qInstallMessageHandler(previous);
    trail = nullptr;
  }
};

QString oneLine(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
  s.replace(QLatin1Char('\r'), QStringLiteral(" / "));
  s.replace(QLatin1Char('\n'), QStringLiteral(" / "));
  return s;
}

const char* buttonsName(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok: return "Ok";
    case MsgButtons::OkCancel: return "OkCancel";
    case MsgButtons::YesNo: return "YesNo";
    case MsgButtons::YesNoCancel: return "YesNoCancel";
  }
  return "?";
}

const char* answerName(MsgResult r) {
  switch (r) {
    case MsgResult::Ok: return "Ok";
    case MsgResult::Cancel: return "Cancel";
    case MsgResult::Yes: return "Yes";
    case MsgResult::No: return "No";
  }
  return "?";
}

// ---------------------------------------------------------------------------------------------
// Chance, from one mt19937 per run. Only the generator's own output is used (no distributions of
// the standard library), so that a seed gives the same run with any library.

class Dice {
 public:
  explicit Dice(uint32_t seed) : gen_(seed) {}
  uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(gen_() % n); }
  int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<uint32_t>(hi - lo + 1))); }
  bool chance(int percent) { return below(100) < static_cast<uint32_t>(percent); }
  // An index drawn by the weights.
  std::size_t weighted(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    int x = static_cast<int>(below(static_cast<uint32_t>(total)));
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (x < weights[i]) return i;
      x -= weights[i];
    }
    return weights.size() - 1;
  }
  template <typename T>
  const T& oneOf(const std::vector<T>& items) {
    return items[below(static_cast<uint32_t>(items.size()))];
  }

 private:
  std::mt19937 gen_;
};

// ---------------------------------------------------------------------------------------------
// The dialogs layer: ScriptedDialogs, whose queues are filled just before each box or file dialog
// with a random answer among those it offers when the test has not queued one itself.

class RandomDialogs : public ScriptedDialogs {
 public:
  Dice* dice = nullptr;  // none: only what the test queued, then ScriptedDialogs' defaults
  const Session* session = nullptr;
  std::vector<MsgResult> given;  // the answer to each of messages
  QString folder;                // the data folder, where the names given are
  int newNames = 0;

  MsgResult messageTitled(const std::string& title, const std::string& text, MsgIcon icon,
                          MsgButtons buttons) override {
    const bool queued = !answers.empty();
    if (!queued && dice) answers.push_back(randomAnswer(buttons));
    const MsgResult r = ScriptedDialogs::messageTitled(title, text, icon, buttons);
    given.push_back(r);
    qCInfo(lcRandomUse).noquote() << QStringLiteral("    box %1 \"%2\" -> %3%4")
                                         .arg(QLatin1String(buttonsName(buttons)), oneLine(text),
                                              QLatin1String(answerName(r)),
                                              queued ? QStringLiteral(" (queued)") : QString());
    return r;
  }
  QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override {
    if (fileNames.empty() && dice) fileNames.push_back(randomName(caption, false));
    const QString name = ScriptedDialogs::openFileName(parent, caption, dir, filter);
    logName("open", caption, name);
    return name;
  }
  QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                       const QString& suffix) override {
    if (fileNames.empty() && dice) fileNames.push_back(randomName(caption, true));
    const QString name = ScriptedDialogs::saveFileName(parent, caption, dir, filter, suffix);
    logName("save", caption, name);
    return name;
  }
  QString folderName(QWidget* parent, const QString& caption, const QString& dir) override {
    if (fileNames.empty() && dice) fileNames.push_back(QString());
    const QString name = ScriptedDialogs::folderName(parent, caption, dir);
    logName("folder", caption, name);
    return name;
  }

 private:
  MsgResult randomAnswer(MsgButtons buttons) {
    switch (buttons) {
      case MsgButtons::Ok: return MsgResult::Ok;
      case MsgButtons::OkCancel: return dice->chance(50) ? MsgResult::Ok : MsgResult::Cancel;
      case MsgButtons::YesNo: return dice->chance(50) ? MsgResult::Yes : MsgResult::No;
      case MsgButtons::YesNoCancel: {
        const MsgResult all[] = {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
        return all[dice->below(3)];
      }
    }
    return MsgResult::Cancel;
  }
  void logName(const char* kind, const QString& caption, const QString& name) {
    qCInfo(lcRandomUse).noquote() << QStringLiteral("    %1 dialog \"%2\" -> %3")
                                         .arg(QLatin1String(kind), caption,
                                              name.isEmpty() ? QStringLiteral("(cancelled)")
                                                             : QFileInfo(name).fileName());
  }
  QStringList existing(const QStringList& patterns) const {
    QStringList out;
    for (const QString& f : QDir(folder).entryList(patterns, QDir::Files, QDir::Name)) out << QDir(folder).filePath(f);
    return out;
  }
  QString pick(const QStringList& names) {
    return names.isEmpty() ? QString() : names[static_cast<int>(dice->below(static_cast<uint32_t>(names.size())))];
  }
  QString newJobName() {
    ++newNames;
    return QDir(folder).filePath(newNames % 3 == 0 ? QStringLiteral("OBRA%1.KPZ").arg(newNames)
                                                   : QStringLiteral("obra%1.kpz").arg(newNames));
  }
  // A name for the dialog of this caption: cancelled, an existing file or a new one.
  QString randomName(const QString& caption, bool save) {
    const QStringList jobs = existing({QStringLiteral("*.kpz"), QStringLiteral("*.KPZ")});
    const QStringList csvs = existing({QStringLiteral("*.csv")});
    if (caption.contains(QStringLiteral("Cotizaci"))) {
      if (save) {
        QString current;
        if (session && !isUnnamedJob(session->quoteFileName))
          current = QDir(folder).absoluteFilePath(QString::fromStdString(session->quoteFileName));
        switch (dice->weighted({20, 30, 15, 35})) {
          case 0: return {};
          case 1: return current.isEmpty() ? newJobName() : current;
          case 2: return jobs.isEmpty() ? newJobName() : pick(jobs);
          default: return newJobName();
        }
      }
      switch (dice->weighted({15, 65, 20})) {
        case 0: return {};
        case 1: return jobs.isEmpty() ? newJobName() : pick(jobs);
        default: return newJobName();
      }
    }
    if (caption.contains(QStringLiteral("CSV"))) {
      if (save) {
        switch (dice->weighted({20, 50, 30})) {
          case 0: return {};
          case 1: return QDir(folder).filePath(QStringLiteral("piezas%1.csv").arg(dice->between(1, 3)));
          default: return csvs.isEmpty() ? QString() : pick(csvs);
        }
      }
      switch (dice->weighted({20, 65, 15})) {
        case 0: return {};
        case 1: return csvs.isEmpty() ? QString() : pick(csvs);
        default: return QDir(folder).filePath(QStringLiteral("falta.csv"));
      }
    }
    return {};  // any other dialog (printing, drawings): cancelled
  }
};

// ---------------------------------------------------------------------------------------------
// The windows, created and wired by the desktop program itself, with the test's dialogs layer
// instead of real boxes.

struct ProgramWindows {
  Program program;
  Session& session;
  MainWindow* mainWindow;
  LayoutViewer* layoutViewer;
  ProgressDialog* progressDialog;
  CatalogDialog* catalogDialog;
  SheetSourceDialog* sheetSourceDialog;
  PieceSelectionDialog* pieceSelectionDialog;

  ProgramWindows(UiDialogs& dialogs, const QString& settingsFile)
      : program(dialogs, settingsFile),
        session(program.session()),
        mainWindow(&program.mainWindow()),
        layoutViewer(&program.layoutViewer()),
        progressDialog(&program.progressDialog()),
        catalogDialog(&program.catalogDialog()),
        sheetSourceDialog(&program.sheetSourceDialog()),
        pieceSelectionDialog(&program.pieceSelectionDialog()) {}

  PieceGrid& grid() const { return control<PieceGrid>(*mainWindow, "pieceGrid"); }
};

// ---------------------------------------------------------------------------------------------
// Piece rows, as the quote file holds them and as the screen shows them.

struct RowKey {
  uint16_t length = 0;
  uint16_t width = 0;
  uint16_t quantity = 0;
  uint8_t turn = 0;
  std::string description;
  auto operator<=>(const RowKey&) const = default;
};
using RowBag = std::multiset<RowKey>;

// The complete rows (length, width and quantity given) and how many rows are incomplete (some but
// not all of them given); rows whose cells cannot be read count as neither.
struct PieceList {
  RowBag rows;
  int incomplete = 0;
  bool operator==(const PieceList&) const = default;
};

void addRow(PieceList& list, uint16_t length, uint16_t width, uint16_t quantity, bool turns,
            const std::string& description) {
  const int given = (length != 0) + (width != 0) + (quantity != 0);
  if (given == 3)
    list.rows.insert(RowKey{length, width, quantity, static_cast<uint8_t>(turns ? 1 : 0), description});
  else if (given > 0)
    ++list.incomplete;
}

PieceList piecesOf(const Job& job) {
  PieceList out;
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    addRow(out, p.length, p.width, p.quantity, p.mayTurn != 0, p.description.str());
  }
  return out;
}

// What a save would store of the screen: the grid's cells, the open cell editor's text in its cell.
PieceList piecesOnScreen(const PieceGrid& grid) {
  GridCells cells = grid.cells();
  for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>()) {
    if (!e->isVisible()) continue;
    const QModelIndex at = grid.indexAt(e->geometry().center());
    if (at.isValid())
      cells[static_cast<std::size_t>(at.row() + 1)][static_cast<std::size_t>(at.column() + 1)] =
          e->text().toStdString();
  }
  // Read as a save reads them; a screen that cannot be saved holds nothing a save could lose.
  JobScreen screen;
  screen.date = "01/01/2000";
  screen.cells = cells;
  Job job = Job::empty();
  try {
    storeScreen(job, screen, dateStyleFromPattern("dd/MM/yyyy"), 2000);
  } catch (const ConversionError&) {
    return {};
  }
  return piecesOf(job);
}

// The pieces of each size and turn, as a preparation keeps them: equal rows merged into one, square
// pieces never turning.
std::map<std::tuple<uint16_t, uint16_t, uint8_t>, uint32_t> piecesBySize(const RowBag& rows) {
  std::map<std::tuple<uint16_t, uint16_t, uint8_t>, uint32_t> out;
  for (const RowKey& k : rows)
    out[{k.length, k.width, static_cast<uint8_t>(k.length == k.width ? 0 : k.turn)}] += k.quantity;
  return out;
}

// The rows of a that b lacks (as many times as a has them more).
RowBag without(const RowBag& a, const RowBag& b) {
  RowBag out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
  return out;
}

bool holdsAll(const RowBag& rows, const RowBag& part) { return without(part, rows).empty(); }

QString rowsText(const RowBag& rows) {
  if (rows.empty()) return QStringLiteral("(none)");
  QStringList out;
  for (const RowKey& k : rows)
    out << QStringLiteral("%1x%2x%3%4%5")
               .arg(k.length)
               .arg(k.width)
               .arg(k.quantity)
               .arg(k.turn ? QString() : QStringLiteral(" no-turn"))
               .arg(k.description.empty() ? QString()
                                          : QStringLiteral(" \"%1\"").arg(QString::fromStdString(k.description)));
  return out.join(QStringLiteral(", "));
}

QString listText(const PieceList& list) {
  return rowsText(list.rows) + (list.incomplete ? QStringLiteral(" + %1 incomplete").arg(list.incomplete) : QString());
}

// ---------------------------------------------------------------------------------------------
// The data folder.

bool endsWithNoCase(const QString& name, const char* ending) {
  return name.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

// The quote files of the folder (by name) with their bytes.
std::map<QString, std::vector<uint8_t>> quoteFiles(const QString& folder) {
  std::map<QString, std::vector<uint8_t>> out;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
    if (endsWithNoCase(f.fileName(), ".kpz")) out[f.fileName()] = test::fileBytes(f.filePath());
  return out;
}

// What is wrong with the sizes of the folder's quote and layout files; empty when nothing is.
QString fileSizeFaults(const QString& folder) {
  QStringList faults;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
    if (endsWithNoCase(f.fileName(), ".kpz") && f.size() != static_cast<qint64>(Job::kSize))
      faults << QStringLiteral("%1 has %2 bytes, not %3").arg(f.fileName()).arg(f.size()).arg(Job::kSize);
    if (endsWithNoCase(f.fileName(), ".opt") && f.size() % static_cast<qint64>(Placement::kSize) != 0)
      faults << QStringLiteral("%1 has %2 bytes, not whole records of %3")
                    .arg(f.fileName())
                    .arg(f.size())
                    .arg(Placement::kSize);
  }
  return faults.join(QStringLiteral("; "));
}

std::optional<PieceList> piecesInFile(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < Job::kSize) return std::nullopt;
  return piecesOf(Job::fromBytes(bytes.data()));
}

// The sample catalogue and jobs, as the program seeds a new data folder; should the source tree's
// samples be missing, a catalogue of one sheet and a small job.
void seedFolder(const QString& folder) {
  const std::string source =
      (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples").string();
  const std::string examples = examplesFolder(QCoreApplication::applicationDirPath().toStdString(), source);
  (void)seedDataFolder(folder.toStdString(), examples);
  const QDir dir(folder);
  if (!QFileInfo::exists(dir.filePath(QString::fromLatin1(kMaterialFile)))) {
    CatalogSheet sheet;
    sheet.material.set("MDF");
    sheet.type.set("18 mm");
    sheet.length = 2440;
    sheet.width = 1830;
    writeSheetFile(dir.filePath(QString::fromLatin1(kMaterialFile)).toStdString(), {sheet});
  }
  if (!QFileInfo::exists(dir.filePath(QStringLiteral("prueba.kpz")))) {
    Job job = test::cabinetJob();
    job.row(1) = PieceRow{1200, 800, 2, 1, {}};
    job.row(2) = PieceRow{600, 400, 3, 1, {}};
    writeQuoteFile(dir.filePath(QStringLiteral("prueba.kpz")).toStdString(), job);
  }
  std::ofstream(dir.filePath(QStringLiteral("piezas.csv")).toStdString(), std::ios::binary)
      << "length,width,quantity,may-turn,description\r\n"
         "600,400,2,yes,Lateral\r\n"
         "450,300,3,no,Estante\r\n"
         "800,,1,,sin ancho\r\n";
}

// ---------------------------------------------------------------------------------------------
// The check of the piece rows across one command of the main window (with all it opens).

// Boxes that ask about something else than the job on screen or in its file: the layouts' own
// questions, the erase question, the run's Stop and Skip.
bool asksAboutOtherThings(const ScriptedDialogs::Shown& box) {
  return box.text.rfind("The layouts were made for an earlier version", 0) == 0 || box.text == kEraseQuestion ||
         box.text == kStopQuestion || box.text == kSkipQuestion;
}
bool isQuestion(const ScriptedDialogs::Shown& box) { return box.buttons != MsgButtons::Ok; }
// The question before a preparation: the rows it removes (and merges).
bool asksAboutPreparation(const ScriptedDialogs::Shown& box) {
  return isQuestion(box) &&
         (box.text.find("incomplete") != std::string::npos || box.text.find("merged") != std::string::npos);
}
// A question about the job as it is (saving it, keeping or leaving what is typed).
bool asksAboutTheJob(const ScriptedDialogs::Shown& box) {
  return isQuestion(box) && !asksAboutPreparation(box) && !asksAboutOtherThings(box);
}

class RowWatch {
 public:
  // How often each rule let a quote file's change of rows pass, and how many commands were checked.
  struct Counts {
    int commands = 0;
    int saves = 0;
    int preparations = 0;
    int afterQuestion = 0;
    int screenKept = 0;      // a command that left the typed rows on screen
    int screenPrepared = 0;  // ... or showed them prepared
    int screenSaved = 0;     // ... or saved them
    int screenAsked = 0;     // ... or took them away after a question
  };

  RowWatch(ProgramWindows& windows, const RandomDialogs& dialogs, QString folder)
      : windows_(windows), dialogs_(dialogs), folder_(std::move(folder)) {}

  const Counts& counts() const { return counts_; }

  // Before a command (command: New, Open, Save, Modify ... whose effect on the screen is checked)
  // or an edit (typing, row commands, undo ...: only the files are checked).
  void begin(bool command) {
    command_ = command;
    screen_ = piecesOnScreen(windows_.grid());
    files_ = quoteFiles(folder_);
    const QFileInfo job(QDir(folder_).absoluteFilePath(QString::fromStdString(windows_.session.quoteFileName)));
    jobFile_ = job.fileName();
    jobFileInFolder_ = job.absolutePath() == QFileInfo(folder_).absoluteFilePath();
    boxes_ = dialogs_.messages.size();
  }

  // What the command broke; empty when nothing.
  QStringList end() {
    QStringList faults;
    const auto files = quoteFiles(folder_);
    const PieceList screen = piecesOnScreen(windows_.grid());
    const auto first = dialogs_.messages.begin() + static_cast<std::ptrdiff_t>(boxes_);
    const bool askedPreparation = std::any_of(first, dialogs_.messages.end(), asksAboutPreparation);
    const bool askedJob = std::any_of(first, dialogs_.messages.end(), asksAboutTheJob);

    std::vector<RowBag> written;   // the rows of every quote file the command wrote
    std::vector<RowBag> reworked;  // ... of those whose rows it changed
    for (const auto& [name, before] : files_)
      if (!files.count(name)) faults << QStringLiteral("the quote file %1 is gone").arg(name);
    for (const auto& [name, bytes] : files) {
      const auto old = files_.find(name);
      if (old != files_.end() && old->second == bytes) continue;
      const std::optional<PieceList> now = piecesInFile(bytes);
      if (!now) continue;  // the size check names it
      written.push_back(now->rows);
      const PieceList before = old == files_.end() ? PieceList{} : piecesInFile(old->second).value_or(PieceList{});
      if (now->rows != before.rows) reworked.push_back(now->rows);
      const QString fault = quoteFileFault(name, before, *now, askedPreparation, askedJob);
      if (!fault.isEmpty()) faults << fault + questions();
    }

    if (command_) {
      ++counts_.commands;
      // Rows on screen that its job's file did not hold: typed and not saved.
      PieceList saved;
      if (jobFileInFolder_) {
        const auto f = files_.find(jobFile_);
        if (f != files_.end()) saved = piecesInFile(f->second).value_or(PieceList{});
      }
      const RowBag typed = without(screen_.rows, saved.rows);
      const RowBag lost = without(typed, screen.rows);
      // The screen shows the preparation of what it showed, as the command wrote it into a quote file.
      const bool prepared = std::any_of(reworked.begin(), reworked.end(), [&](const RowBag& w) {
        return w == screen.rows && piecesBySize(w) == piecesBySize(screen_.rows);
      });
      const bool savedSomewhere =
          std::any_of(written.begin(), written.end(), [&](const RowBag& w) { return holdsAll(w, lost); });
      if (!typed.empty()) {
        if (lost.empty())
          ++counts_.screenKept;
        else if (prepared)
          ++counts_.screenPrepared;
        else if (savedSomewhere)
          ++counts_.screenSaved;
        else if (askedJob)
          ++counts_.screenAsked;
        else
          faults << QStringLiteral(
                        "rows typed on screen and not saved were lost from the screen without a question: %1 "
                        "(on screen before: %2; after: %3)")
                            .arg(rowsText(lost), listText(screen_), listText(screen)) +
                        questions();
      }
    }
    return faults;
  }

 private:
  // A quote file's rows changed from `before` to `now`: what is wrong with that, if anything.
  QString quoteFileFault(const QString& name, const PieceList& before, const PieceList& now, bool askedPreparation,
                         bool askedJob) {
    if (now == before) return {};  // its rows as they were (totals, description, date ...)
    if (now == screen_) {          // a save of what the window showed
      ++counts_.saves;
      return {};
    }
    // A preparation, of the file's own rows or of the screen's: equal rows merged, incomplete rows
    // removed, which the user must have been told.
    const PieceList* unasked = nullptr;  // a source it is the preparation of, had the user been asked
    for (const PieceList* source : {&before, static_cast<const PieceList*>(&screen_)}) {
      if (now.incomplete != 0 || piecesBySize(now.rows) != piecesBySize(source->rows)) continue;
      if (source->incomplete == 0 || askedPreparation) {
        ++counts_.preparations;
        return {};
      }
      if (!unasked) unasked = source;
    }
    if (unasked)
      return QStringLiteral("%1: %2 incomplete rows were removed without a question (rows before: %3; now: %4)")
          .arg(name)
          .arg(unasked->incomplete)
          .arg(listText(*unasked), listText(now));
    if (askedJob) {
      ++counts_.afterQuestion;
      qCInfo(lcRandomUse).noquote() << QStringLiteral("    %1 changed its rows after a question").arg(name);
      return {};
    }
    return QStringLiteral(
               "%1 changed its rows silently: neither a save of the screen nor a preparation (file before: %2; "
               "screen: %3; file now: %4)")
        .arg(name, listText(before), listText(screen_), listText(now));
  }
  // The questions the command asked, with their answers.
  QString questions() const {
    QStringList out;
    for (std::size_t i = boxes_; i < dialogs_.messages.size(); ++i) {
      const ScriptedDialogs::Shown& box = dialogs_.messages[i];
      if (!isQuestion(box)) continue;
      out << QStringLiteral("\"%1\" -> %2")
                 .arg(oneLine(box.text),
                      QLatin1String(i < dialogs_.given.size() ? answerName(dialogs_.given[i]) : "?"));
    }
    return out.isEmpty() ? QStringLiteral("; no question was asked")
                         : QStringLiteral("; the questions asked: ") + out.join(QStringLiteral("; "));
  }

  ProgramWindows& windows_;
  const RandomDialogs& dialogs_;
  QString folder_;
  bool command_ = false;
  PieceList screen_;
  std::map<QString, std::vector<uint8_t>> files_;
  QString jobFile_;
  bool jobFileInFolder_ = false;
  std::size_t boxes_ = 0;
  Counts counts_;
};

// ---------------------------------------------------------------------------------------------
// A data folder seeded from the samples, made the current folder as the program makes it, and the
// program's windows on it with the main window shown and active.

struct Workbench {
  QString previousFolder = QDir::currentPath();
  QTemporaryDir dir;
  RandomDialogs dialogs;
  std::unique_ptr<ProgramWindows> windows;
  std::unique_ptr<RowWatch> watch;

  Workbench() {
    seedFolder(dir.path());
    QDir::setCurrent(dir.path());
    dialogs.folder = dir.path();
    windows = std::make_unique<ProgramWindows>(dialogs, dir.filePath(QStringLiteral("KORVO.ini")));
    dialogs.session = &windows->session;
    watch = std::make_unique<RowWatch>(*windows, dialogs, dir.path());
    // The progress window stays up half a second after a run so that the user sees its end; the
    // test needs no look at it.
    if (auto* close = windows->progressDialog->findChild<QTimer*>(QStringLiteral("closeTimer"))) close->setInterval(1);
    MainWindow& w = *windows->mainWindow;
    w.show();
    QApplication::setActiveWindow(&w);
    if (!QTest::qWaitForWindowActive(&w)) qWarning("the main window did not become active");
  }
  ~Workbench() {
    // The program's windows end after the main window has closed (Program::run returns then).
    windows->mainWindow->hide();
    windows.reset();
    QDir::setCurrent(previousFolder);
  }

  MainWindow& main() const { return *windows->mainWindow; }
  PieceGrid& grid() const { return windows->grid(); }
  QAction& action(const char* name) const { return control<QAction>(main(), name); }
  // The main window active again once the windows over it have closed, as the desktop makes it.
  void activate() const {
    if (!QApplication::activeModalWidget() && QApplication::activeWindow() != &main())
      QApplication::setActiveWindow(&main());
  }
  // The widget of the main window that keys go to.
  QWidget* keyTarget() const {
    activate();
    QWidget* f = QApplication::focusWidget();
    if (f && f->window() == &main()) return f;
    grid().setFocus(Qt::OtherFocusReason);
    return &grid();
  }
  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) const { QTest::keyClick(keyTarget(), k, mods); }
  void type(const QString& text) const {
    for (QChar c : text) QTest::keyClick(keyTarget(), c.toLatin1());
  }
  // A click on a cell of the piece list (rows and columns from 1), scrolled into view first.
  void clickGridCell(int row, int col) const {
    activate();
    clickCell(&grid(), row - 1, col - 1);
  }
  int firstEmptyRow() const {
    for (int r = 1; r <= kMaxRows; ++r) {
      bool empty = true;
      for (int c = kColLength; c <= kColQuantity; ++c) empty = empty && grid().cell(r, c).trimmed().isEmpty();
      if (empty) return r;
    }
    return kMaxRows;
  }
};

// ---------------------------------------------------------------------------------------------
// The random driver. Each event is one step, run from a timer: a step first schedules the next one,
// then acts, so that a step that opens a modal window (the viewer, the progress window, the
// catalogue ...) is followed by steps inside it. The steps see which window is on top and act on it.

class RandomUse {
 public:
  RandomUse(Workbench& bench, uint32_t seed, int events, bool keepGoing)
      : bench_(bench), dice_(seed), seed_(seed), events_(events), keepGoing_(keepGoing) {
    bench_.dialogs.dice = &dice_;
  }
  ~RandomUse() { bench_.dialogs.dice = nullptr; }

  // Runs the events; the failures are what was broken, each with its seed, event and trail.
  QStringList run(EventTrail& trail) {
    trail_ = &trail;
    baseLoopLevel_ = QThread::currentThread()->loopLevel() + 1;
    schedule(0);
    loop_.exec();
    return failures_;
  }
  int eventsRun() const { return index_; }

 private:
  void schedule(int ms) {
    QTimer::singleShot(std::max(ms, 1), &bench_.main(), [this] { step(); });
  }

  void step() {
    // First what the windows have queued for themselves (the check of a cell left, of the date) and
    // what the desktop has to tell them (activation, focus): done before the next key, as it is
    // while a user moves to it, and at the same point of the run however busy the machine is. No
    // step is pending meanwhile, so none runs inside.
    QCoreApplication::processEvents();
    QWidget* modal = QApplication::activeModalWidget();
    ProgramWindows& w = *bench_.windows;
    if (modal == w.progressDialog) return schedule(2);  // the run works: wait for its end
    // A window has closed and the command that opened it goes on (its event loop is still being
    // left): the next event waits for the command, or it would land in the middle of it.
    if (QThread::currentThread()->loopLevel() != baseLoopLevel_ + openModalWindows()) return schedule(1);
    if (!modal && depth_ > 0) return schedule(1);
    const bool stopping = stopping_ || index_ >= events_;
    if (!modal) {
      if (stopping) return loop_.quit();
      schedule(1);
      const int index = ++index_;
      ++depth_;
      bench_.activate();
      bool command = false;
      const QString what = QStringLiteral("main: ") + chooseMainEvent(command);
      bench_.watch->begin(command);
      qCInfo(lcRandomUse).noquote() << QStringLiteral("#%1 %2").arg(index).arg(what);
      doMainEvent();
      --depth_;
      for (const QString& fault : bench_.watch->end()) fail(index, what, fault);
      checkFileSizes(index, what);
      return;
    }
    schedule(1);
    if (!stopping) ++index_;
    const QString what = modalEvent(modal, stopping);
    checkFileSizes(index_, what);
  }

  // The modal windows on screen: each runs its own event loop.
  static int openModalWindows() {
    int n = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowModality() != Qt::NonModal) ++n;
    return n;
  }

  void fail(int index, const QString& what, const QString& fault) {
    const QString text =
        QStringLiteral("Seed %1, event %2 (%3): %4\n").arg(seed_).arg(index).arg(what, fault) + trail_->text();
    std::fprintf(stderr, "\n%s\n", text.toUtf8().constData());
    failures_ << QStringLiteral("seed %1, event %2 (%3): %4").arg(seed_).arg(index).arg(what, fault);
    if (!keepGoing_) stopping_ = true;
  }
  // The sizes of the quote and layout files; and which of them the event wrote, for the trail.
  void checkFileSizes(int index, const QString& what) {
    const QString faults = fileSizeFaults(bench_.dir.path());
    if (!faults.isEmpty() && faults != lastSizeFaults_) fail(index, what, faults);
    lastSizeFaults_ = faults;
    std::map<QString, std::filesystem::file_time_type> stamps;
    QStringList written;
    for (const QFileInfo& f : QDir(bench_.dir.path()).entryInfoList(QDir::Files, QDir::Name)) {
      if (!endsWithNoCase(f.fileName(), ".kpz") && !endsWithNoCase(f.fileName(), ".opt")) continue;
      std::error_code error;
      stamps[f.fileName()] = std::filesystem::last_write_time(f.filePath().toStdString(), error);
      const auto before = stamps_.find(f.fileName());
      if (before != stamps_.end() && before->second == stamps[f.fileName()]) continue;
      QString note;
      if (endsWithNoCase(f.fileName(), ".kpz")) {
        const std::vector<uint8_t> bytes = test::fileBytes(f.filePath());
        const std::optional<PieceList> now = piecesInFile(bytes);
        const auto old = quoteBytes_.find(f.fileName());
        const std::optional<PieceList> was = old == quoteBytes_.end() ? std::nullopt : piecesInFile(old->second);
        if (now && was && !(*now == *was)) note = QStringLiteral(" (rows now %1)").arg(listText(*now));
        quoteBytes_[f.fileName()] = bytes;
      }
      written << f.fileName() + note;
    }
    stamps_ = std::move(stamps);
    if (!written.isEmpty())
      qCInfo(lcRandomUse).noquote() << QStringLiteral("    written: %1").arg(written.join(QStringLiteral(", ")));
  }

  // ---- The main window

  enum class Main {
    TypeRow,
    ClickCell,
    Type,
    Key,
    Description,
    Date,
    CutWidth,
    New,
    Open,
    OpenRecent,
    Save,
    SaveAs,
    Import,
    Export,
    Optimize,
    Modify,
    ChangeSheet,
    Undo,
    Redo,
    InsertRow,
    DeleteRow,
    MoveUp,
    MoveDown,
    Duplicate,
    Copy,
    Paste
  };

  QString chooseMainEvent(bool& command) {
    static const std::vector<int> weights{9, 8, 14, 12, 2, 1, 1, 2, 4, 1, 4, 3, 2,
                                          2, 6, 7,  1,  5, 3, 2, 2, 1, 1, 2, 1, 2};
    main_ = static_cast<Main>(dice_.weighted(weights));
    // A user whom the window keeps in a date it cannot read soon types a good one.
    const std::string date = control<QLineEdit>(bench_.main(), "dateEdit").text().toStdString();
    if (!parseDate(date, bench_.main().dateStyle(), QDate::currentDate().year()) && dice_.chance(25))
      main_ = Main::Date;
    command = false;
    mainPlan_.clear();
    switch (main_) {
      case Main::TypeRow: {
        const int row = dice_.chance(70) ? std::min(bench_.firstEmptyRow(), kRowsUsed) : dice_.between(1, kRowsUsed);
        mainRow_ = row;
        mainPlan_ = {length(), width(), quantity()};
        if (dice_.chance(40)) mainPlan_ << (dice_.chance(50) ? QStringLiteral("n") : QStringLiteral("y"));
        if (dice_.chance(30)) mainPlan_ << word();
        return QStringLiteral("type the row %1: %2").arg(row).arg(mainPlan_.join(QStringLiteral(" Enter ")));
      }
      case Main::ClickCell:
        mainRow_ = dice_.between(1, kRowsUsed);
        mainCol_ = dice_.between(kColLength, kColDescription);
        return QStringLiteral("click the cell %1,%2").arg(mainRow_).arg(mainCol_);
      case Main::Type: mainPlan_ = {token()}; return QStringLiteral("type \"%1\"").arg(mainPlan_[0]);
      case Main::Key: {
        static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
            {Qt::Key_Return, Qt::NoModifier},   {Qt::Key_Tab, Qt::NoModifier},       {Qt::Key_Tab, Qt::ShiftModifier},
            {Qt::Key_Delete, Qt::NoModifier},   {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},
            {Qt::Key_Down, Qt::NoModifier},     {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_Escape, Qt::NoModifier},   {Qt::Key_F5, Qt::NoModifier},        {Qt::Key_Down, Qt::ShiftModifier},
            {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Z, Qt::ControlModifier},    {Qt::Key_Insert, Qt::NoModifier}};
        mainKey_ = dice_.oneOf(keys);
        return QStringLiteral("key %1").arg(QKeySequence(mainKey_.second | mainKey_.first).toString());
      }
      case Main::Description:
        mainPlan_ = {word()};
        return QStringLiteral("click the job's description, type \"%1\"").arg(mainPlan_[0]);
      case Main::Date:
        mainPlan_ = {dice_.chance(70) ? QStringLiteral("%1/%2/%3")
                                            .arg(dice_.between(1, 28), 2, 10, QLatin1Char('0'))
                                            .arg(dice_.between(1, 12), 2, 10, QLatin1Char('0'))
                                            .arg(dice_.between(1990, 2030))
                                      : token()};
        mainCol_ = dice_.chance(80) ? 1 : 0;  // 1: select all first
        return QStringLiteral("click the date, %1type \"%2\"")
            .arg(mainCol_ ? QStringLiteral("select all, ") : QString(), mainPlan_[0]);
      case Main::CutWidth:
        mainCol_ = dice_.chance(50) ? 1 : -1;
        return QStringLiteral("cut width %1").arg(mainCol_ > 0 ? QStringLiteral("up") : QStringLiteral("down"));
      case Main::New: command = true; return QStringLiteral("New");
      case Main::Open: command = true; return QStringLiteral("Open");
      case Main::OpenRecent:
        command = true;
        mainRow_ = dice_.between(1, kRecentFileSlots);
        return QStringLiteral("recent file %1").arg(mainRow_);
      case Main::Save: command = true; return QStringLiteral("Save");
      case Main::SaveAs: command = true; return QStringLiteral("Save As");
      case Main::Import: return QStringLiteral("Import Pieces (CSV)");
      case Main::Export: command = true; return QStringLiteral("Export Pieces (CSV)");
      case Main::Optimize: command = true; return QStringLiteral("Optimize");
      case Main::Modify: command = true; return QStringLiteral("Modify");
      case Main::ChangeSheet: return QStringLiteral("Change Sheet");
      case Main::Undo: return QStringLiteral("Undo");
      case Main::Redo: return QStringLiteral("Redo");
      case Main::InsertRow: return QStringLiteral("Insert Row");
      case Main::DeleteRow: return QStringLiteral("Delete Row");
      case Main::MoveUp: return QStringLiteral("Move Row Up");
      case Main::MoveDown: return QStringLiteral("Move Row Down");
      case Main::Duplicate: return QStringLiteral("Duplicate Row");
      case Main::Copy: return QStringLiteral("Copy");
      case Main::Paste: {
        if (dice_.chance(50)) {
          mainPlan_ = {block()};
          return QStringLiteral("Paste \"%1\"")
              .arg(QString(mainPlan_[0])
                       .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
                       .replace(QLatin1Char('\n'), QStringLiteral("\\n")));
        }
        return QStringLiteral("Paste (the clipboard as it is)");
      }
    }
    return {};
  }

  void doMainEvent() {
    Workbench& b = bench_;
    switch (main_) {
      case Main::TypeRow:
        b.clickGridCell(mainRow_, kColLength);
        for (const QString& t : mainPlan_) {
          b.type(t);
          b.key(Qt::Key_Return);
        }
        break;
      case Main::ClickCell: b.clickGridCell(mainRow_, mainCol_); break;
      case Main::Type: b.type(mainPlan_[0]); break;
      case Main::Key: b.key(mainKey_.first, mainKey_.second); break;
      case Main::Description: {
        QLineEdit& e = control<QLineEdit>(b.main(), "jobDescriptionEdit");
        QTest::mouseClick(&e, Qt::LeftButton);
        b.type(mainPlan_[0]);
        break;
      }
      case Main::Date: {
        QLineEdit& e = control<QLineEdit>(b.main(), "dateEdit");
        QTest::mouseClick(&e, Qt::LeftButton);
        if (mainCol_) QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
        for (QChar c : mainPlan_[0]) QTest::keyClick(&e, c.toLatin1());
        break;
      }
      case Main::CutWidth: {
        QSpinBox& s = control<QSpinBox>(b.main(), "cutWidthSpin");
        mainCol_ > 0 ? s.stepUp() : s.stepDown();
        break;
      }
      case Main::New: b.action("newAction").trigger(); break;
      case Main::Open: b.action("openAction").trigger(); break;
      case Main::OpenRecent: {
        QAction& a =
            test::control<QAction>(b.main(), QStringLiteral("recentFileAction%1").arg(mainRow_).toLatin1().constData());
        if (a.isVisible()) a.trigger();
        break;
      }
      case Main::Save: b.action("saveAction").trigger(); break;
      case Main::SaveAs: b.action("saveAsAction").trigger(); break;
      case Main::Import: b.action("importPiecesAction").trigger(); break;
      case Main::Export: b.action("exportPiecesAction").trigger(); break;
      case Main::Optimize: b.action("optimizeAction").trigger(); break;
      case Main::Modify: b.action("modifyAction").trigger(); break;
      case Main::ChangeSheet: control<QToolButton>(b.main(), "changeSheetButton").click(); break;
      case Main::Undo: b.action("undoAction").trigger(); break;
      case Main::Redo: b.action("redoAction").trigger(); break;
      case Main::InsertRow: b.action("insertRowAction").trigger(); break;
      case Main::DeleteRow: b.action("deleteRowAction").trigger(); break;
      case Main::MoveUp: b.action("moveRowUpAction").trigger(); break;
      case Main::MoveDown: b.action("moveRowDownAction").trigger(); break;
      case Main::Duplicate: b.action("duplicateRowAction").trigger(); break;
      case Main::Copy: b.action("copyAction").trigger(); break;
      case Main::Paste:
        if (!mainPlan_.isEmpty()) QGuiApplication::clipboard()->setText(mainPlan_[0]);
        b.action("pasteAction").trigger();
        break;
    }
  }

  // What is typed: sizes as a user types them (now and then too large, or zero), quantities kept
  // small so that the runs stay quick, words and stray characters.
  QString length() {
    switch (dice_.weighted({80, 10, 5, 5})) {
      case 0: return QString::number(dice_.between(100, 2400));
      case 1: return QString::number(dice_.between(10, 99));
      case 2: return QString::number(dice_.between(2400, 4200));
      default: return QStringLiteral("0");
    }
  }
  QString width() {
    switch (dice_.weighted({85, 10, 5})) {
      case 0: return QString::number(dice_.between(80, 1800));
      case 1: return QString::number(dice_.between(1800, 3100));
      default: return QString::number(dice_.between(5, 79));
    }
  }
  QString quantity() {
    switch (dice_.weighted({85, 10, 5})) {
      case 0: return QString::number(dice_.between(1, 6));
      case 1: return QString::number(dice_.between(7, 20));
      default: return QStringLiteral("0");
    }
  }
  QString word() {
    static const QStringList words{QStringLiteral("lateral"), QStringLiteral("puerta"),  QStringLiteral("techo"),
                                   QStringLiteral("base"),    QStringLiteral("estante"), QStringLiteral("fondo"),
                                   QStringLiteral("cajon a"), QStringLiteral("z")};
    return words[static_cast<int>(dice_.below(static_cast<uint32_t>(words.size())))];
  }
  QString token() {
    switch (dice_.weighted({55, 15, 10, 10, 10})) {
      case 0: return QString::number(dice_.between(0, dice_.chance(80) ? 2500 : 99999));
      case 1: return dice_.chance(50) ? QStringLiteral("y") : QStringLiteral("n");
      case 2: return word();
      case 3: return QString(QLatin1Char(" -./,0"[dice_.below(6)]));
      default: return QString::number(dice_.between(1, 9));
    }
  }
  // A block of one to three rows of one to three cells, tab-separated, as a spreadsheet copies it.
  QString block() {
    const int rows = dice_.between(1, 3), cols = dice_.between(1, 3);
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
      QStringList cells;
      for (int c = 0; c < cols; ++c) {
        switch (dice_.weighted({40, 30, 10, 10, 10})) {
          case 0: cells << length(); break;
          case 1: cells << quantity(); break;
          case 2: cells << word(); break;
          case 3: cells << QString(); break;
          default: cells << (dice_.chance(50) ? QStringLiteral("yes") : QStringLiteral("no")); break;
        }
      }
      lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
  }

  // ---- The modal windows

  QString modalEvent(QWidget* modal, bool stopping) {
    ProgramWindows& w = *bench_.windows;
    if (modal == w.layoutViewer) return viewerEvent(stopping);
    if (modal == w.sheetSourceDialog) return sheetSourceEvent();
    if (modal == w.pieceSelectionDialog) return pieceSelectionEvent(stopping);
    if (modal == w.catalogDialog) return catalogEvent(stopping);
    // No event opens any other window: should one be up, it is closed, and said.
    const QString what = QStringLiteral("close the window %1 (%2)")
                             .arg(modal->objectName(), QLatin1String(modal->metaObject()->className()));
    log(what);
    if (auto* d = qobject_cast<QDialog*>(modal))
      d->reject();
    else
      modal->close();
    return what;
  }

  void log(const QString& what) { qCInfo(lcRandomUse).noquote() << QStringLiteral("#%1   %2").arg(index_).arg(what); }

  QString viewerEvent(bool stopping) {
    LayoutViewer& v = *bench_.windows->layoutViewer;
    auto* exit = named<QPushButton>(v, "exitButton");
    if (stopping) {
      log(QStringLiteral("viewer: Exit (the run ends)"));
      exit->click();
      return QStringLiteral("viewer: Exit");
    }
    static const Qt::Key pageKeys[] = {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End};
    QString what;
    switch (dice_.weighted({8, 2, 3, 1, 4})) {
      case 0: {
        const Qt::Key k = pageKeys[dice_.below(4)];
        what = QStringLiteral("viewer: key %1").arg(QKeySequence(k).toString());
        log(what);
        QTest::keyClick(&v, k);
        break;
      }
      case 1: {
        auto* erase = named<QPushButton>(v, "eraseButton");
        what = QStringLiteral("viewer: Erase%1").arg(erase->isEnabled() ? QString() : QStringLiteral(" (off)"));
        log(what);
        erase->click();
        break;
      }
      case 2: {
        auto* add = named<QPushButton>(v, "addSheetsButton");
        what = QStringLiteral("viewer: add sheets%1").arg(add->isEnabled() ? QString() : QStringLiteral(" (off)"));
        log(what);
        add->click();
        break;
      }
      case 3:
        what = QStringLiteral("viewer: To Scale");
        log(what);
        named<QPushButton>(v, "toScaleButton")->click();
        break;
      default:
        what = QStringLiteral("viewer: Exit");
        log(what);
        exit->click();
        break;
    }
    return what;
  }

  QString sheetSourceEvent() {
    SheetSourceDialog& d = *bench_.windows->sheetSourceDialog;
    static const char* const radios[] = {"jobSheetRadio",   "fullSheet1Radio", "fullSheet2Radio", "fullSheet3Radio",
                                         "fullSheet4Radio", "halfSheet1Radio", "halfSheet2Radio", "halfSheet3Radio",
                                         "halfSheet4Radio", "remaindersRadio"};
    const char* chosen = dice_.chance(50) ? radios[0] : radios[1 + dice_.below(9)];
    auto* radio = named<QRadioButton>(d, chosen);
    const bool usable = radio && radio->isEnabled() && radio->isVisible();
    const QString what = QStringLiteral("sheet source: %1%2, OK")
                             .arg(QLatin1String(chosen), usable ? QString() : QStringLiteral(" (off)"));
    log(what);
    if (usable) radio->click();
    named<QPushButton>(d, "okButton")->click();
    return what;
  }

  QString pieceSelectionEvent(bool stopping) {
    PieceSelectionDialog& d = *bench_.windows->pieceSelectionDialog;
    auto* grid = named<QTableWidget>(d, "pieceGrid");
    auto* ok = named<QPushButton>(d, "okButton");
    auto* cancel = named<QPushButton>(d, "cancelButton");
    if (stopping) {
      log(QStringLiteral("piece selection: Cancel (the run ends)"));
      cancel->click();
      return QStringLiteral("piece selection: Cancel");
    }
    std::vector<int> rows;  // the rows that can be chosen
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QString c = grid->item(r, PieceSelection::kChoiceColumn)->text();
      if (c == QLatin1String(kNotChosen) || c == QLatin1String(kChosen)) rows.push_back(r);
    }
    QString what;
    switch (dice_.weighted({rows.empty() ? 0 : 5, 3, 1})) {
      case 0: {
        const int r = dice_.oneOf(rows);
        what = QStringLiteral("piece selection: switch row %1").arg(r + 1);
        log(what);
        clickCell(grid, r, PieceSelection::kChoiceColumn);
        break;
      }
      case 1:
        what = QStringLiteral("piece selection: OK%1").arg(ok->isEnabled() ? QString() : QStringLiteral(" (off)"));
        log(what);
        ok->click();
        break;
      default:
        what = QStringLiteral("piece selection: Cancel");
        log(what);
        cancel->click();
        break;
    }
    return what;
  }

  QString catalogEvent(bool stopping) {
    CatalogDialog& d = *bench_.windows->catalogDialog;
    auto* materials = named<QTableWidget>(d, "materialGrid");
    auto* types = named<QTableWidget>(d, "typeGrid");
    if (stopping || dice_.chance(30)) {
      const QString what = QStringLiteral("catalogue: Cancel");
      log(what);
      named<QPushButton>(d, "cancelButton")->click();
      return what;
    }
    const int m = static_cast<int>(dice_.below(static_cast<uint32_t>(std::max(materials->rowCount(), 1))));
    const int t = static_cast<int>(dice_.below(8));
    const QString what = QStringLiteral("catalogue: material %1, type %2, Select").arg(m + 1).arg(t + 1);
    log(what);
    if (m < materials->rowCount() && materials->item(m, 1)) clickCell(materials, m, 1);
    if (t < types->rowCount() && types->item(t, 1)) clickCell(types, t, 1);
    named<QPushButton>(d, "selectButton")->click();
    return what;
  }

  Workbench& bench_;
  Dice dice_;
  uint32_t seed_;
  int events_;
  bool keepGoing_;
  EventTrail* trail_ = nullptr;
  QEventLoop loop_;
  int baseLoopLevel_ = 1;  // the event loops running while no modal window is up
  int index_ = 0;
  int depth_ = 0;  // a command of the main window is running (with the windows it opened)
  bool stopping_ = false;
  QStringList failures_;
  QString lastSizeFaults_;
  std::map<QString, std::filesystem::file_time_type> stamps_;  // of the quote and layout files
  std::map<QString, std::vector<uint8_t>> quoteBytes_;         // the quote files as last written
  // The main window's event being run.
  Main main_ = Main::Type;
  QStringList mainPlan_;
  int mainRow_ = 1;
  int mainCol_ = 1;
  std::pair<Qt::Key, Qt::KeyboardModifiers> mainKey_{Qt::Key_Return, Qt::NoModifier};
};

// Leaves the layout viewer through Exit whenever it is up (for the scripted scenarios).
struct ExitViewer {
  QTimer timer;
  int exits = 0;
  explicit ExitViewer(Workbench& b) {
    QObject::connect(&timer, &QTimer::timeout, [this, &b] {
      LayoutViewer& v = *b.windows->layoutViewer;
      if (QApplication::activeModalWidget() != &v) return;
      ++exits;
      named<QPushButton>(v, "exitButton")->click();
    });
    timer.start(5);
  }
};

}  // namespace

class RandomUseTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // The date form of the main window comes from the locale: a fixed one, so that every run types
    // the same dates.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TrailRouting::install(trail_);
  }
  void cleanupTestCase() { TrailRouting::remove(); }

  // Typed work through a visit to the viewer, with the checks of the random runs: a complete row
  // typed into the first empty row and not saved, then Modify, No to optimizing again, and Exit. The
  // row must still be on screen (the window used to read the job back from its file after the viewer).
  void typedRowSurvivesModifyWithoutOptimizingAgain() {
    trail_.start(0);
    Workbench b;
    ExitViewer exitViewer(b);
    auto command = [&](const char* what, auto&& act) {
      qCInfo(lcRandomUse).noquote() << QStringLiteral("# %1").arg(QLatin1String(what));
      b.watch->begin(true);
      act();
      return b.watch->end();
    };
    // The sample job, optimized once so that it has its layouts.
    QVERIFY(b.main().optimizeEnabled());
    QStringList faults = command("Optimize", [&] { b.action("optimizeAction").trigger(); });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QCOMPARE(exitViewer.exits, 1);
    QVERIFY(b.main().modifyEnabled());
    QVERIFY(!b.main().isModified());

    const int row = b.firstEmptyRow();
    qCInfo(lcRandomUse).noquote() << QStringLiteral("# type 500 Enter 400 Enter 2 Enter into row %1").arg(row);
    b.watch->begin(false);
    b.clickGridCell(row, kColLength);
    for (const char* t : {"500", "400", "2"}) {
      b.type(QString::fromLatin1(t));
      b.key(Qt::Key_Return);
    }
    faults = b.watch->end();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QCOMPARE(b.grid().cell(row, kColQuantity), QStringLiteral("2"));
    QVERIFY(b.main().isModified());

    const std::size_t asked = b.dialogs.messages.size();
    b.dialogs.answers = {MsgResult::No};
    faults = command("Modify, No", [&] { b.action("modifyAction").trigger(); });
    QVERIFY2(b.dialogs.messages.size() > asked &&
                 b.dialogs.messages[asked].text.rfind("The layouts were made for an earlier version", 0) == 0,
             "Modify did not ask whether to optimize again");
    QCOMPARE(exitViewer.exits, 2);
    if (!faults.isEmpty()) std::fprintf(stderr, "\n%s\n", trail_.text().toUtf8().constData());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  void randomUse_data() {
    QTest::addColumn<uint32_t>("seed");
    bool given = false;
    const uint32_t seed = static_cast<uint32_t>(qEnvironmentVariable("QUORVANE_RANDOM_SEED").toULong(&given));
    if (given) {
      QTest::addRow("seed %u", seed) << seed;
      return;
    }
    for (uint32_t s : kSeeds) QTest::addRow("seed %u", s) << s;
  }
  void randomUse() {
    QFETCH(uint32_t, seed);
    bool given = false;
    int events = qEnvironmentVariableIntValue("QUORVANE_RANDOM_EVENTS", &given);
    if (!given || events <= 0) events = kEventsPerSeed;
    const bool keepGoing = qEnvironmentVariableIntValue("QUORVANE_RANDOM_KEEP_GOING") != 0;
    trail_.start(seed);
    Workbench bench;
    RandomUse use(bench, seed, events, keepGoing);
    const QStringList failures = use.run(trail_);
    const RowWatch::Counts& c = bench.watch->counts();
    qInfo(
        "seed %u: %d events; %d commands checked; quote files changed by a save %d, by a preparation %d, after a "
        "question %d; typed rows kept %d, shown prepared %d, saved %d, left after a question %d",
        seed, use.eventsRun(), c.commands, c.saves, c.preparations, c.afterQuestion, c.screenKept, c.screenPrepared,
        c.screenSaved, c.screenAsked);
    QVERIFY2(failures.isEmpty(),
             qPrintable(failures.join('\n') + QStringLiteral("\n(the events before each are printed above)")));
  }

 private:
  EventTrail trail_;
};

QTEST_MAIN(RandomUseTest)
#include "random_use_test.moc"
