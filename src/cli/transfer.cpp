// quorvane-cli export: the piece list as CSV, the cut lists as CSV, the layouts as SVG drawings,
// each asked for by its option.

#include "commands.h"

namespace qv::cli {

int runExport(const ExportOptions& options) {
  int code = kExitOk;
  if (options.piecesFile && code == kExitOk) code = exportPieces(options);
  if (options.cutsFile && code == kExitOk) code = exportCuts(options);
  if (options.svgFolder && code == kExitOk) code = exportSvg(options);
  return code;
}

}  // namespace qv::cli
