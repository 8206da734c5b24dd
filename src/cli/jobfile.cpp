// The job a command is given: its quote file read and checked, and for the commands that draw, the
// session around it and the application object their fonts need.

#include <clocale>
#include <filesystem>

#include "commands.h"
#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"

#ifdef QUORVANE_CLI_PRINT
#include "windowless.h"
#endif

namespace qv::cli {

Job readSignedJob(const std::string& file, const Language& language) {
  Job job = readQuoteFile(file);
  if (!job.hasSignature())
    throw IoError(file, language.translate("Cli", "the file is not a quote file (its signature is missing)"));
  return job;
}

void loadJob(Session& session, const std::string& jobFile) {
  session.job = readSignedJob(jobFile, *session.language);
  // The job's folder is the working folder, as for optimize: the stores (residuo.db, MoreUsed.db)
  // that name the layouts' boards are read there.
  const std::filesystem::path path(jobFile);
  session.workDir = path.has_parent_path() ? path.parent_path().string() : std::string();
  session.quoteFileName = path.filename().string();
  session.layoutFileName = std::filesystem::path(resolveFileName(layoutFileNameFor(jobFile))).filename().string();
  session.pieceTypes = buildPieceTypeTable(session.job);
}

#ifdef QUORVANE_CLI_PRINT

std::unique_ptr<QGuiApplication> startWindowlessApplication() {
  if (QGuiApplication::instance()) return nullptr;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static char arg0[] = "quorvane-cli";
  static char* argv[] = {arg0, nullptr};
  static int argc = 1;
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  // Qt sets the C library's locale from the environment; the numbers the command writes (SVG, CSV,
  // its listings) keep the point.
  std::setlocale(LC_NUMERIC, "C");
  return app;
}

#endif

}  // namespace qv::cli
