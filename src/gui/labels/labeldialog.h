#pragma once

// TEtiquetaForm: adhesive labels for the pieces of the job, several to a page, with a preview of the
// page at one pixel per two millimetres. Shown modally by "Print L&abels"; reads the job only.

#include <QDialog>
#include <QSpinBox>
#include <cstdint>
#include <memory>

#include "core/labels/labels.h"
#include "gui/common/context.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace qv::gui {

// A spin edit that takes at most `maxChars` typed characters and brings a value typed outside its
// range into range when the field is left; a text that is no number counts as the minimum.
class RangeSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  RangeSpinEdit(int minimum, int maximum, int value, int maxChars, QWidget* parent = nullptr);

 protected:
  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;
  int valueFromText(const QString& text) const override;

 private:
  int maxChars_;
};

// The preview box.
class LabelPreview : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
 signals:
  void paint(QPainter& painter);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class LabelDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LabelDialog(AppContext& ctx, QWidget* parent = nullptr);
  ~LabelDialog() override;

  uint16_t LargoEtiqueta = 55;
  uint16_t AnchoEtiqueta = 30;
  uint16_t EspacioColumnas = 10;
  uint16_t EspacioFilas = 10;
  uint16_t AnchoPagina = 0;
  uint16_t AltoPagina = 0;

  RangeSpinEdit* SpinEdit1;  // Largo
  RangeSpinEdit* SpinEdit2;  // Ancho
  RangeSpinEdit* SpinEdit3;  // Espacio entre columnas
  RangeSpinEdit* SpinEdit4;  // Espacio entre filas
  QCheckBox* CheckBox1;      // Mostrar Borde de la etiqueta
  QCheckBox* CheckBox2;      // Repetir piezas según cantidad
  LabelPreview* Paint;
  QPushButton* BitBtn2;  // &Imprimir
  QPushButton* BitBtn1;  // &Salir

  // The printer all printing uses; the dialog's own when unset.
  void setPrinter(QPrinter* printer) { printer_ = printer; }
  QPrinter& printer();

  void FormActivate();
  void SpinEdit2Click();
  void PaintPaint(QPainter& painter);
  // Prints the labels; false when nothing was printed (cancelled, or the label does not fit).
  bool ImprimirEtiquetas();
  void BitBtn2Click();

  // The values on screen.
  LabelSettings settings() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void takeFields();
  AppContext& ctx_;
  QPrinter* printer_ = nullptr;
  std::unique_ptr<QPrinter> ownPrinter_;
};

}  // namespace qv::gui
