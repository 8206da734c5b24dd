#include "gui/mainwindow/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/catalog/standardsheets.h"
#include "core/model/jobcommands.h"
#include "core/model/jobfiles.h"
#include "core/optimizer/prepare.h"
#include "gui/app/resources.h"
#include "gui/common/context.h"
#include "gui/mainwindow/piecegrid.h"

namespace qv::gui {

namespace {

constexpr int kClientWidth = 603;
constexpr int kClientHeight = 401;
constexpr int kToolbarHeight = 32;

const char* const kCaution = "Precaución";
const QString kFileFilter = QStringLiteral("Archivos de Cotización (*.kpz)");

QColor silver() { return QColor(0xC0, 0xC0, 0xC0); }

QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, int rightEdge = -1) {
  auto* l = new QLabel(text, parent);
  const int h = 16;
  if (rightEdge > x) {
    // Right-aligned at the right edge; a text wider than its place grows to the left.
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int left = std::min(x, rightEdge - l->sizeHint().width());
    l->setGeometry(left, y, rightEdge - left, h);
  } else {
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->move(x, y);
    l->resize(l->sizeHint().width(), h);
  }
  return l;
}

void makeReadOnly(QLineEdit* e) {
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  QPalette p = e->palette();
  p.setColor(QPalette::Base, silver());
  e->setPalette(p);
}

}  // namespace

