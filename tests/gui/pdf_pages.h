#pragma once

// The pages of a PDF file the program printed to (Qt's PDF writer marks each page object
// "/Type /Page" on a line of its own); -1 when the file cannot be read.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace qv::gui::test {

inline int pdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(f.readAll().count("/Type /Page\n"));
}

}  // namespace qv::gui::test
