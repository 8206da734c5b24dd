#pragma once

// Windows in each language. loadLanguage("es") (or "en") installs the program's compiled translation
// (the .qm the program itself loads) into the test's application and reads the translation file
// translations/quorvane_<code>.ts to know every source text and its translation; a window created
// afterwards shows its texts in that language. untranslatedTexts(window) lists the texts of a widget
// tree that are still a source text whose translation differs from it (or has none yet);
// shownTexts(window) lists them all, for comparing a window in two languages. unloadLanguage() (or
// the end of a LanguageScope) goes back to the texts as written.
//
//   LanguageScope spanish("es");
//   SomeDialog dialog(ctx);                       // created after the language is loaded
//   const QStringList left = untranslatedTexts(&dialog);
//   QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
//
// Texts not yet in translations/*.ts can be tried from translation files of one's own, compiled with
// lrelease when they are loaded: loadLanguage("es", {"/path/to/mine_es.ts"}) (those win).
//
// For the numbers' comma, give the window's session a language with a Spanish locale's separator:
//   const QtLanguage commaNumbers{QLocale(QLocale::Spanish, QLocale::Spain)};
//   session.language = &commaNumbers;

#include "../i18n/tstext.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/common/language.h"

#ifndef QUORVANE_TRANSLATIONS_DIR
#error "QUORVANE_TRANSLATIONS_DIR (the source folder of the .ts files) is set by tests/gui/CMakeLists.txt"
#endif
#ifndef QUORVANE_LRELEASE
#define QUORVANE_LRELEASE "lrelease"
#endif

namespace qv::gui::test {

// One message of a translation file.
struct TranslationEntry {
  QString context;
  QString source;
  QString translation;  // empty when there is none yet
  bool unfinished = false;
};

// The messages of a .ts file (vanished and obsolete ones left out); empty when it cannot be read.
inline QList<TranslationEntry> readTranslationFile(const QString& fileName) {
  QList<TranslationEntry> entries;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return entries;
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("TS") || name == QLatin1String("context")) continue;  // go inside
    if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      TranslationEntry entry;
      entry.context = context;
      bool gone = false;
      while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("source")) {
          entry.source = readTsText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
          const auto type = xml.attributes().value(QLatin1String("type"));
          entry.unfinished = type == QLatin1String("unfinished");
          gone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
          entry.translation = readTsText(xml);
          if (entry.translation.trimmed().isEmpty()) entry.translation.clear();
        } else {
          xml.skipCurrentElement();
        }
      }
      if (!gone) entries.append(entry);
    } else {
      xml.skipCurrentElement();
    }
  }
  return entries;
}

namespace detail {

// A source text with placeholders (%1, %L2, %n, %d, %.2f, %s ...) as a pattern that matches the
// text with anything in their places; null when it holds no placeholder or too few letters of its
// own to tell it from other texts.
inline std::unique_ptr<QRegularExpression> placeholderPattern(const QString& text) {
  static const QRegularExpression placeholder(
      QStringLiteral("%(?:L?\\d{1,2}|L?n|[-+ #0]*\\d*(?:\\.\\d+)?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfgGcsp])"));
  QString pattern;
  int letters = 0;
  int at = 0;
  bool any = false;
  auto literal = [&](const QString& part) {
    for (const QChar c : part) letters += c.isLetter() ? 1 : 0;
    pattern += QRegularExpression::escape(part);
  };
  for (auto it = placeholder.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    literal(text.mid(at, m.capturedStart() - at).replace(QStringLiteral("%%"), QStringLiteral("%")));
    pattern += QStringLiteral("(?:.|\\n)*?");
    at = int(m.capturedEnd());
    any = true;
  }
  literal(text.mid(at).replace(QStringLiteral("%%"), QStringLiteral("%")));
  if (!any || letters < 3) return nullptr;
  return std::make_unique<QRegularExpression>(QLatin1Char('^') + pattern + QLatin1Char('$'));
}

// What the loaded language knows: the texts still to translate (their sources) and every
// translation.
struct TranslationTable {
  QSet<QString> translations;  // every translation of the language
  QSet<QString> untranslated;  // sources whose translation differs from them, or is missing
  struct Pattern {
    std::unique_ptr<QRegularExpression> source;
    std::unique_ptr<QRegularExpression> translation;  // null: none, or no placeholder
  };
  std::vector<Pattern> patterns;  // of the untranslated sources with placeholders

