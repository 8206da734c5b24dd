// The one Qt warning the batch command drops: QStandardPaths' note that XDG_RUNTIME_DIR is not set
// (or that the folder it names has other owners or permissions). Qt looks for that folder when it
// starts its GUI part, which the print command needs for its PDF writer; the command never uses it.

#include "commands.h"

#ifdef QUORVANE_CLI_PRINT

#include <QString>
#include <QtGlobal>

namespace qv::cli {

namespace {

QtMessageHandler previousHandler = nullptr;

bool isRuntimeFolderWarning(QtMsgType type, const QString& text) {
  return type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: ")) &&
         (text.contains(QLatin1String("XDG_RUNTIME_DIR")) || text.contains(QLatin1String("runtime director")));
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (isRuntimeFolderWarning(type, text)) return;
  if (previousHandler != nullptr) previousHandler(type, context, text);
}

}  // namespace

void quietenQtRuntimeFolderWarning() {
  const QtMessageHandler before = qInstallMessageHandler(handleMessage);
  if (before != handleMessage) previousHandler = before;
}

}  // namespace qv::cli

#else

namespace qv::cli {

void quietenQtRuntimeFolderWarning() {}

}  // namespace qv::cli

#endif
