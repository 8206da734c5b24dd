// quorvane-cli export --svg DIR: the layouts of a job as SVG drawings, one file per layout and one
// with every layout, drawn by the same code as the printed pages and the viewer (Qt GUI and Qt SVG,
// no Qt Widgets).

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"

#ifdef QUORVANE_CLI_PRINT

#include <memory>

#include "core/base/format.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "print/svgexport.h"
#include "windowless.h"

namespace qv::cli {

int exportSvg(const ExportOptions& options, const Language& language) {
  const std::string& jobFile = options.jobFile;
  const std::string& folder = *options.svgFolder;

  ConsoleMessenger messenger(language);
  Session session(messenger);
  session.language = &language;
  loadJob(session, jobFile);
  if (session.job.layouts == 0) {
    std::fprintf(stderr, "%s\n",
                 format(language.translate("Cli", "quorvane-cli: %s has no layouts to draw; optimize it first").c_str(),
                        jobFile.c_str())
                     .c_str());
    return kExitError;
  }

  // The drawings are made without a window; the fonts need an application object.
  const std::unique_ptr<QGuiApplication> app = startWindowlessApplication();

  const std::vector<std::string> files = print::exportLayoutsAsSvg(session, folder);
  if (files.empty()) {
    std::fprintf(
        stderr, "%s\n",
        format(language.translate("Cli", "quorvane-cli: the layout file of %s holds no layouts; nothing was written")
                   .c_str(),
               jobFile.c_str())
            .c_str());
    return kExitError;
  }
  for (const std::string& file : files) std::printf("%s\n", file.c_str());
  return kExitOk;
}

}  // namespace qv::cli

#else

namespace qv::cli {

int exportSvg(const ExportOptions&, const Language& language) {
  std::fprintf(
      stderr, "%s\n",
      language.translate("Cli", "quorvane-cli: this build has no drawings (it was built without the desktop program)")
          .c_str());
  return kExitError;
}

}  // namespace qv::cli

#endif
