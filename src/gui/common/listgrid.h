#pragma once

// The read-only lists of the dialogs: whole rows selected one at a time, fixed column widths, the
// last column stretched, a vertical scroll bar always shown.

#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace qv::gui {

// A list of one empty row with these column headers and widths, at least wide enough for its
// columns and `minimumHeight` high.
QTableWidget* makeListGrid(QWidget* parent, const char* objectName, const QStringList& headers,
                           const QList<int>& widths, int minimumHeight);

void setCellText(QTableWidget* grid, int row, int column, const QString& text);
// The text of a cell; empty for a cell without an item or a row below 0.
QString cellText(const QTableWidget* grid, int row, int column);

}  // namespace qv::gui