MainWindow::MainWindow(AppContext& ctx, const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), settings_(settingsFile) {
  quorvaneInitResources();
  buildWindow();
  setDateStyle(dateStyleFromPattern(QLocale().dateFormat(QLocale::ShortFormat).toStdString()));
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::focusChanged);
  setUp();
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  disconnect(qApp, nullptr, this, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The window

void MainWindow::buildWindow() {
  setWindowTitle(QStringLiteral("Brendolin"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/quorvane.png")));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont f = font();
  f.setPixelSize(12);
  setFont(f);

  // Menu.
  QMenu* archivo = menuBar()->addMenu(QStringLiteral("&File "));
  Nuevo1 = archivo->addAction(QStringLiteral("&New Optimization"), this, &MainWindow::Nuevo1Click);
  Abrir1 = archivo->addAction(QStringLiteral("&Open Optimization"), this, &MainWindow::Abrir1Click);
  Grabar1 = archivo->addAction(QStringLiteral("&Save Optimization"), this, &MainWindow::SpeedButton11Click);
  Grabar2 = archivo->addAction(QStringLiteral("S&ave as.."), this, &MainWindow::Grabar1Click);
  archivo->addSeparator();  // N1
  Imprimir1 = archivo->addAction(QStringLiteral("&Print Optimization"), this, &MainWindow::Imprimir1Click);
  Resumen1 = archivo->addAction(QStringLiteral("Print &List of pieces"), this, &MainWindow::Resumen1Click);
  Etiquetas1 = archivo->addAction(QStringLiteral("Print L&abels"), this, &MainWindow::Etiquetas1Click);
  Impresora1 = archivo->addAction(QStringLiteral("&Setup Printer..."), this, &MainWindow::Impresora1Click);
  archivo->addSeparator();  // N2
  for (int slot = 1; slot <= 5; ++slot) {
    QAction* a = archivo->addAction(QString(), this, [this, slot] { RecentFileClick(slot); });
    a->setVisible(false);
    RecentEntries[static_cast<std::size_t>(slot - 1)] = a;
  }
  linea = archivo->addSeparator();
  linea->setVisible(false);
  Salida1 = archivo->addAction(QStringLiteral("E&xit"), this, &MainWindow::Salida1Click);

  QMenu* optimizacion = menuBar()->addMenu(QStringLiteral("&Optimization"));
  Mostrar1 = optimizacion->addAction(QStringLiteral("&Modify"), this, &MainWindow::Mostrar1Click);
  Calcular1 = optimizacion->addAction(QStringLiteral("&Optimization"), this, &MainWindow::Calcular1Click);
  optimizacion->addSeparator();  // N4
  MostrarPieza1 = optimizacion->addAction(QStringLiteral("Show Nro. of &Piece"));
  MostrarPieza1->setCheckable(true);
  connect(MostrarPieza1, &QAction::triggered, this, &MainWindow::MostrarPieza1Click);
  Residuos1 = menuBar()->addAction(QStringLiteral("&List of Remainders"), this, &MainWindow::Residuos1Click);
  About1 = menuBar()->addAction(QStringLiteral("&About"), this, &MainWindow::About1Click);

  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  // Toolbar panel.
  Panel1 = new QFrame(client);
  Panel1->setGeometry(0, 0, kClientWidth, kToolbarHeight);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  auto tool = [this](const char* icon, const char* hint, int x, void (MainWindow::*slot)()) {
    auto* b = new QToolButton(Panel1);
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(icon))));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(x, 3, 25, 25);
    connect(b, &QToolButton::clicked, this, slot);
    return b;
  };
  SpeedButton1 = tool("new", "New Optimization", 3, &MainWindow::Nuevo1Click);
  SpeedButton2 = tool("open", "Open Optimization", 27, &MainWindow::Abrir1Click);
  SpeedButton11 = tool("save", "Save Optimization", 51, &MainWindow::SpeedButton11Click);
  SpeedButton3 = tool("saveas", "Save as...", 75, &MainWindow::Grabar1Click);
  SpeedButton4 = tool("print", "Print Optimization", 107, &MainWindow::Imprimir1Click);
  SpeedButton5 = tool("printsetup", "Setup Printer", 131, &MainWindow::Impresora1Click);
  SpeedButton8 = tool("modify", "Modify Optimization", 163, &MainWindow::Mostrar1Click);
  SpeedButton9 = tool("optimize", "Cutting Optimization", 187, &MainWindow::Calcular1Click);
  SpeedButton6 = tool("exit", "Exit", 219, &MainWindow::Salida1Click);
  SpeedButton7 = tool("about", "About", 251, &MainWindow::About1Click);
  LabelFileName = new QLabel(Panel1);
  LabelFileName->setGeometry(368, 8, 129, 16);
  LabelFileName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Client panel.
  Panel2 = new QFrame(client);
  Panel2->setGeometry(0, kToolbarHeight, kClientWidth, kClientHeight - kToolbarHeight);
  Panel2->setAutoFillBackground(true);
  QPalette pp = Panel2->palette();
  pp.setColor(QPalette::Window, silver());
  Panel2->setPalette(pp);
  QWidget* p = Panel2;

  makeLabel(p, QStringLiteral("Job"), 19, 10, 75);
  Edit1 = new QLineEdit(p);
  Edit1->setGeometry(80, 7, 385, 23);
  Edit1->setMaxLength(100);
  makeLabel(p, QStringLiteral("Date"), 474, 10, 508);
  Edit2 = new QLineEdit(p);
  Edit2->setGeometry(512, 7, 81, 23);
  makeLabel(p, QStringLiteral("Sheet"), 34, 42, 75);
  Edit4 = new QLineEdit(p);
  Edit4->setGeometry(80, 39, 385, 23);
  makeReadOnly(Edit4);
  SpeedButton10 = new QToolButton(p);
  SpeedButton10->setText(QStringLiteral("Change Sheet..."));
  SpeedButton10->setToolTip(QStringLiteral("Change Sheet..."));
  SpeedButton10->setFocusPolicy(Qt::NoFocus);
  SpeedButton10->setGeometry(480, 38, 113, 25);
  connect(SpeedButton10, &QToolButton::clicked, this, &MainWindow::SpeedButton10Click);
  makeLabel(p, QStringLiteral("List of Pieces"), 7, 67);

  Grid = new PieceGrid(ctx_.dialogs, p);
  Grid->setGeometry(16, 87, 393, 274);
  connect(Grid, &PieceGrid::keyAccepted, this, [this] { Modified = true; });

  struct Total {
    const char* label;
    int labelX, labelY, editY;
  };
  const Total totals[7] = {{"Total Sheets", 410, 84, 82},  {"Total Pieces", 435, 108, 106},
                           {"Pieces used", 422, 132, 130}, {"Total Yield", 415, 156, 154},
                           {"Total Waste", 449, 180, 178}, {"Total surface", 431, 204, 202},
                           {"Surface used", 410, 228, 226}};
  for (std::size_t i = 0; i < 7; ++i) {
    makeLabel(p, QString::fromLatin1(totals[i].label), totals[i].labelX, totals[i].labelY, 515);
    Ed[i] = new QLineEdit(p);
    Ed[i]->setGeometry(520, totals[i].editY, 73, 21);
    makeReadOnly(Ed[i]);
  }

  auto bevel = [p](int x, int y) {
    auto* b = new QFrame(p);
    b->setFrameShape(QFrame::Box);
    b->setFrameShadow(QFrame::Sunken);
    b->setGeometry(x, y, 177, 41);
    return b;
  };
  bevel(416, 259);
  makeLabel(p, QStringLiteral("Porcentage"), 425, 264, 514);
  makeLabel(p, QStringLiteral("Yield"), 437, 279, 514);
  SpinEdit1 = new QSpinBox(p);
  SpinEdit1->setGeometry(519, 265, 41, 26);
  SpinEdit1->setRange(kMinTargetYield, kMaxTargetYield);
  SpinEdit1->setValue(kMaxTargetYield);
  SpinEdit1->setFocusPolicy(Qt::ClickFocus);
  makeLabel(p, QStringLiteral("%"), 565, 270);
  bevel(416, 307);
  makeLabel(p, QStringLiteral("Width of"), 450, 312, 514);
  makeLabel(p, QStringLiteral("Cutting"), 460, 327, 514);
  SpinEdit2 = new QSpinBox(p);
  SpinEdit2->setGeometry(519, 313, 41, 26);
  SpinEdit2->setRange(0, 6);
  SpinEdit2->setFocusPolicy(Qt::ClickFocus);
  makeLabel(p, QStringLiteral("mm"), 562, 318);

  QWidget::setTabOrder(Edit1, Edit2);
  QWidget::setTabOrder(Edit2, Grid);

  connect(SpinEdit1, &QSpinBox::valueChanged, this, &MainWindow::SpinEdit1Change);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, &MainWindow::SpinEdit2Change);
  for (QLineEdit* e : {Edit1, Edit2, Edit4}) connect(e, &QLineEdit::textChanged, this, &MainWindow::Edit1Change);
  for (QLineEdit* e : Ed) connect(e, &QLineEdit::textChanged, this, &MainWindow::Edit1Change);

  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (centred_) return;
  centred_ = true;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = frameGeometry();
    move(screen->availableGeometry().center() - QPoint(r.width() / 2, r.height() / 2));
  }
}

