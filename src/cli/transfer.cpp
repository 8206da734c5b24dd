// quorvane-cli export: the piece list as CSV, the cut lists as CSV, the layouts as SVG drawings,
// each asked for by its option.

#include "commands.h"

namespace qv::cli {

int runExport(const ExportOptions& options, const Language& language) {
  int code = kExitOk;
  if (options.piecesFile && code == kExitOk) code = exportPieces(options, language);
  if (options.cutsFile && code == kExitOk) code = exportCuts(options, language);
  if (options.svgFolder && code == kExitOk) code = exportSvg(options, language);
  return code;
}

}  // namespace qv::cli
