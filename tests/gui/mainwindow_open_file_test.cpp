// Opening a quote file named from outside: on the program's command line, and by a later start of
// the program while it runs (one running program per data folder). The file opens as File > Open
// opens it, with the question about a changed job; the start-up job is otherwise the last job.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/records.h"
#include "gui/app/application.h"
#include "gui/app/settings.h"
#include "gui/app/singleinstance.h"
#include "mainwindow_fixture.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

const char* const kChangedQuestion = "La Cotización ha sido cambiada\r¿Grabar esta Cotización?";

void writeJob(const QString& file, const char* description) {
  Job job = Job::empty();
  job.stampSignature();
  job.description.set(description);
  job.sheetLength = 2440;
  job.sheetWidth = 1830;
  job.row(1) = PieceRow{600, 400, 2, 1, {}};
  writeQuoteFile(file.toStdString(), job);
}

std::string recentFile(const QString& settingsFile, int slot) {
  return SettingsFile(settingsFile.toStdString()).recentFiles()[static_cast<std::size_t>(slot - 1)];
}

// A socket file left behind by a program that died: bound, never listened on.
bool leaveDeadSocket(const QString& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = name.toLocal8Bit();
  std::memcpy(address.sun_path, path.constData(), std::min<std::size_t>(path.size(), sizeof address.sun_path - 1));
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

}  // namespace

class MainWindowOpenFileTest : public QObject {
  Q_OBJECT
 private slots:
  void opensTheFileAndPutsItFirstInTheRecentFiles();
  void aChangedJobIsAskedAboutFirst();
  void aFileThatIsNotAQuoteFileIsRefusedAsByOpen();
  void aLaterStartHandsItsFileToTheRunningWindow();
  void handedFilesWaitWhileAModalWindowIsOpen();
  void theSocketOfAProgramThatDiedIsTakenOver();
  void theStartupJobIsTheCommandLineFileElseTheLastJobElsePrueba();
};

void MainWindowOpenFileTest::opensTheFileAndPutsItFirstInTheRecentFiles() {
  MainWindowFixture f;
  QTemporaryDir elsewhere;
  writeJob(f.file("armario.kpz"), "Armario");
  writeJob(elsewhere.filePath("mesa.kpz"), "Mesa");
  MainWindow& w = f.open();

  // Inside the working folder the file is named as the start-up job is: by its plain name.
  w.openJobFile(f.file("armario.kpz"));
  QCOMPARE(f.description().text(), QStringLiteral("Armario"));
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - armario.kpz"));
  QCOMPARE(f.fileLabel(), QStringLiteral("ARMARIO.KPZ"));
  QVERIFY(!w.isModified());
  QCOMPARE(recentFile(f.settingsFile(), 1), std::string("armario.kpz"));
  QCOMPARE(f.recentFile(1).text(), QStringLiteral("armario.kpz"));

  // Elsewhere, by its full name; the earlier file moves down.
  const QString table = elsewhere.filePath("mesa.kpz");
  w.openJobFile(table);
  QCOMPARE(f.description().text(), QStringLiteral("Mesa"));
  QCOMPARE(f.session.quoteFileName, table.toStdString());
  QCOMPARE(recentFile(f.settingsFile(), 1), table.toStdString());
  QCOMPARE(recentFile(f.settingsFile(), 2), std::string("armario.kpz"));
  QVERIFY(f.dialogs.messages.empty());
}