void MainWindow::setDateStyle(const DateStyle& style) {
  dateStyle_ = style;
  if (Edit2) {
    const std::size_t longest = formatDate(CivilDate{2000, 12, 31}, style).size();
    Edit2->setMaxLength(static_cast<int>(std::max<std::size_t>(10, longest)));
  }
}

int MainWindow::currentYear() const { return QDate::currentDate().year(); }

char MainWindow::decimalSeparator() const {
  const QString sep = QLocale().decimalPoint();
  return sep.size() == 1 && sep[0].unicode() < 128 ? static_cast<char>(sep[0].unicode()) : '.';
}

// ---------------------------------------------------------------------------------------------
// Set-up

void MainWindow::setUp() {
  ProgramDir = QCoreApplication::applicationDirPath();
  if (!ProgramDir.endsWith(QLatin1Char('/'))) ProgramDir += QLatin1Char('/');

  ctx_.session.showPieceNumbers = settings_.showPieceNumber();
  MostrarPieza1->setChecked(ctx_.session.showPieceNumbers);

  const int yield = settings_.targetYield();
  SpinEdit1->setValue(yield);  // a change writes the value back
  TargetYield = static_cast<uint16_t>(SpinEdit1->value());

  setWindowTitle(QStringLiteral("Quorvane - "));

  ctx_.session.recentFiles = settings_.recentFiles();
  command([this] { settings_.writeRecentFiles(ctx_.session.recentFiles); });
  showRecentFiles();

  ClearJob();
  command([this] { LoadJob(kStartupQuoteFile); });
}