  void build(const QList<TranslationEntry>& entries) {
    translations.clear();
    untranslated.clear();
    patterns.clear();
    for (const TranslationEntry& e : entries) {
      if (!e.translation.isEmpty()) translations.insert(e.translation);
      if (e.translation == e.source) continue;
      untranslated.insert(e.source);
      if (auto source = placeholderPattern(e.source))
        patterns.push_back({std::move(source), e.translation.isEmpty() ? nullptr : placeholderPattern(e.translation)});
    }
  }

  [[nodiscard]] bool isUntranslated(const QString& text) const {
    if (text.trimmed().isEmpty() || translations.contains(text)) return false;
    if (untranslated.contains(text)) return true;
    for (const Pattern& p : patterns)
      if (p.source->match(text).hasMatch() && !(p.translation && p.translation->match(text).hasMatch())) return true;
    return false;
  }
};

struct LoadedLanguage {
  std::string code;
  ProgramTranslation program;
  std::unique_ptr<QTemporaryDir> compiled;
  std::vector<std::unique_ptr<QTranslator>> own;
  TranslationTable table;

  void unload() {
    if (QCoreApplication::instance() != nullptr)
      for (const auto& t : own) QCoreApplication::removeTranslator(t.get());
    own.clear();
    compiled.reset();
    program.remove();
    table.build({});
    code.clear();
  }
  ~LoadedLanguage() { unload(); }
};

inline LoadedLanguage& loaded() {
  static LoadedLanguage language;
  return language;
}

}  // namespace detail

// The program's translation file of a language: translations/quorvane_<code>.ts in the source tree.
inline QString translationFile(const std::string& code) {
  return QDir(QStringLiteral(QUORVANE_TRANSLATIONS_DIR))
      .filePath(QStringLiteral("quorvane_%1.ts").arg(QString::fromStdString(code)));
}

// Installs the program's translation of `code` ("es" or "en") into the running application, and the
// translation files `ownFiles` over it (compiled with lrelease); replaces the language loaded before.
// Windows created afterwards show their texts in it. False (with a warning) when a file cannot be
// loaded; nothing is then installed.
inline bool loadLanguage(const std::string& code, const QStringList& ownFiles = {}) {
  detail::LoadedLanguage& language = detail::loaded();
  language.unload();
  if (!language.program.install(code) || language.program.code() != code) {
    qWarning("translation_support: no compiled translation for \"%s\"", code.c_str());
    return false;
  }
  QList<TranslationEntry> entries = readTranslationFile(translationFile(code));
  if (entries.isEmpty()) {
    qWarning("translation_support: cannot read %s", qPrintable(translationFile(code)));
    language.unload();
    return false;
  }
  if (!ownFiles.isEmpty()) language.compiled = std::make_unique<QTemporaryDir>();
  for (int i = 0; i < ownFiles.size(); ++i) {
    const QString qm = language.compiled->filePath(QStringLiteral("own%1.qm").arg(i));
    QProcess lrelease;
    lrelease.start(QStringLiteral(QUORVANE_LRELEASE),
                   {QStringLiteral("-silent"), ownFiles[i], QStringLiteral("-qm"), qm});
    auto translator = std::make_unique<QTranslator>();
    if (!lrelease.waitForFinished(60000) || lrelease.exitCode() != 0 || !translator->load(qm)) {
      qWarning("translation_support: cannot compile %s", qPrintable(ownFiles[i]));
      language.unload();
      return false;
    }
    QCoreApplication::installTranslator(translator.get());
    language.own.push_back(std::move(translator));
    // The later entries of the same context and source win, as the translator installed last does.
    entries += readTranslationFile(ownFiles[i]);
  }
  QHash<QString, qsizetype> latest;
  QList<TranslationEntry> merged;
  for (const TranslationEntry& e : entries) {
    const QString key = e.context + QChar(0x1F) + e.source;
    if (const auto it = latest.constFind(key); it != latest.constEnd()) {
      merged[*it] = e;
    } else {
      latest.insert(key, merged.size());
      merged.append(e);
    }
  }
  language.table.build(merged);
  language.code = code;
  return true;
}

