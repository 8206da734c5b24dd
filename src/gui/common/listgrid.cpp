/*
 * Builds a read-only table that selects single whole rows, and gives text access to its cells. The
 * table starts with one blank row, and callers that need more must set the row count before
 * filling cells.
 */
#include "gui/common/listgrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace qv::gui {

QTableWidget* makeListGrid(QWidget* parent, const char* objectName, const QStringList& headers,
                           const QList<int>& widths, int minimumHeight) {
  auto* grid = new QTableWidget(1, static_cast<int>(headers.size()), parent);
  grid->setObjectName(QString::fromLatin1(objectName));
  grid->setHorizontalHeaderLabels(headers);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Kept always visible so that the room reserved for it below is right for short and long lists
  // alike.
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->horizontalHeader()->setMinimumSectionSize(16);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  int total = 0;
  for (int c = 0; c < widths.size(); ++c) {
    grid->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  grid->horizontalHeader()->setStretchLastSection(true);
  // Widths of 100 and 60 give 160, plus both frame edges and the scroll bar, so no column is cut
  // off while horizontal scrolling is hidden.
  grid->setMinimumSize(total + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width(), minimumHeight);
  return grid;
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text) {
  // The table owns the new item and deletes the one it replaces.
  grid->setItem(row, column, new QTableWidgetItem(text));
}

QString cellText(const QTableWidget* grid, int row, int column) {
  // A row of -1, Qt's value for no current row, and a cell never filled both read as empty text.
  const QTableWidgetItem* item = row >= 0 ? grid->item(row, column) : nullptr;
  return item ? item->text() : QString();
}

}  // namespace qv::gui