void MainWindow::showRecentFiles() {
  bool any = false;
  for (std::size_t i = 0; i < 5; ++i) {
    const QString name = QString::fromStdString(ctx_.session.recentFiles[i]);
    QAction* a = RecentEntries[i];
    a->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    a->setVisible(!name.isEmpty());
    a->setEnabled(true);
    any = any || !name.isEmpty();
  }
  linea->setVisible(any);
}

void MainWindow::rememberRecentFile(const std::string& name) {
  if (name.empty() || name == kEmptyQuoteFile) return;
  std::array<std::string, 5>& recent = ctx_.session.recentFiles;
  std::array<std::string, 5> updated{};
  updated[0] = name;
  std::size_t n = 1;
  for (const std::string& r : recent)
    if (n < updated.size() && !r.empty() && r != name) updated[n++] = r;
  if (updated == recent) return;
  recent = updated;
  showRecentFiles();
  settings_.writeRecentFiles(recent);
}

template <typename F>
void MainWindow::command(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
}

void MainWindow::notAvailable(const char* what) {
  ctx_.dialogs.message(std::string(what) + " is not available in this version yet.", MsgIcon::Information,
                       MsgButtons::Ok);
}

void MainWindow::SpinEdit1Change(int value) {
  TargetYield = static_cast<uint16_t>(value);
  command([this, value] { settings_.writeTargetYield(value); });
}

void MainWindow::SpinEdit2Change(int value) { ctx_.session.job.cutWidth = static_cast<uint8_t>(value); }

void MainWindow::MostrarPieza1Click() {
  ctx_.session.showPieceNumbers = !ctx_.session.showPieceNumbers;
  MostrarPieza1->setChecked(ctx_.session.showPieceNumbers);
  command([this] { settings_.writeShowPieceNumber(ctx_.session.showPieceNumbers); });
}

// ---------------------------------------------------------------------------------------------
// Job operations

bool MainWindow::optimizeEnabled() const { return SpeedButton9->isEnabled(); }
bool MainWindow::modifyEnabled() const { return SpeedButton8->isEnabled(); }

void MainWindow::setOptimizeEnabled(bool on) {
  SpeedButton9->setEnabled(on);
  Calcular1->setEnabled(on);
}

void MainWindow::setModifyEnabled(bool on) {
  SpeedButton8->setEnabled(on);
  Mostrar1->setEnabled(on);
}

void MainWindow::ClearJob() {
  Grid->discardEditor();
  Grid->setHeadings();
  Edit1->setText(QString());
  const QDate today = QDate::currentDate();
  Edit2->setText(QString::fromStdString(formatDate(CivilDate{today.year(), today.month(), today.day()}, dateStyle_)));
  const TotalsTexts reset = resetTotalsTexts();
  for (std::size_t i = 0; i < 7; ++i) Ed[i]->setText(QString::fromStdString(reset[i]));
  Edit4->setText(QString());
  for (int r = 1; r <= kMaxRows; ++r)
    for (int c = 1; c < kGridColumns; ++c) Grid->setCell(r, c, QString());
  ctx_.session.quoteFileName = kEmptyQuoteFile;
  ctx_.session.layoutFileName = kEmptyLayoutFile;
  SetJobFile(kEmptyQuoteFile);
  Modified = false;
  setModifyEnabled(false);
  setOptimizeEnabled(false);
  ctx_.session.job = Job::empty();
  SpinEdit2->setValue(0);
  ctx_.session.job.cutWidth = 0;
}

void MainWindow::SetJobFile(const std::string& name) {
  setJobFileNames(ctx_.session, name);
  LabelFileName->setText(QString::fromStdString(UpCaseStr(fileNamePart(ctx_.session.quoteFileName))));
}

void MainWindow::StoreJob() {
  Grid->commitEditor();
  JobScreen s;
  s.cutWidth = SpinEdit2->value();
  s.description = Edit1->text().toStdString();
  s.date = Edit2->text().toStdString();
  for (int r = 1; r <= kMaxRows; ++r)
    for (int c = 1; c < kGridColumns; ++c)
      s.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = Grid->cell(r, c).toStdString();
  qv::StoreJob(ctx_.session.job, s, dateStyle_, currentYear());
}

