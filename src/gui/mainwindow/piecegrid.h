#pragma once

// The piece list of the main window: 150 job rows in five columns (Length, Width, Quantity, Turn,
// Description) under a fixed heading row, with the row numbers as a fixed first column. The grid
// filters the keys typed into each column and checks a cell before the cursor leaves it; a refused
// check keeps the cursor in the cell. Rows and columns are addressed as the job counts them:
// rows 1..150, columns 1..5. The cells hold the program's own words (the Turn column "  Yes" and
// "  NO"); the grid shows them in the language of the program.

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <utility>

#include "core/model/piecelist.h"
#include "core/model/session.h"

class QLineEdit;
class QLabel;

namespace qv::gui {

class UiDialogs;

class PieceGrid : public QTableWidget {
  Q_OBJECT
 public:
  // The cell checks' messages are in the session's language.
  PieceGrid(UiDialogs& dialogs, const Session& session, QWidget* parent = nullptr);

  QString cell(int row, int col) const;
  void setCell(int row, int col, const QString& text);
  int row() const { return currentRow() + 1; }
  int col() const { return currentColumn() + 1; }

  // Every cell's text at once (the open editor's text is not among them), and every cell set.
  GridCells cells() const;
  void setCells(const GridCells& cells);
  // The rows that the row commands work on: those of the selection when the cursor is inside it,
  // else the cursor's row (first, last; from 1).
  std::pair<int, int> selectedRows() const;
  // The block of cells the copy command takes: the selection when the cursor is inside it, else the
  // cursor's cell (first row, first column, last row, last column; from 1).
  std::array<int, 4> selectedBlock() const;
  // Selects the block, the cursor on its first cell (without any check).
  void selectBlock(int firstRow, int firstColumn, int lastRow, int lastColumn);

  // Headings of row 0 and the column widths.
  void setHeadings();
  // Moves the cursor to the cell after the check of the cell it leaves; false when refused.
  bool selectCell(int row, int col);
  // Moves the cursor without any check (when the whole content has just been replaced).
  void placeCursor(int row, int col);
  // The check of the current cell (before the cursor leaves it); false when the move is refused.
  // The warning or error has been shown then.
  bool checkCurrentCell();
  // Hands the text of an open cell editor to its cell and closes the editor.
  void commitEditor();
  // Closes an open cell editor without keeping its text.
  void discardEditor();
  // True when the widget is the grid or one of its parts (the cell editor among them).
  bool owns(const QWidget* w) const;

  // Applies the key filter to a key typed into the current cell: false when the key is discarded.
  // An accepted key emits keyAccepted.
  bool filterKey(const QKeyEvent* e);

 signals:
  void keyAccepted();

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class PieceCellDelegate;
  void editorCreated(QLineEdit* editor);
  // After a refused check: the cell's editor again, its text selected, so that the user corrects it.
  void reopenEditor();
  UiDialogs& dialogs_;
  const Session& session_;
  QPointer<QLineEdit> editor_;
  QLabel* corner_ = nullptr;
  bool checking_ = false;
};

// Plain line editors for the cells, watched by the grid for the key filter.
class PieceCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit PieceCellDelegate(PieceGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The Turn column's answers in the language of the program.
  QString displayText(const QVariant& value, const QLocale& locale) const override;

 private:
  PieceGrid* grid_;
};

}  // namespace qv::gui
