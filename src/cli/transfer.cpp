// quorvane-cli import / export: the piece list in and out as CSV, the cut lists as CSV, the layouts
// as SVG drawings.

#include <cstdio>

#include "commands.h"

namespace qv::cli {

int runImport(const ImportOptions& /*options*/) {
  std::fprintf(stderr, "quorvane-cli: import: not available yet\n");
  return kExitError;
}

int runExport(const ExportOptions& options) {
  int code = kExitOk;
  if (options.piecesFile && code == kExitOk) code = exportPieces(options);
  if (options.cutsFile && code == kExitOk) code = exportCuts(options);
  if (options.svgFolder && code == kExitOk) code = exportSvg(options);
  return code;
}

int exportPieces(const ExportOptions& /*options*/) {
  std::fprintf(stderr, "quorvane-cli: export: --pieces is not available yet\n");
  return kExitError;
}

int exportSvg(const ExportOptions& /*options*/) {
  std::fprintf(stderr, "quorvane-cli: export: --svg is not available yet\n");
  return kExitError;
}

}  // namespace qv::cli