void MainWindowOpenFileTest::aChangedJobIsAskedAboutFirst() {
  struct Case {
    const char* what;
    MsgResult answer;
    QString saveName;  // the name given to the save dialog after Yes; empty: cancelled
    bool opened;       // the file is on screen afterwards
    bool saved;        // the typed job was written under saveName
  };
  const Case cases[] = {
      {"Cancel keeps the typed job", MsgResult::Cancel, {}, false, false},
      {"No drops it", MsgResult::No, {}, true, false},
      {"Yes saves it first", MsgResult::Yes, QStringLiteral("typed.kpz"), true, true},
      {"Yes without a name keeps it", MsgResult::Yes, {}, false, false},
  };
  for (const Case& c : cases) {
    MainWindowFixture f;
    writeJob(f.file("armario.kpz"), "Armario");
    MainWindow& w = f.open();
    f.description().setText("a medias");
    QVERIFY(w.isModified());
    f.dialogs.answers.push_back(c.answer);
    if (c.answer == MsgResult::Yes)
      f.dialogs.fileNames.push_back(c.saveName.isEmpty() ? QString() : f.file(c.saveName));

    w.openJobFile(f.file("armario.kpz"));
    QVERIFY2(!f.dialogs.messages.empty(), c.what);
    QCOMPARE(f.dialogs.messages[0].title, std::string("Precaución"));
    QCOMPARE(f.dialogs.messages[0].text, std::string(kChangedQuestion));
    QVERIFY(f.dialogs.messages[0].buttons == MsgButtons::YesNoCancel);
    QCOMPARE(f.description().text(), c.opened ? QStringLiteral("Armario") : QStringLiteral("a medias"));
    QCOMPARE(w.isModified(), !c.opened);
    QCOMPARE(fileExists(f.path("typed.kpz")), c.saved);
    if (c.saved) QCOMPARE(readQuoteFile(f.path("typed.kpz")).description.str(), std::string("a medias"));
    QCOMPARE(recentFile(f.settingsFile(), 1), c.opened  ? std::string("armario.kpz")
                                              : c.saved ? f.path("typed.kpz")
                                                        : "");
  }
}

void MainWindowOpenFileTest::aFileThatIsNotAQuoteFileIsRefusedAsByOpen() {
  MainWindowFixture f;
  writeFile(f.file("blank.kpz"), std::vector<uint8_t>(Job::kSize, 0));
  MainWindow& w = f.open();
  w.openJobFile(f.file("blank.kpz"));
  QCOMPARE(f.messageTexts(), std::vector<std::string>{"Este no es un archivo valido\r\n"});
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - (new job)"));
  QCOMPARE(recentFile(f.settingsFile(), 1), std::string());

  // A name the job files cannot take is the one error message of the command; nothing changes.
  f.description().setText("sigue");
  f.dialogs.answers.push_back(MsgResult::No);
  const QString longName = QStringLiteral("/tmp/") + QString(90, QLatin1Char('x')) + QStringLiteral(".kpz");
  w.openJobFile(longName);
  QCOMPARE(f.dialogs.messages.size(), std::size_t{3});
  QVERIFY(QString::fromStdString(f.dialogs.messages[2].text).contains("longer than 80 characters"));
  QCOMPARE(f.description().text(), QStringLiteral("sigue"));
}

void MainWindowOpenFileTest::aLaterStartHandsItsFileToTheRunningWindow() {
  MainWindowFixture f;
  QTemporaryDir sockets;
  writeJob(f.file("armario.kpz"), "Armario");
  MainWindow& w = f.open();
  const QString name = sockets.filePath("instance");

  SingleInstance running(name);
  QCOMPARE(running.start({}), SingleInstance::Start::Listening);
  running.setReceiver(&w, [&w](const QString& file) { w.openJobFile(file); });

  f.description().setText("a medias");
  f.dialogs.answers.push_back(MsgResult::No);
  SingleInstance later(name);
  QCOMPARE(later.start({f.file("armario.kpz")}), SingleInstance::Start::HandedOver);
  QTRY_COMPARE(f.description().text(), QStringLiteral("Armario"));
  QCOMPARE(f.messageTexts(), std::vector<std::string>{kChangedQuestion});
  QCOMPARE(recentFile(f.settingsFile(), 1), std::string("armario.kpz"));

  // A start without a file hands over too: it only brings the window forward.
  SingleInstance plain(name);
  QCOMPARE(plain.start({}), SingleInstance::Start::HandedOver);
  QTest::qWait(50);
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
}

