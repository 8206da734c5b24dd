#include "gui/labels/labeldialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "core/model/session.h"
#include "core/viewer/pieceselection.h"
#include "gui/viewer/printingnotice.h"
#include "print/paintercanvas.h"

namespace qv::gui {

RangeSpinEdit::RangeSpinEdit(int minimum, int maximum, int value, int maxChars, QWidget* parent)
    : QSpinBox(parent), maxChars_(maxChars) {
  setRange(minimum, maximum);
  setValue(value);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State RangeSpinEdit::validate(QString& text, int&) const {
  if (text.size() > maxChars_) return QValidator::Invalid;
  if (text.isEmpty()) return QValidator::Intermediate;
  for (QChar c : text)
    if (!c.isDigit()) return QValidator::Intermediate;
  return QValidator::Acceptable;
}

void RangeSpinEdit::fixup(QString& text) const {
  bool digits = !text.trimmed().isEmpty() && text.trimmed().at(0).isDigit();
  if (!digits) text = QString::number(minimum());
}

int RangeSpinEdit::valueFromText(const QString& text) const {
  return static_cast<int>(leadingNumber(text.toStdString()));
}

void LabelPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  emit paint(p);
}

namespace {
QLabel* caption(QWidget* parent, const char* text, int x, int y) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->move(x, y);
  return l;
}
}  // namespace

LabelDialog::LabelDialog(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx) {
  setObjectName(QStringLiteral("EtiquetaForm"));
  setWindowTitle(QStringLiteral("Etiquetas"));
  setModal(true);

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Panel1"));
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(2);
  frame->setGeometry(0, 0, 400, 300);

  const int col = 176;
  caption(frame, "Largo", 16, 20);
  SpinEdit1 = new RangeSpinEdit(50, 200, 55, 3, frame);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setGeometry(col, 16, 60, 24);
  caption(frame, "mm.", col + 66, 20);
  caption(frame, "Ancho", 16, 52);
  SpinEdit2 = new RangeSpinEdit(30, 100, 30, 2, frame);
  SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
  SpinEdit2->setGeometry(col, 48, 60, 24);
  caption(frame, "mm.", col + 66, 52);
  caption(frame, "Espacio entre columnas", 16, 84);
  SpinEdit3 = new RangeSpinEdit(0, 30, 10, 2, frame);
  SpinEdit3->setObjectName(QStringLiteral("SpinEdit3"));
  SpinEdit3->setGeometry(col, 80, 60, 24);
  caption(frame, "mm.", col + 66, 84);
  caption(frame, "Espacio entre filas", 16, 116);
  SpinEdit4 = new RangeSpinEdit(0, 30, 10, 2, frame);
  SpinEdit4->setObjectName(QStringLiteral("SpinEdit4"));
  SpinEdit4->setGeometry(col, 112, 60, 24);
  caption(frame, "mm.", col + 66, 116);

  CheckBox1 = new QCheckBox(QStringLiteral("Mostrar Borde de la etiqueta"), frame);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(16, 150, 260, 22);
  CheckBox2 = new QCheckBox(QString::fromUtf8("Repetir piezas según cantidad"), frame);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setGeometry(16, 176, 260, 22);

  BitBtn2 = new QPushButton(
      QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_DialogOkButton)),
      QStringLiteral("&Imprimir"), frame);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(16, 216, 110, 30);
  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Salir"), frame);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(136, 216, 110, 30);
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);

  Paint = new LabelPreview(frame);
  Paint->setObjectName(QStringLiteral("Paint"));
  Paint->setAutoFillBackground(true);
  QPalette pal = Paint->palette();
  pal.setColor(QPalette::Window, Qt::white);
  Paint->setPalette(pal);
  Paint->setGeometry(300, 16, 100, 140);

  for (RangeSpinEdit* s : {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4})
    connect(s, &QSpinBox::valueChanged, this, [this] { SpinEdit2Click(); });
  connect(Paint, &LabelPreview::paint, this, &LabelDialog::PaintPaint);
  connect(BitBtn2, &QPushButton::clicked, this, &LabelDialog::BitBtn2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

LabelDialog::~LabelDialog() = default;

QPrinter& LabelDialog::printer() {
  if (printer_) return *printer_;
  if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *ownPrinter_;
}

void LabelDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormActivate();
}

void LabelDialog::FormActivate() {
  // The page is measured as it is printed: upright.
  QPrinter& p = printer();
  p.setPageOrientation(QPageLayout::Portrait);
  AnchoPagina = static_cast<uint16_t>(std::max(0, p.widthMM()));
  AltoPagina = static_cast<uint16_t>(std::max(0, p.heightMM()));
  const int boxW = AnchoPagina / 2;
  const int boxH = AltoPagina / 2;
  Paint->setGeometry(300, 16, boxW, boxH);
  auto* frame = Paint->parentWidget();
  const int w = std::max(300 + boxW + 16, 420);
  const int h = std::max(16 + boxH + 16, 262);
  frame->setGeometry(0, 0, w, h);
  setFixedSize(w, h);
  Paint->update();
}

LabelSettings LabelDialog::settings() const {
  LabelSettings s;
  s.labelLength = static_cast<uint16_t>(SpinEdit1->value());
  s.labelWidth = static_cast<uint16_t>(SpinEdit2->value());
  s.columnGap = static_cast<uint16_t>(SpinEdit3->value());
  s.rowGap = static_cast<uint16_t>(SpinEdit4->value());
  s.drawBorder = CheckBox1->isChecked();
  s.onePerPiece = CheckBox2->isChecked();
  return s;
}

void LabelDialog::takeFields() {
  const LabelSettings s = settings();
  LargoEtiqueta = s.labelLength;
  AnchoEtiqueta = s.labelWidth;
  EspacioColumnas = s.columnGap;
  EspacioFilas = s.rowGap;
}

void LabelDialog::SpinEdit2Click() { Paint->update(); }

void LabelDialog::PaintPaint(QPainter& painter) {
  takeFields();
  print::PainterCanvas canvas(painter);
  DrawLabelPreview(canvas, Paint->width(), Paint->height(), settings());
}

bool LabelDialog::ImprimirEtiquetas() {
  takeFields();
  Paint->update();
  const LabelSettings s = settings();
  if (!labelGrid(s, AnchoPagina, AltoPagina).fits()) {
    ctx_.dialogs.message(kLabelDoesNotFit, MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  QPrinter& pr = printer();
  pr.setPageOrientation(QPageLayout::Portrait);
  if (!choosePrintOutput(pr, ctx_.dialogs, this, QString::fromUtf8(kLabelDocumentTitle),
                         QStringLiteral("Imprimir etiquetas en un archivo PDF")))
    return false;
  QPainter painter;
  if (!painter.begin(&pr)) {
    ctx_.dialogs.message("No se pudo iniciar la impresora.", MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  print::PainterCanvas canvas(painter, &pr);
  qv::printLabels(canvas, ctx_.session.job, s, AnchoPagina, AltoPagina);
  painter.end();
  return true;
}

void LabelDialog::BitBtn2Click() {
  if (ImprimirEtiquetas()) accept();
}

}  // namespace qv::gui