// Back to the texts as written (no translation installed).
inline void unloadLanguage() { detail::loaded().unload(); }

// The code of the loaded language; empty when none is.
inline std::string loadedLanguage() { return detail::loaded().code; }

// A language for one test's scope.
class LanguageScope {
 public:
  explicit LanguageScope(const std::string& code, const QStringList& ownFiles = {})
      : loaded_(loadLanguage(code, ownFiles)) {}
  ~LanguageScope() { unloadLanguage(); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
  [[nodiscard]] bool loaded() const { return loaded_; }

 private:
  bool loaded_;
};

// One text a window shows and where: "QLabel versionLabel: text".
struct ShownText {
  QString where;
  QString text;
};

namespace detail {

inline QString placeOf(const QObject* object, const char* what) {
  const QString name = object->objectName().isEmpty() ? QStringLiteral("(unnamed)") : object->objectName();
  return QStringLiteral("%1 %2: %3")
      .arg(QString::fromLatin1(object->metaObject()->className()), name, QString::fromLatin1(what));
}

inline void addText(QList<ShownText>& texts, const QObject* object, const char* what, const QString& text) {
  if (!text.trimmed().isEmpty()) texts.append({placeOf(object, what), text});
}

inline void addActions(QList<ShownText>& texts, const QList<QAction*>& actions, QSet<const QObject*>& seen) {
  for (QAction* action : actions) {
    if (seen.contains(action)) continue;
    seen.insert(action);
    if (action->isSeparator()) continue;
    addText(texts, action, "text", action->text());
    addText(texts, action, "iconText", action->iconText());
    addText(texts, action, "toolTip", action->toolTip());
    addText(texts, action, "statusTip", action->statusTip());
    addText(texts, action, "whatsThis", action->whatsThis());
    if (QMenu* menu = action->menu(); menu != nullptr && !seen.contains(menu)) {
      seen.insert(menu);
      addText(texts, menu, "title", menu->title());
      addActions(texts, menu->actions(), seen);
    }
  }
}

inline void addModel(QList<ShownText>& texts, const QAbstractItemView* view) {
  const QAbstractItemModel* model = view->model();
  if (model == nullptr) return;
  const int rows = std::min(model->rowCount(), 1000);
  const int columns = std::min(model->columnCount(), 100);
  for (int c = 0; c < columns; ++c) {
    addText(texts, view, "column header", model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    addText(texts, view, "column header tooltip", model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
  }
  for (int r = 0; r < rows; ++r) {
    addText(texts, view, "row header", model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString());
    addText(texts, view, "row header tooltip", model->headerData(r, Qt::Vertical, Qt::ToolTipRole).toString());
    for (int c = 0; c < columns; ++c) {
      const QModelIndex index = model->index(r, c);
      addText(texts, view, "item", index.data(Qt::DisplayRole).toString());
      addText(texts, view, "item tooltip", index.data(Qt::ToolTipRole).toString());
    }
  }
}

inline void addWidget(QList<ShownText>& texts, const QWidget* w, QSet<const QObject*>& seen) {
  if (w->isWindow()) addText(texts, w, "windowTitle", w->windowTitle());
  addText(texts, w, "toolTip", w->toolTip());
  addText(texts, w, "statusTip", w->statusTip());
  addText(texts, w, "whatsThis", w->whatsThis());
  addText(texts, w, "accessibleName", w->accessibleName());
  if (const auto* label = qobject_cast<const QLabel*>(w)) addText(texts, w, "text", label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) addText(texts, w, "text", button->text());
  if (const auto* box = qobject_cast<const QGroupBox*>(w)) addText(texts, w, "title", box->title());
  if (const auto* line = qobject_cast<const QLineEdit*>(w))
    addText(texts, w, "placeholderText", line->placeholderText());
  if (const auto* edit = qobject_cast<const QTextEdit*>(w))
    addText(texts, w, "placeholderText", edit->placeholderText());
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w))
    addText(texts, w, "placeholderText", edit->placeholderText());
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
    addText(texts, w, "placeholderText", combo->placeholderText());
    for (int i = 0; i < combo->count(); ++i) addText(texts, w, "item", combo->itemText(i));
  }
  if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
    for (int i = 0; i < tabs->count(); ++i) {
      addText(texts, w, "tab", tabs->tabText(i));
      addText(texts, w, "tab tooltip", tabs->tabToolTip(i));
    }
  }
  if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
    for (int i = 0; i < bar->count(); ++i) {
      addText(texts, w, "tab", bar->tabText(i));
      addText(texts, w, "tab tooltip", bar->tabToolTip(i));
    }
  }
  if (const auto* status = qobject_cast<const QStatusBar*>(w)) addText(texts, w, "message", status->currentMessage());
  if (const auto* menu = qobject_cast<const QMenu*>(w)) addText(texts, w, "title", menu->title());
  // The combo box's own list is its items, given above.
  if (const auto* view = qobject_cast<const QAbstractItemView*>(w);
      view != nullptr && qobject_cast<const QComboBox*>(w->parentWidget()) == nullptr &&
      !(w->parentWidget() && qobject_cast<const QComboBox*>(w->parentWidget()->parentWidget())))
    addModel(texts, view);
  addActions(texts, w->actions(), seen);
}

