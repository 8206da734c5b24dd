// The file dialogs never delete or rename the user's files: Qt's own file dialog (the one shown
// without a desktop theme, and always offscreen) is driven as a user would, with its Delete key, F2
// and its context menu, every confirmation answered with Yes.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "gui/common/dialogs.h"

using namespace qv::gui;

Q_DECLARE_METATYPE(qv::gui::FileDialogKind)

namespace {

// A folder holding a job file and a subfolder with a file of its own.
struct UserFiles {
  QTemporaryDir dir;
  UserFiles() {
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    for (const char* name : {"job.kpz", "sub/inner.txt"}) {
      QFile f(dir.filePath(QLatin1String(name)));
      if (f.open(QIODevice::WriteOnly)) f.write("kept");
    }
  }
  // Empty when every file and folder is still there under its own name, else what is gone and what
  // is new (a renamed entry).
  QString missing() const {
    QStringList gone;
    for (const char* name : {"job.kpz", "sub", "sub/inner.txt"})
      if (!QFileInfo::exists(dir.filePath(QLatin1String(name)))) gone << QLatin1String(name);
    for (const QString& name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
      if (name != QLatin1String("job.kpz") && name != QLatin1String("sub")) gone << QStringLiteral("new: ") + name;
    return gone.join(QStringLiteral(", "));
  }
};

// Answers Yes to every message box that comes up while it lives (Qt asks "Are you sure you want to
// delete ...?" before it deletes).
class YesToEveryBox {
 public:
  YesToEveryBox() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
          if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

// The view that the dialog shows in its view mode.
QAbstractItemView* shownView(QFileDialog& dialog) {
  return dialog.findChild<QAbstractItemView*>(dialog.viewMode() == QFileDialog::List ? QStringLiteral("listView")
                                                                                     : QStringLiteral("treeView"));
}

QModelIndex entryIndex(QAbstractItemView* view, const QString& name) {
  const QModelIndex root = view->rootIndex();
  for (int r = 0; r < view->model()->rowCount(root); ++r) {
    const QModelIndex i = view->model()->index(r, 0, root);
    if (i.data().toString() == name) return i;
  }
  return {};
}

// Clicks the entry in the dialog's view, so that it is the selected one.
bool selectEntry(QAbstractItemView* view, const QString& name) {
  QModelIndex i;
  if (!QTest::qWaitFor([&] { return (i = entryIndex(view, name)).isValid(); })) return false;
  view->scrollTo(i);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(i).center());
  return view->selectionModel()->isRowSelected(i.row(), i.parent());
}

// Types a new name into the item editor when one is open.
void renameInEditor(QAbstractItemView* view) {
  QCoreApplication::processEvents();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!editor || !view->isAncestorOf(editor)) return;
  editor->setText(QStringLiteral("renamed"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
}

// Opens the entry's context menu and triggers its action `name` when the menu offers it enabled.
void triggerFromContextMenu(QAbstractItemView* view, const QString& entry, const char* name) {
  // The menu may be run in a loop of its own: it is looked for from a timer.
  bool shown = false;
  QPointer<QAction> action;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    shown = true;
    for (QAction* a : menu->actions())
      if (a->objectName() == QLatin1String(name)) action = a;
    menu->close();
  });
  look.start();
  emit view->customContextMenuRequested(view->visualRect(entryIndex(view, entry)).center());
  (void)QTest::qWaitFor([&] { return shown; });
  look.stop();
  if (action && action->isEnabled()) action->trigger();
}

// Everything with which Qt's file dialog deletes or renames a listed entry, tried on each of
// `entries` in both view modes; stops at the first loss, which `files` names.
void tryToDeleteAndRename(QFileDialog& dialog, const QStringList& entries, const UserFiles& files) {
  const YesToEveryBox yes;
  for (QFileDialog::ViewMode mode : {QFileDialog::List, QFileDialog::Detail}) {
    dialog.setViewMode(mode);
    QAbstractItemView* view = shownView(dialog);
    QVERIFY(view && view->isVisible());
    for (const QString& entry : entries) {
      const QByteArray where = entry.toUtf8() + (mode == QFileDialog::List ? " in the list" : " in the details");
      QVERIFY2(selectEntry(view, entry), where.constData());
      QTest::keyClick(view, Qt::Key_Delete);
      QCoreApplication::processEvents();
      QVERIFY2(files.missing().isEmpty(), ("Delete key on " + where + ": " + files.missing().toUtf8()).constData());

      QVERIFY2(selectEntry(view, entry), where.constData());
      QTest::keyClick(view, Qt::Key_F2);
      renameInEditor(view);
      QVERIFY2(files.missing().isEmpty(), ("F2 on " + where + ": " + files.missing().toUtf8()).constData());

      QVERIFY2(selectEntry(view, entry), where.constData());
      triggerFromContextMenu(view, entry, "qt_delete_action");
      QCoreApplication::processEvents();
      QVERIFY2(files.missing().isEmpty(), ("menu's Delete on " + where + ": " + files.missing().toUtf8()).constData());

      QVERIFY2(selectEntry(view, entry), where.constData());
      triggerFromContextMenu(view, entry, "qt_rename_action");
      renameInEditor(view);
      QVERIFY2(files.missing().isEmpty(), ("menu's Rename on " + where + ": " + files.missing().toUtf8()).constData());
    }
  }
}

bool showActive(QWidget& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  return QTest::qWaitForWindowActive(&w);
}

}  // namespace

class FileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);  // the dialogs' remembered state stays out of the user's settings
  }

  void theProgramsFileDialogsDeleteAndRenameNothing_data() {
    QTest::addColumn<FileDialogKind>("kind");
    QTest::addColumn<QStringList>("entries");  // what the dialog lists
    QTest::newRow("open") << FileDialogKind::Open << QStringList{"job.kpz", "sub"};
    QTest::newRow("save") << FileDialogKind::Save << QStringList{"job.kpz", "sub"};
    QTest::newRow("folder") << FileDialogKind::Folder << QStringList{"sub"};
  }
  void theProgramsFileDialogsDeleteAndRenameNothing() {
    QFETCH(FileDialogKind, kind);
    QFETCH(QStringList, entries);
    const UserFiles files;
    const auto dialog = makeFileDialog(nullptr, kind, QStringLiteral("Abrir"), files.dir.path(),
                                       QStringLiteral("Archivos de Cotización (*.kpz)"), QStringLiteral("kpz"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    QVERIFY(showActive(*dialog));
    tryToDeleteAndRename(*dialog, entries, files);
    QCOMPARE(files.missing(), QString());
  }

  // Read-only, the dialogs still choose what the program asks for, a new file's name among them.
  void theProgramsFileDialogsStillChoose_data() {
    QTest::addColumn<FileDialogKind>("kind");
    QTest::addColumn<QString>("typed");   // into the dialog's file name, then Enter
    QTest::addColumn<QString>("chosen");  // in the folder
    QTest::newRow("open") << FileDialogKind::Open << QStringLiteral("job.kpz") << QStringLiteral("job.kpz");
    QTest::newRow("save as a new file") << FileDialogKind::Save << QStringLiteral("nuevo")
                                        << QStringLiteral("nuevo.kpz");
    QTest::newRow("folder") << FileDialogKind::Folder << QStringLiteral("sub") << QStringLiteral("sub");
  }
  void theProgramsFileDialogsStillChoose() {
    QFETCH(FileDialogKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    const UserFiles files;
    const auto dialog = makeFileDialog(nullptr, kind, QStringLiteral("Abrir"), files.dir.path(),
                                       QStringLiteral("Archivos de Cotización (*.kpz)"), QStringLiteral("kpz"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    QVERIFY(showActive(*dialog));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(typed);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->selectedFiles(), QStringList{files.dir.filePath(chosen)});
    QCOMPARE(files.missing(), QString());
  }

  void theFileDialogOfThePrintDialogDeletesAndRenamesNothing() {
    const UserFiles files;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(files.dir.filePath(QStringLiteral("layouts.pdf")));
    const ReadOnlyFileDialogs readOnly;
    QPrintDialog print(&printer);
    print.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    QVERIFY(showActive(print));
    auto* browse = print.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    QVERIFY(browse && browse->isVisible() && browse->isEnabled());

    bool reached = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      reached = true;
      if (showActive(*dialog)) tryToDeleteAndRename(*dialog, {"job.kpz", "sub"}, files);
      dialog->reject();
    });
    browse->click();
    QVERIFY(reached);
    print.reject();
    QCOMPARE(files.missing(), QString());
  }
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