void MainWindow::ShowJob() {
  Job& job = ctx_.session.job;
  ctx_.session.sheetSource = kSourceJobSheet;
  SpinEdit2->setValue(job.cutWidth);
  job.cutWidth = static_cast<uint8_t>(SpinEdit2->value());
  const JobScreen s = qv::ShowJob(job, dateStyle_, decimalSeparator());
  Grid->discardEditor();
  Edit1->setText(QString::fromStdString(s.description));
  Edit2->setText(QString::fromStdString(s.date));
  for (std::size_t i = 0; i < 7; ++i) Ed[i]->setText(QString::fromStdString(s.totals[i]));
  for (int r = 1; r <= kMaxRows; ++r)
    for (int c = 1; c < kGridColumns; ++c)
      Grid->setCell(r, c, QString::fromStdString(s.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
  if (s.hasSheet) {
    setOptimizeEnabled(true);
    Edit4->setText(QString::fromStdString(s.sheet));
  }
}

void MainWindow::SaveJob(const std::string& name) {
  SetJobFile(name);
  StoreJob();
  ctx_.session.job.stampSignature();
  writeQuoteFile(ctx_.session.path(ctx_.session.quoteFileName), ctx_.session.job);
  Modified = false;
  rememberRecentFile(ctx_.session.quoteFileName);
}

void MainWindow::LoadJob(const std::string& name) {
  checkJobFileName(name);  // an unusable name changes nothing
  Session& session = ctx_.session;
  const std::string path = session.path(name);
  if (fileExists(path)) {
    session.job = readQuoteFile(path);
    if (const JobCheck check = checkSignature(session.job); !check) {
      ctx_.dialogs.message(check.text, check.icon, MsgButtons::Ok);
      ClearJob();
      Modified = false;
      return;
    }
    ShowJob();
    Grid->placeCursor(1, 1);
  } else {
    ClearJob();
  }
  SetJobFile(name);
  setModifyEnabled(false);
  if (fileExists(session.path(session.layoutFileName))) {
    if (const JobCheck check = prepareSessionJob(session); !check) {
      ctx_.dialogs.message(check.text, check.icon, MsgButtons::Ok);
    } else {
      ShowJob();
      setModifyEnabled(true);
    }
  }
  Modified = false;
}

// ---------------------------------------------------------------------------------------------
// File commands

QString MainWindow::askSaveFileName() {
  return ctx_.dialogs.saveFileName(
      this, QStringLiteral("Grabar archivo de Cotización"),
      QDir::current().absoluteFilePath(QString::fromStdString(ctx_.session.path(ctx_.session.quoteFileName))),
      kFileFilter, QStringLiteral("kpz"));
}

bool MainWindow::askSaveFirst() {
  if (!Modified) return true;
  const MsgResult r = ctx_.dialogs.messageTitled(kCaution, "La Cotización ha sido cambiada\r¿Grabar esta Cotización?",
                                                 MsgIcon::Information, MsgButtons::YesNoCancel);
  if (r == MsgResult::Cancel) return false;
  if (r == MsgResult::Yes) {
    const QString name = askSaveFileName();
    if (name.isEmpty()) return false;
    SaveJob(name.toStdString());
  }
  return true;
}

void MainWindow::Nuevo1Click() {
  command([this] {
    if (askSaveFirst()) ClearJob();
  });
}

void MainWindow::Abrir1Click() {
  command([this] {
    if (!askSaveFirst()) return;
    const QString name = ctx_.dialogs.openFileName(
        this, QStringLiteral("Abir archivo de Cotización"),
        QDir::current().absoluteFilePath(QString::fromStdString(ctx_.session.path(ctx_.session.quoteFileName))),
        kFileFilter);
    if (name.isEmpty()) return;
    LoadJob(name.toStdString());
    if (ctx_.session.quoteFileName == name.toStdString() && fileExists(ctx_.session.path(name.toStdString())))
      rememberRecentFile(name.toStdString());
  });
}

void MainWindow::SpeedButton11Click() {
  command([this] {
    if (!ctx_.session.quoteFileName.empty()) SaveJob(ctx_.session.quoteFileName);
  });
}

void MainWindow::Grabar1Click() {
  command([this] {
    const QString chosen = askSaveFileName();
    if (chosen.isEmpty()) return;
    const std::string name = chosen.toStdString();
    checkJobFileName(name);
    const std::string layout = ctx_.session.path(ctx_.session.layoutFileName);
    if (fileExists(layout)) CopyDataFile(layout, layoutCopyName(name));
    SaveJob(name);
  });
}

void MainWindow::RecentFileClick(int slot) {
  command([this, slot] {
    const std::string name = ctx_.session.recentFiles[static_cast<std::size_t>(slot - 1)];
    if (name.empty() || !askSaveFirst()) return;
    LoadJob(name);
    if (ctx_.session.quoteFileName == name && fileExists(ctx_.session.path(name))) rememberRecentFile(name);
  });
}

void MainWindow::Salida1Click() { close(); }

void MainWindow::closeEvent(QCloseEvent* e) {
  if (Modified) {
    const MsgResult r = ctx_.dialogs.messageTitled(
        kCaution, "Los datos de la Cotización han cambiado\r¿Grabar esta Cotización antes de Salir?",
        MsgIcon::Information, MsgButtons::YesNo);
    if (r == MsgResult::Yes) {
      const QString name = askSaveFileName();
      if (name.isEmpty()) {  // the user asked to save but gave no name: keep the work open
        e->ignore();
        return;
      }
      try {
        SaveJob(name.toStdString());
      } catch (const std::exception& ex) {
        ctx_.dialogs.showException(ex);
        e->ignore();
        return;
      }
    }
  }
  e->accept();
}

// ---------------------------------------------------------------------------------------------
// Sheet and the commands that lead to other windows

void MainWindow::SpeedButton10Click() {
  if (!links.chooseSheet) return notAvailable("The material catalogue");
  command([this] {
    Job& job = ctx_.session.job;
    SheetChoice choice{job.sheetLength, job.sheetWidth, job.material.str(), job.sheetType.str()};
    if (!links.chooseSheet(choice)) return;
    job.sheetLength = choice.length;
    job.sheetWidth = choice.width;
    job.material.set(choice.material);
    job.sheetType.set(choice.type);
    Edit4->setText(QString::fromStdString(sheetLine(job)));
    setOptimizeEnabled(true);
  });
}

void MainWindow::Calcular1Click() {
  if (!links.optimizeAndShow) return notAvailable("Optimizing");
  command([this] {
    if (Modified) {
      const MsgResult r = ctx_.dialogs.messageTitled(
          kCaution, "Los datos de la Cotización han cambiado\r¿Grabar esta Cotización con otro nombre?",
          MsgIcon::Information, MsgButtons::YesNoCancel);
      if (r == MsgResult::Cancel) return;
      if (r == MsgResult::Yes) {
        const QString name = askSaveFileName();
        if (!name.isEmpty()) SaveJob(name.toStdString());
      }
    }
    StoreJob();
    if (const JobCheck check = prepareSessionJob(ctx_.session); !check) {
      ctx_.dialogs.message(check.text, check.icon, MsgButtons::Ok);
      return;
    }
    ShowJob();
    // Whatever the run and the viewer do, the window shows the job as they left it in its file.
    struct ReloadAfter {
      MainWindow* form;
      ~ReloadAfter() {
        form->setModifyEnabled(true);
        form->command([f = form] { f->LoadJob(f->ctx_.session.quoteFileName); });
      }
    } reload{this};
    links.optimizeAndShow(ProgramDir, TargetYield);
  });
}

void MainWindow::Mostrar1Click() {
  if (!links.showViewer) return notAvailable("The layout viewer");
  command([this] {
    struct ReloadAfter {
      MainWindow* form;
      ~ReloadAfter() {
        form->command([f = form] { f->LoadJob(f->ctx_.session.quoteFileName); });
      }
    } reload{this};
    links.showViewer(ProgramDir, TargetYield);
  });
}

void MainWindow::Imprimir1Click() {
  if (!links.printLayouts) return notAvailable("Printing the layouts");
  command([this] { links.printLayouts(); });
}

void MainWindow::Resumen1Click() {
  if (!links.printPieceList) return notAvailable("Printing the list of pieces");
  command([this] { links.printPieceList(); });
}

void MainWindow::Etiquetas1Click() {
  if (!links.printLabels) return notAvailable("Printing labels");
  command([this] { links.printLabels(); });
}

void MainWindow::Impresora1Click() {
  if (!links.setupPrinter) return notAvailable("The printer setup");
  command([this] { links.setupPrinter(); });
}

void MainWindow::Residuos1Click() {
  if (!links.showRemainders) return notAvailable("The list of remainders");
  command([this] { links.showRemainders(); });
}

void MainWindow::About1Click() {
  if (!links.showAbout) return notAvailable("The about box");
  command([this] { links.showAbout(); });
}

// ---------------------------------------------------------------------------------------------
// Keys, focus and activation

bool MainWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) SeedMoreUsed(ctx_.session);  // quiet; never throws
  return QMainWindow::event(e);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const Qt::KeyboardModifiers mods =
      k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool plain = mods == Qt::NoModifier;
  const bool shift = mods == Qt::ShiftModifier;
  // The widget that receives a key first is the one with the keyboard focus.
  QWidget* had = w;
  const bool inGrid = had && Grid->owns(had);
  if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (plain || shift)) {
    if (plain) {
      if (had == Edit1) {
        Edit2->setFocus(Qt::TabFocusReason);
      } else if (had == Edit2) {
        Grid->setFocus(Qt::TabFocusReason);
      }
    } else {
      if (had == Edit2) {
        Edit1->setFocus(Qt::BacktabFocusReason);
      } else if (had == Edit1) {
        Grid->setFocus(Qt::TabFocusReason);
      }
    }
    if (inGrid) GridKeyDown(shift);  // passed on as F5
    return true;
  }
  if (k->key() == Qt::Key_F5 && (plain || shift) && inGrid) {
    GridKeyDown(shift);
    return true;
  }
  return false;
}

