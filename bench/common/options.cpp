/*
 * Binds the shared command-line options to a JobSelection and turns the filled selection into a
 * list of jobs. The options write straight into the selection's fields, so it must outlive the
 * parsing, and selectedJobs is of use only after it.
 */
#include "common/options.h"

#include <algorithm>

namespace qv::bench {

void addJobOptions(CLI::App& app, JobSelection& s) {
  CLI::Option* file = app.add_option("file", s.file, "benchmark file (one job a line)");
  CLI::Option* large = app.add_flag("--large", s.large, "the large jobs, made by the benchmark itself");
  file->excludes(large);
  // excludes() refuses both sources together; this callback refuses neither being given. The
  // pointers are captured by value because the local variables are gone when the parser calls it.
  app.callback([file, large] {
    if (file->count() == 0 && large->count() == 0) throw CLI::RequiredError("file or --large");
  });
  app.add_option("--cut", s.cutWidths, "cut widths in mm, comma separated")->delimiter(',')->capture_default_str();
  app.add_option("--target", s.target, "target yield in per cent")->check(CLI::Range(1, 100))->capture_default_str();
  app.add_option("--parallel", s.parallel, "runs side by side")->check(CLI::PositiveNumber)->capture_default_str();
  app.add_option("--only", s.only, "job names, comma separated")->delimiter(',');
}

std::vector<PanelJob> selectedJobs(const JobSelection& s) {
  std::vector<PanelJob> jobs = s.large ? largeJobs() : readJobs(s.file);
  // The jobs keep their own order, whatever the order of the names; a name that matches no job
  // selects nothing.
  if (!s.only.empty())
    std::erase_if(jobs,
                  [&](const PanelJob& j) { return std::find(s.only.begin(), s.only.end(), j.name) == s.only.end(); });
  return jobs;
}

}  // namespace qv::bench
