// tscheck FILE.ts UPDATED.ts: the check of one translation file. UPDATED.ts is a copy of FILE.ts
// that lupdate brought up to date with the sources (keeping what is gone as vanished). Every message
// of the sources must be in FILE.ts (none new in the copy), none of FILE.ts may be gone from the
// sources, every translation must be filled in and finished, and a translation must keep its
// source's placeholders: the printf conversions (%d, %s, %.2f ...) in the same order, the numbered
// arguments (%1, %L2, %n) the same number of times each, and one "&" accelerator when the source
// has one. Each fault is printed on its own line; the exit status is 1 when there is any.

#include "tstext.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <cstdio>

namespace {

using qv::readTsText;

struct Message {
  QString context;
  QString source;
  QString translation;  // the first plural form for a plural message
  QString type;         // "", "unfinished", "vanished", "obsolete"
};

bool readMessages(const QString& fileName, QList<Message>& messages) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(fileName), qPrintable(file.errorString()));
    return false;
  }
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("TS") || xml.name() == QLatin1String("context")) continue;
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
      continue;
    }
    if (xml.name() != QLatin1String("message")) {
      xml.skipCurrentElement();
      continue;
    }
    Message m;
    m.context = context;
    while (xml.readNextStartElement()) {
      if (xml.name() == QLatin1String("source")) {
        m.source = readTsText(xml);
      } else if (xml.name() == QLatin1String("translation")) {
        m.type = xml.attributes().value(QLatin1String("type")).toString();
        m.translation = readTsText(xml);
        if (m.translation.trimmed().isEmpty()) m.translation.clear();
      } else {
        xml.skipCurrentElement();
      }
    }
    messages.append(m);
  }
  if (xml.hasError()) {
    std::fprintf(stderr, "%s: line %lld: %s\n", qPrintable(fileName), static_cast<long long>(xml.lineNumber()),
                 qPrintable(xml.errorString()));
    return false;
  }
  return true;
}

QString key(const Message& m) { return m.context + QChar(0x1F) + m.source; }

// The printf conversions of a text in their order ("%%" is a percent sign, not a conversion).
QStringList printfConversions(const QString& text) {
  static const QRegularExpression conversion(
      QStringLiteral("%%|%[-+#0]*(?:\\*|\\d+)?(?:\\.(?:\\*|\\d+))?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfgGcsp]"));
  QStringList found;
  for (auto it = conversion.globalMatch(text); it.hasNext();) {
    const QString c = it.next().captured();
    if (c != QLatin1String("%%")) found.append(c);
  }
  return found;
}

// How many times each numbered argument (%1, %L1, %n, %Ln) is used, outside the printf conversions.
QMap<QString, int> numberedArguments(const QString& text) {
  static const QRegularExpression conversion(
      QStringLiteral("%%|%[-+#0]*(?:\\*|\\d+)?(?:\\.(?:\\*|\\d+))?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfgGcsp]"));
  static const QRegularExpression argument(QStringLiteral("%L?(?:\\d{1,2}|n)"));
  QString rest = text;
  rest.replace(conversion, QStringLiteral(" "));
  QMap<QString, int> found;
  for (auto it = argument.globalMatch(rest); it.hasNext();) {
    QString a = it.next().captured();
    a.remove(QLatin1Char('L'));
    ++found[a];
  }
  return found;
}

// The "&" accelerators of a text ("&&" is an ampersand; "& " is a word).
int accelerators(const QString& text) {
  int count = 0;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
    } else if (text[i + 1].isLetterOrNumber()) {
      ++count;
    }
  }
  return count;
}

QString shown(const Message& m) {
  QString source = m.source;
  source.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
  return QStringLiteral("[%1] \"%2\"").arg(m.context, source);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: tscheck FILE.ts UPDATED.ts\n");
    return 2;
  }
  QList<Message> kept, updated;
  if (!readMessages(args[1], kept) || !readMessages(args[2], updated)) return 1;
  const QString name = args[1].section(QLatin1Char('/'), -1);

  QHash<QString, const Message*> inFile;
  for (const Message& m : kept) inFile.insert(key(m), &m);
  QStringList faults;
  for (const Message& m : updated) {
    if (!inFile.contains(key(m)))
      faults << QStringLiteral("%1: not in the file: %2").arg(name, shown(m));
    else if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
      faults << QStringLiteral("%1: no longer in the sources: %2").arg(name, shown(m));
  }
  for (const Message& m : kept) {
    if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete")) {
      faults << QStringLiteral("%1: kept although gone: %2").arg(name, shown(m));
      continue;
    }
    if (m.translation.isEmpty() || m.type == QLatin1String("unfinished")) {
      faults << QStringLiteral("%1: not translated: %2").arg(name, shown(m));
      continue;
    }
    if (printfConversions(m.source) != printfConversions(m.translation))
      faults << QStringLiteral("%1: the conversions (%2) differ from the source's (%3): %4")
                    .arg(name, printfConversions(m.translation).join(QLatin1Char(' ')),
                         printfConversions(m.source).join(QLatin1Char(' ')), shown(m));
    if (numberedArguments(m.source) != numberedArguments(m.translation))
      faults << QStringLiteral("%1: the numbered arguments differ from the source's: %2").arg(name, shown(m));
    if (accelerators(m.source) != accelerators(m.translation))
      faults << QStringLiteral("%1: %2 accelerators where the source has %3: %4")
                    .arg(name)
                    .arg(accelerators(m.translation))
                    .arg(accelerators(m.source))
                    .arg(shown(m));
  }
  for (const QString& f : faults) std::printf("%s\n", f.toUtf8().constData());
  if (!faults.isEmpty()) std::printf("%s: %lld fault(s)\n", qPrintable(name), static_cast<long long>(faults.size()));
  return faults.isEmpty() ? 0 : 1;
}
