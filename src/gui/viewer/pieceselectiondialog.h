#pragma once

// TSelectPiezas: the choice of the piece rows that go onto the sheets added for the pieces left
// over. Shown modally by the viewer's add-sheets command after the sheet source has been chosen; on
// OK and on Cancel alike it writes the grid back into the job (only the chosen rows keep a length).

#include <QDialog>
#include <QTableWidget>

#include "core/viewer/pieceselection.h"
#include "gui/common/context.h"

class QLabel;
class QPushButton;

namespace qv::gui {

// The grid: only cells of the "Usar" column become current, by mouse or by keys.
class PieceSelectionGrid : public QTableWidget {
  Q_OBJECT
 public:
  using QTableWidget::QTableWidget;
 signals:
  void mouseUp();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

class PieceSelectionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PieceSelectionDialog(AppContext& ctx, QWidget* parent = nullptr);

  // The grid's content and counts.
  PieceSelection Selection;

  PieceSelectionGrid* Grid;
  QLabel* Label1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void FormActivate();
  // Only a cell of column 4 may become the current cell.
  bool GridSelectCell(int col, int row);
  void GridMouseUp();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;

 private:
  void showRow(int row);
  void showCount();
  AppContext& ctx_;
};

}  // namespace qv::gui