void MainWindow::GridKeyDown(bool shift) {
  const int r = Grid->row(), c = Grid->col();
  if (!shift) {
    if (c >= kColLength && c <= kColTurn) {
      Grid->selectCell(r, c + 1);
    } else if (c == kColDescription) {
      Grid->selectCell(r, kColLength);
      if (Grid->col() == kColLength) {
        if (r < kMaxRows) {
          Grid->selectCell(r + 1, kColLength);
        } else if (Grid->selectCell(1, kColLength)) {
          Edit1->setFocus(Qt::TabFocusReason);
        }
      }
    }
  } else {
    if (c >= kColWidth && c <= kColDescription) {
      Grid->selectCell(r, c - 1);
    } else if (c == kColLength && r > 1) {
      if (Grid->selectCell(r, kColDescription)) Grid->selectCell(r - 1, kColDescription);
    } else if (c == kColLength && r == 1) {
      Edit1->setFocus(Qt::BacktabFocusReason);
    }
  }
}

void MainWindow::focusChanged(QWidget* old, QWidget* now) {
  if (!old || !now || now->window() != this || old->window() != this) return;
  if (Grid->owns(old) && !Grid->owns(now)) QTimer::singleShot(0, this, &MainWindow::GridExit);
  const bool dateHandler = old == Edit2 || old == Edit4 || std::find(Ed.begin(), Ed.end(), old) != Ed.end();
  if (dateHandler && now != old) QTimer::singleShot(0, this, &MainWindow::Edit2Exit);
}

void MainWindow::GridExit() {
  if (!Grid->checkCurrentCell()) Grid->setFocus(Qt::OtherFocusReason);
}

void MainWindow::Edit2Exit() {
  const std::string text = Edit2->text().toStdString();
  if (text.empty()) return;
  if (!parseDate(text, dateStyle_, currentYear())) {
    ctx_.dialogs.message("El formato de fecha está incorrecto", MsgIcon::Error, MsgButtons::Ok);
    Edit2->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace qv::gui
