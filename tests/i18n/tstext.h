#pragma once

// Reading the texts of a Qt translation file (.ts): shared by the translation check and the GUI
// tests' translation support.

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace qv {

// The text of the current element of a .ts file up to its end: characters, and the control
// characters lupdate writes as <byte value="xd"/> (hexadecimal after "x", else decimal). For a
// translation with plural forms, the first <numerusform>.
inline QString readTsText(QXmlStreamReader& xml) {
  QString text;
  QStringList forms;
  bool inForm = false;
  int depth = 1;
  while (depth > 0 && !xml.atEnd()) {
    const auto token = xml.readNext();
    QString& into = inForm ? forms.last() : text;
    if (token == QXmlStreamReader::Characters) {
      into += xml.text();
    } else if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (xml.name() == QLatin1String("byte")) {
        const QString value = xml.attributes().value(QLatin1String("value")).toString();
        bool ok = false;
        const uint code = value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(&ok, 16) : value.toUInt(&ok, 10);
        if (ok) into += QChar(char16_t(code));
      } else if (xml.name() == QLatin1String("numerusform")) {
        forms.append(QString());
        inForm = true;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
      if (xml.name() == QLatin1String("numerusform")) inForm = false;
    }
  }
  return forms.isEmpty() ? text : forms.first();
}

}  // namespace qv
