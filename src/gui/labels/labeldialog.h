#pragma once

// Adhesive labels for the pieces of the job, several to a page, with a preview of the
// page at one pixel per two millimetres. Shown modally by "Print L&abels"; reads the job only.

#include <QDialog>
#include <QSpinBox>
#include <cstdint>

#include "core/labels/labels.h"
#include "gui/common/context.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;

namespace qv::gui {

// A spin box that takes at most `maxChars` typed characters and brings a value typed outside its
// range into range when the field is left; a text that is no number counts as the minimum.
class RangeSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  RangeSpinBox(int minimum, int maximum, int value, int maxChars, QWidget* parent = nullptr);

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
  // All printing goes to `printer`.
  LabelDialog(AppContext& ctx, QPrinter& printer, QWidget* parent = nullptr);

  // The values on screen.
  LabelSettings settings() const;
  // The values the preview was last drawn with (or the labels last printed with).
  const LabelSettings& drawnSettings() const { return drawn_; }
  // The printable area of the printer's page, upright, as measured when the dialog was last shown.
  uint16_t pageWidthMm() const { return pageWidthMm_; }
  uint16_t pageHeightMm() const { return pageHeightMm_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // Measures the page and sizes the preview box (and the dialog) to it.
  void fitPreviewToPage();
  void paintPreview(QPainter& painter);
  // Prints the labels; false when nothing was printed (cancelled, or the label does not fit).
  bool printLabels();
  void printAndClose();

  AppContext& ctx_;
  QPrinter& printer_;
  LabelSettings drawn_;
  uint16_t pageWidthMm_ = 0;
  uint16_t pageHeightMm_ = 0;

  QFrame* borderPanel;             // the raised border of the frameless dialog
  RangeSpinBox* labelLengthEdit;   // "Largo"
  RangeSpinBox* labelWidthEdit;    // "Ancho"
  RangeSpinBox* columnGapEdit;     // "Espacio entre columnas"
  RangeSpinBox* rowGapEdit;        // "Espacio entre filas"
  QCheckBox* borderCheckBox;       // "Mostrar Borde de la etiqueta"
  QCheckBox* onePerPieceCheckBox;  // "Repetir piezas según cantidad"
  QCheckBox* jobDetailsCheckBox;   // the job's name, the material and the layout on each label
  LabelPreview* previewBox;        // the page at one pixel per two millimetres
  QPushButton* printButton;        // "&Imprimir"
  QPushButton* exitButton;         // "&Salir"
};

}  // namespace qv::gui
