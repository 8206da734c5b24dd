// The desktop program: quorvane [FILE.kpz]. It works in the user's data folder, which it makes and
// seeds with the sample catalogue and jobs on first use, and it runs once per user and data folder:
// a file opened while it runs is handed to the running program.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

#include "core/base/errors.h"
#include "core/model/settingsfile.h"
#include "core/setup/datafolder.h"
#include "core/version.h"
#include "gui/app/application.h"
#include "gui/app/settings.h"
#include "gui/app/singleinstance.h"
#include "gui/common/dialogs.h"
#include "gui/common/language.h"
#include "gui/mainwindow/mainwindow.h"

#ifndef QUORVANE_SOURCE_EXAMPLES
#define QUORVANE_SOURCE_EXAMPLES ""
#endif

namespace {

// Qt's own words of the help, in the program's translation too: Qt's translations (qtbase_es.qm) need
// not be installed.
[[maybe_unused]] const char* const kCommandLineParserWords[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays version information."),
};

void describeOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QCoreApplication::translate("Main",
                                  "Cutting plans for rectangular pieces.\n"
                                  "\n"
                                  "Opens FILE.kpz, else the last job, else the start-up job prueba.kpz. The program\n"
                                  "works in its data folder: $QUORVANE_DATA, else $XDG_DATA_HOME/quorvane, else\n"
                                  "~/.local/share/quorvane, which it makes and fills with the sample catalogue and\n"
                                  "jobs on first use. Started again while it runs, it opens the file in the running\n"
                                  "program."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("file"), QCoreApplication::translate("Main", "The quote file to open."),
                               QStringLiteral("[FILE.kpz]"));
}

// --help and --version are answered without a display, before the window system is started.
bool asksOnlyForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;
    for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
      if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

void nameProgram() {
  QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(qv::kProgramVersion));
}

}  // namespace

int main(int argc, char** argv) {
  // The texts in the language of the settings file, else of the system (none for the C locale).
  qv::gui::ProgramTranslation translation;
  if (asksOnlyForHelpOrVersion(argc, argv)) {
    QCoreApplication app(argc, argv);
    nameProgram();
    // The settings file is only read here: its folder is not made.
    (void)qv::gui::startProgramLanguage(translation, qv::defaultSettingsPath());
    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);  // prints the answer and ends the program
    return 0;
  }

  QApplication app(argc, argv);
  nameProgram();
  (void)qv::gui::startProgramLanguage(translation, qv::gui::settingsFilePath().toStdString());
  const qv::gui::QtLanguage language;
  // The menu entry the desktop shows the windows under.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Quorvane"));
  QCommandLineParser parser;
  describeOptions(parser);
  parser.process(app);
  const QStringList arguments = parser.positionalArguments();
  if (arguments.size() > 1) {
    std::fprintf(stderr, "%s\n",
                 qPrintable(QCoreApplication::translate("Main", "quorvane: give one quote file at most")));
    return 1;
  }
  // The file is named as the caller sees it, before the program moves to its data folder.
  const QString jobFile = arguments.isEmpty() ? QString() : QFileInfo(arguments.front()).absoluteFilePath();

  const std::string folderName = qv::dataFolderPath(qv::processEnvironment());
  const QString dataFolder = folderName.empty()
                                 ? QDir::currentPath()
                                 : QDir::cleanPath(QDir(QString::fromStdString(folderName)).absolutePath());

  qv::gui::SingleInstance instance(qv::gui::instanceServerName(dataFolder));
  if (instance.start(jobFile.isEmpty() ? QStringList() : QStringList{jobFile}) ==
      qv::gui::SingleInstance::Start::HandedOver)
    return 0;

  try {
    const std::string examples =
        qv::examplesFolder(QCoreApplication::applicationDirPath().toStdString(), QUORVANE_SOURCE_EXAMPLES);
    (void)qv::seedDataFolder(dataFolder.toStdString(), examples);
    QDir::setCurrent(dataFolder);
  } catch (const qv::IoError& e) {
    qv::gui::QtDialogs dialogs;
    dialogs.message(
        QCoreApplication::translate("Main",
                                    "The data folder %1 cannot be used: %2.\rThe program works in "
                                    "the folder %3.")
            .arg(QString::fromStdString(e.fileName()), QString::fromStdString(e.reason()), QDir::currentPath())
            .toStdString(),
        qv::MsgIcon::Warning, qv::MsgButtons::Ok);
  }

  qv::gui::Program program(qv::gui::settingsFilePath(), jobFile, language);
  qv::gui::MainWindow& window = program.mainWindow();
  instance.setReceiver(&window, [&window](const QString& file) { window.openJobFile(file); });
  return program.run();
}
