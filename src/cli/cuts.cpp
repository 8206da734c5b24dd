// quorvane-cli export JOB.kpz --cuts CUTS.csv: the cut list of every layout of the job's layout file
// as CSV, one line per cut, the layout number first.

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/cutlist.h"

namespace qv::cli {

int exportCuts(const ExportOptions& options, const Language& language) {
  const std::string& jobFile = options.jobFile;
  const std::string& csvFile = *options.cutsFile;
  const Job job = readSignedJob(jobFile, language);
  // This test comes before anything is written, so a CSV file already there stays untouched when
  // the job has no layouts.
  if (job.layouts == 0) {
    std::fprintf(
        stderr, "%s\n",
        format(
            language.translate("Cli", "quorvane-cli: %s has no layouts to list the cuts of; optimize it first").c_str(),
            jobFile.c_str())
            .c_str());
    return kExitError;
  }
  const std::vector<Placement> records = readLayoutFile(resolveFileName(layoutFileNameFor(jobFile)));
  const std::vector<CutList> lists = cutListsOf(records, job, buildPieceTypeTable(job));
  const std::string csv = cutListCsv(lists);
  // The whole text is built first and written in one go, ahead of the warnings below, so the file
  // is there even when some layouts have no cut list.
  writeFileAtomically(csvFile, std::vector<uint8_t>(csv.begin(), csv.end()));
  std::size_t cuts = 0;
  for (const CutList& l : lists) {
    // A list that tests false gives a warning with its problem but does not stop the command: its
    // cuts, if it holds some, are still counted, and the exit code stays kExitOk.
    cuts += l.cuts.size();
    if (!l)
      std::fprintf(stderr, "%s\n",
                   format(language.translate("Cli", "quorvane-cli: %s: no cut list: %s").c_str(), jobFile.c_str(),
                          l.problem.c_str())
                       .c_str());
  }
  std::printf("%s: %zu cut%s of %zu layout%s\n", csvFile.c_str(), cuts, cuts == 1 ? "" : "s", lists.size(),
              lists.size() == 1 ? "" : "s");
  return kExitOk;
}

}  // namespace qv::cli
