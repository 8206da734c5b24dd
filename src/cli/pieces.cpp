// quorvane-cli import JOB.kpz PIECES.csv and export JOB.kpz --pieces PIECES.csv: the piece list in
// and out as CSV. Import replaces the job's rows and keeps every other field of the job.

#include <cstdio>

#include "commands.h"
#include "core/base/format.h"
#include "core/model/jobfiles.h"
#include "core/model/piececsv.h"
#include "core/model/records.h"

namespace qv::cli {

int runImport(const ImportOptions& options, const Language& language) {
  Job job = readSignedJob(options.jobFile, language);
  const PieceCsvRead read = readPieceCsvFile(options.csvFile);
  if (!read.ok()) {
    std::fprintf(stderr, "%s\n",
                 format(language.translate("Cli", "quorvane-cli: %s: %s; nothing was imported").c_str(),
                        options.csvFile.c_str(), read.message().c_str())
                     .c_str());
    return kExitError;
  }
  replacePieceRows(job, read.rows);
  writeQuoteFile(options.jobFile, job);
  std::printf("Imported %zu piece rows from %s into %s%s\n", read.rows.size(), options.csvFile.c_str(),
              options.jobFile.c_str(), read.windows1252 ? " (read as Windows-1252)" : "");
  return kExitOk;
}

int exportPieces(const ExportOptions& options, const Language& language) {
  const Job job = readSignedJob(options.jobFile, language);
  writePieceCsvFile(*options.piecesFile, job);
  std::printf("Wrote the piece list of %s to %s\n", options.jobFile.c_str(), options.piecesFile->c_str());
  return kExitOk;
}

}  // namespace qv::cli
