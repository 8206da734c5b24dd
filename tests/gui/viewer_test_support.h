#pragma once

// A layout viewer wired as the program wires it, with collaborators of its own: the printer, the
// printing notice, the sheet-source dialog (with its catalogue) and the piece selection, and the
// optimization run and the fewest-sheets plan given.

#include <QPrinter>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <functional>

#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/newmaterialdialog.h"
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/common/context.h"
#include "gui/viewer/layoutviewer.h"
#include "gui/viewer/pieceselectiondialog.h"
#include "gui/viewer/printingnotice.h"

namespace qv::gui::test {

struct ViewerSetUp {
  QPrinter printer{QPrinter::HighResolution};
  PrintingNotice printingNotice;
  NewMaterialDialog newMaterialDialog;
  CatalogDialog catalogDialog;
  SheetSourceDialog sheetSourceDialog;
  PieceSelectionDialog pieceSelectionDialog;
  LayoutViewer viewer;

  explicit ViewerSetUp(AppContext& ctx, LayoutViewer::OptimizationRun run = {}, std::function<void()> beep = {},
                       LayoutViewer::OptimizationRun plan = {})
      : newMaterialDialog(ctx),
        catalogDialog(ctx, newMaterialDialog),
        sheetSourceDialog(ctx, catalogDialog),
        pieceSelectionDialog(ctx),
        viewer(ctx, {printer, printingNotice, sheetSourceDialog, pieceSelectionDialog, std::move(run), std::move(beep),
                     std::move(plan)}) {}
};

// A control of a window, found by its object name.
template <typename T>
T* named(const QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

// A click on a cell of a grid (row and column from 0), scrolled into view first.
inline void clickCell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  grid->scrollToItem(item);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
}

}  // namespace qv::gui::test
