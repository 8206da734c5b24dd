/*
 * Asks for the size, gaps and options of adhesive labels, previews a page of them and prints them.
 * A changed spin box repaints the preview box, whose paint signal leads back to paintPreview; that
 * method and printLabels both read the controls through settings() and leave what they used in
 * drawn_. The page size is 0 until the dialog is first shown, since showEvent is what measures the
 * printer's page, so printing depends on the dialog having been shown. The print button closes the
 * dialog only when labels were printed.
 */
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
#include "core/optimizer/prepare.h"
#include "core/viewer/pieceselection.h"
#include "gui/common/buttonrow.h"
#include "gui/viewer/printingnotice.h"
#include "print/paintercanvas.h"

namespace qv::gui {

RangeSpinBox::RangeSpinBox(int minimum, int maximum, int value, int maxChars, QWidget* parent)
    : QSpinBox(parent), maxChars_(maxChars) {
  setRange(minimum, maximum);
  setValue(value);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State RangeSpinBox::validate(QString& text, int&) const {
  // The length is tested first, so with maxChars 3 a fourth character is refused as it is typed.
  // Everything else that is not a number is Intermediate, which lets it stand until the field is
  // left and fixup runs. The range is not tested here: a 1 on its way to 120 must be accepted.
  if (text.size() > maxChars_) return QValidator::Invalid;
  if (text.isEmpty()) return QValidator::Intermediate;
  for (QChar c : text)
    if (!c.isDigit()) return QValidator::Intermediate;
  return QValidator::Acceptable;
}

void RangeSpinBox::fixup(QString& text) const {
  // A text that begins with a digit, such as "5x", is left as it is; an empty one or one that
  // begins otherwise, such as "x5", becomes the minimum.
  bool digits = !text.trimmed().isEmpty() && text.trimmed().at(0).isDigit();
  if (!digits) text = QString::number(minimum());
}

int RangeSpinBox::valueFromText(const QString& text) const {
  return static_cast<int>(leadingNumber(text.toStdString()));
}

void LabelPreview::paintEvent(QPaintEvent*) {
  // The painter lives only for this call, so whoever handles the signal must draw at once, through
  // a direct connection, and must not keep the reference.
  QPainter p(this);
  emit paint(p);
}

namespace {
QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  return l;
}

// One line of the size fields: its caption, the spin box at `y` and "mm." after it.
RangeSpinBox* sizeField(QWidget* parent, const QString& text, const char* objectName, int y, int minimum, int maximum,
                        int value, int maxChars) {
  constexpr int kColumn = 176;
  // The captions start 4 pixels below the top of the 24-pixel box, which puts their text beside
  // the middle of it.
  caption(parent, text, 16, y + 4);
  auto* edit = new RangeSpinBox(minimum, maximum, value, maxChars, parent);
  edit->setObjectName(QString::fromLatin1(objectName));
  edit->setGeometry(kColumn, y, 60, 24);
  caption(parent, LabelDialog::tr("mm."), kColumn + 66, y + 4);
  return edit;
}
}  // namespace

// The context and the printer are kept by reference and must outlive the dialog.
LabelDialog::LabelDialog(AppContext& ctx, QPrinter& printer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), printer_(printer) {
  setObjectName(QStringLiteral("labelDialog"));
  setWindowTitle(tr("Etiquetas"));
  setModal(true);

  borderPanel = new QFrame(this);
  borderPanel->setObjectName(QStringLiteral("borderPanel"));
  borderPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  borderPanel->setLineWidth(2);
  borderPanel->setGeometry(0, 0, 400, 300);

  // After the object name come y, minimum, maximum, starting value and the number of characters:
  // the length starts at 55 mm, may go from 50 to 200 and takes three digits.
  labelLengthEdit = sizeField(borderPanel, tr("Largo"), "labelLengthEdit", 16, 50, 200, 55, 3);
  labelWidthEdit = sizeField(borderPanel, tr("Ancho"), "labelWidthEdit", 48, 30, 100, 30, 2);
  columnGapEdit = sizeField(borderPanel, tr("Espacio entre columnas"), "columnGapEdit", 80, 0, 30, 10, 2);
  rowGapEdit = sizeField(borderPanel, tr("Espacio entre filas"), "rowGapEdit", 112, 0, 30, 10, 2);

  borderCheckBox = new QCheckBox(tr("Mostrar Borde de la etiqueta"), borderPanel);
  borderCheckBox->setObjectName(QStringLiteral("borderCheckBox"));
  borderCheckBox->setGeometry(16, 150, 260, 22);
  onePerPieceCheckBox = new QCheckBox(tr("Repetir piezas según cantidad"), borderPanel);
  onePerPieceCheckBox->setObjectName(QStringLiteral("onePerPieceCheckBox"));
  onePerPieceCheckBox->setGeometry(16, 176, 260, 22);

  ButtonRow buttons(*this, borderPanel);
  printButton =
      buttons.add("printButton", tr("&Imprimir"), ButtonRole::Plain,
                  QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_DialogOkButton)));
  exitButton =
      buttons.add("exitButton", tr("&Salir"), ButtonRole::Cancel, style()->standardIcon(QStyle::SP_DialogCloseButton));
  buttons.setNoAutoDefault();
  buttons.place({16, 216}, {110, 30}, 10);

  // Under the buttons, so that the controls above stay where they were.
  jobDetailsCheckBox = new QCheckBox(tr("Añadir trabajo, material y distribución"), borderPanel);
  jobDetailsCheckBox->setObjectName(QStringLiteral("jobDetailsCheckBox"));
  jobDetailsCheckBox->setGeometry(16, 256, 280, 22);

  previewBox = new LabelPreview(borderPanel);
  previewBox->setObjectName(QStringLiteral("previewBox"));
  // Without this the white Window colour set below would not be painted and the panel would show
  // through.
  previewBox->setAutoFillBackground(true);
  QPalette pal = previewBox->palette();
  pal.setColor(QPalette::Window, Qt::white);
  previewBox->setPalette(pal);
  // A provisional size: fitPreviewToPage replaces it, and the panel's, when the dialog is shown.
  previewBox->setGeometry(300, 16, 100, 140);

  for (RangeSpinBox* s : {labelLengthEdit, labelWidthEdit, columnGapEdit, rowGapEdit})
    connect(s, &QSpinBox::valueChanged, this, [this] { previewBox->update(); });
  connect(previewBox, &LabelPreview::paint, this, &LabelDialog::paintPreview);
  connect(printButton, &QPushButton::clicked, this, &LabelDialog::printAndClose);
}

void LabelDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A spontaneous show event comes from the window system, as when a minimized window is restored;
  // only a show made by the program measures the page again.
  if (!e->spontaneous()) fitPreviewToPage();
}

void LabelDialog::fitPreviewToPage() {
  // The page is measured as it is printed: upright.
  printer_.setPageOrientation(QPageLayout::Portrait);
  // Negative measures become 0 before the cast, which would otherwise wrap them to a large page.
  pageWidthMm_ = static_cast<uint16_t>(std::max(0, printer_.widthMM()));
  pageHeightMm_ = static_cast<uint16_t>(std::max(0, printer_.heightMM()));
  // Two millimetres to the pixel: a printable area of 200 x 287 mm gives a box of 100 x 143. The
  // dialog is then 420 wide, as 300 + 100 + 16 = 416 is less, and 288 high.
  const int boxW = pageWidthMm_ / 2;
  const int boxH = pageHeightMm_ / 2;
  previewBox->setGeometry(300, 16, boxW, boxH);
  const int w = std::max(300 + boxW + 16, 420);
  const int h = std::max(16 + boxH + 16, 288);  // the job-details box ends at 278
  borderPanel->setGeometry(0, 0, w, h);
  setFixedSize(w, h);
  previewBox->update();
}

LabelSettings LabelDialog::settings() const {
  LabelSettings s;
  s.labelLength = static_cast<uint16_t>(labelLengthEdit->value());
  s.labelWidth = static_cast<uint16_t>(labelWidthEdit->value());
  s.columnGap = static_cast<uint16_t>(columnGapEdit->value());
  s.rowGap = static_cast<uint16_t>(rowGapEdit->value());
  s.drawBorder = borderCheckBox->isChecked();
  s.onePerPiece = onePerPieceCheckBox->isChecked();
  s.jobDetails = jobDetailsCheckBox->isChecked();
  return s;
}

void LabelDialog::paintPreview(QPainter& painter) {
  drawn_ = settings();
  print::PainterCanvas canvas(painter);
  drawLabelPreview(canvas, previewBox->width(), previewBox->height(), drawn_);
}

bool LabelDialog::printLabels() {
  drawn_ = settings();
  previewBox->update();
  const LabelSettings& s = drawn_;
  // Tested against the page measured when the dialog was shown, and before any output is chosen,
  // so that a label that is too large costs the user no print dialog.
  if (!labelGrid(s, pageWidthMm_, pageHeightMm_).fits()) {
    ctx_.dialogs.message(labelDoesNotFitText(*ctx_.session.language), MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  // The layout numbers come from the layout file; a file that cannot be read stops here.
  LabelDetails details;
  if (s.jobDetails) {
    // Caught here because this runs from a button's signal, and Qt does not carry exceptions
    // through signal delivery.
    try {
      details = labelDetailsFor(ctx_.session, buildPieceTypeTable(ctx_.session.job));
    } catch (const std::exception& e) {
      ctx_.dialogs.showException(e);
      return false;
    }
  }
  // The printer is shared with the rest of the program, so upright is set again before the output
  // is chosen.
  printer_.setPageOrientation(QPageLayout::Portrait);
  if (!choosePrintOutput(printer_, ctx_.dialogs, this,
                         QString::fromStdString(labelDocumentTitle(*ctx_.session.language)),
                         tr("Imprimir etiquetas en un archivo PDF")))
    return false;
  QPainter painter;
  if (!painter.begin(&printer_)) {
    ctx_.dialogs.message(tr("No se pudo iniciar la impresora.").toStdString(), MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  print::PainterCanvas canvas(painter, &printer_);
  if (s.jobDetails)
    qv::printLabels(canvas, ctx_.session.job, s, pageWidthMm_, pageHeightMm_, details, *ctx_.session.language);
  else
    qv::printLabels(canvas, ctx_.session.job, s, pageWidthMm_, pageHeightMm_, *ctx_.session.language);
  painter.end();
  return true;
}

void LabelDialog::printAndClose() {
  // After a cancelled or failed print the dialog stays open with its values, ready for another
  // try.
  if (printLabels()) accept();
}

}  // namespace qv::gui