// The plain text of a rich one and each of its lines: the ways one translated text can appear in a
// longer one (a tooltip with the reason a control is greyed out on a line of its own).
inline QStringList readings(const QString& text) {
  QStringList out{text};
  QString plain = text;
  if (Qt::mightBeRichText(text)) {
    QTextDocument document;
    document.setHtml(text);
    plain = document.toPlainText();
    out.append(plain);
  }
  const QStringList lines = plain.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
  if (lines.size() > 1)
    for (const QString& line : lines) out.append(line);
  return out;
}

}  // namespace detail

// Every text of a widget and its children: window titles, labels, buttons, group boxes, tooltips and
// status tips, placeholders, combo box items, tabs, the headers and items of item views, and the
// actions of the widgets (menus, toolbars, context menus) with their submenus.
inline QList<ShownText> shownTexts(const QWidget* root) {
  QList<ShownText> texts;
  QSet<const QObject*> seen;
  detail::addWidget(texts, root, seen);
  for (const QWidget* w : root->findChildren<QWidget*>()) detail::addWidget(texts, w, seen);
  return texts;
}

// The texts of a widget tree (shownTexts) that are left in the program's own words although the
// loaded language translates them, or has no translation for them yet: "where: text" each. Texts in
// `ignored` are left out. Empty when no language is loaded.
inline QStringList untranslatedTexts(const QWidget* root, const QStringList& ignored = {}) {
  QStringList found;
  if (loadedLanguage().empty()) return found;
  const detail::TranslationTable& table = detail::loaded().table;
  for (const ShownText& shown : shownTexts(root)) {
    if (ignored.contains(shown.text)) continue;
    for (const QString& reading : detail::readings(shown.text)) {
      if (!ignored.contains(reading) && table.isUntranslated(reading)) {
        found.append(shown.where + QStringLiteral(": ") + reading);
        break;
      }
    }
  }
  found.removeDuplicates();
  return found;
}

// The same for one text (a message box's, a printed page's).
inline bool isUntranslated(const QString& text) {
  if (loadedLanguage().empty()) return false;
  for (const QString& reading : detail::readings(text))
    if (detail::loaded().table.isUntranslated(reading)) return true;
  return false;
}

}  // namespace qv::gui::test
