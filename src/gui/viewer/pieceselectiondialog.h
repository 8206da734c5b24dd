#pragma once

// The choice of the piece rows that go onto the sheets added for the pieces left over. Shown modally
// by the viewer's add-sheets command after the sheet source has been chosen; on OK and on Cancel
// alike it writes the grid back into the job (only the chosen rows keep a length).

#include <QDialog>
#include <QTableWidget>

#include "core/viewer/pieceselection.h"
#include "gui/common/context.h"

class QLabel;
class QPushButton;

namespace qv::gui {

// The grid: only cells of the choice column become current, by mouse or by keys.
class PieceSelectionGrid : public QTableWidget {
  Q_OBJECT
 public:
  using QTableWidget::QTableWidget;
 signals:
  void mouseReleased();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

class PieceSelectionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PieceSelectionDialog(AppContext& ctx, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;

 private:
  // On every showing: the grid filled from the job and the sheet source of the session.
  void fillFromJob();
  // A mouse button released over the grid switches the current row.
  void toggleCurrentRow();
  // The grid into the job (OK and Cancel alike).
  void writeChoice();
  void showRow(int row);
  void showCount();

  AppContext& ctx_;
  // The grid's content and counts.
  PieceSelection selection_;

  // The controls, each with its member name as its object name.
  PieceSelectionGrid* pieceGrid;
  QLabel* countLabel;  // "Pzas. %d de %d"
  QPushButton* okButton;
  QPushButton* cancelButton;
};

}  // namespace qv::gui