void MainWindowOpenFileTest::handedFilesWaitWhileAModalWindowIsOpen() {
  MainWindowFixture f;
  QTemporaryDir sockets;
  writeJob(f.file("armario.kpz"), "Armario");
  writeJob(f.file("mesa.kpz"), "Mesa");
  MainWindow& w = f.open();
  SingleInstance running(sockets.filePath("instance"));
  QCOMPARE(running.start({}), SingleInstance::Start::Listening);
  running.setReceiver(&w, [&w](const QString& file) { w.openJobFile(file); });

  QDialog modal;
  modal.setWindowModality(Qt::ApplicationModal);
  modal.show();
  QVERIFY(QApplication::activeModalWidget() == &modal);
  SingleInstance first(sockets.filePath("instance"));
  QCOMPARE(first.start({f.file("armario.kpz")}), SingleInstance::Start::HandedOver);
  SingleInstance second(sockets.filePath("instance"));
  QCOMPARE(second.start({f.file("mesa.kpz")}), SingleInstance::Start::HandedOver);
  QTest::qWait(600);
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - prueba.kpz"));

  // Once the modal window closes, the files open in the order they came.
  modal.close();
  QTRY_COMPARE(w.windowTitle(), QStringLiteral("Quorvane - mesa.kpz"));
  QCOMPARE(recentFile(f.settingsFile(), 1), std::string("mesa.kpz"));
  QCOMPARE(recentFile(f.settingsFile(), 2), std::string("armario.kpz"));
}

void MainWindowOpenFileTest::theSocketOfAProgramThatDiedIsTakenOver() {
  QTemporaryDir sockets;
  const QString name = sockets.filePath("instance");
  QVERIFY(leaveDeadSocket(name));
  QVERIFY(QFileInfo::exists(name));
  {
    SingleInstance next(name);
    QCOMPARE(next.start({QStringLiteral("/tmp/job.kpz")}), SingleInstance::Start::Listening);
    SingleInstance after(name);
    QCOMPARE(after.start({}), SingleInstance::Start::HandedOver);
  }
  // When the running program ends, the next start is the running program.
  SingleInstance again(name);
  QCOMPARE(again.start({}), SingleInstance::Start::Listening);
}

void MainWindowOpenFileTest::theStartupJobIsTheCommandLineFileElseTheLastJobElsePrueba() {
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  writeJob(dir.filePath("prueba.kpz"), "Prueba");
  writeJob(dir.filePath("armario.kpz"), "Armario");
  writeJob(dir.filePath("mesa.kpz"), "Mesa");
  const QString settings = dir.filePath("KORVO.ini");
  auto startupCaption = [&](const QString& jobFile) {
    Program program(settings, jobFile);
    return program.mainWindow().windowTitle();
  };

  QCOMPARE(startupCaption({}), QStringLiteral("Quorvane - prueba.kpz"));
  SettingsFile(settings.toStdString()).writeRecentFiles({"armario.kpz", "mesa.kpz", "", "", ""});
  QCOMPARE(startupCaption({}), QStringLiteral("Quorvane - armario.kpz"));
  // The file named on the command line wins and becomes the last job.
  QCOMPARE(startupCaption(dir.filePath("mesa.kpz")), QStringLiteral("Quorvane - mesa.kpz"));
  QCOMPARE(recentFile(settings, 1), std::string("mesa.kpz"));
  QCOMPARE(recentFile(settings, 2), std::string("armario.kpz"));
  QCOMPARE(startupCaption({}), QStringLiteral("Quorvane - mesa.kpz"));
  // A last job that is gone gives the sample again.
  QVERIFY(QFile::remove(dir.filePath("mesa.kpz")));
  QCOMPARE(startupCaption({}), QStringLiteral("Quorvane - prueba.kpz"));
  QDir::setCurrent(previous);
}

QTEST_MAIN(MainWindowOpenFileTest)
#include "mainwindow_open_file_test.moc"
