#pragma once

// The options both benchmark programs take: the benchmark file, the cut widths, the target yield,
// how many runs go side by side and which jobs to run. Each program adds its own options to the
// same parser.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "common/panels.h"

namespace qv::bench {

struct JobSelection {
  std::string file;
  std::vector<int> cutWidths{0, 4};
  int target = 99;
  int parallel = 1;
  std::vector<std::string> only;  // job names; empty = every job
  bool large = false;             // the generated large jobs instead of a file's
};

// Adds FILE, --large, --cut, --target, --parallel and --only to the parser (FILE or --large).
void addJobOptions(CLI::App& app, JobSelection& selection);

// The jobs of the file (or the large jobs) that the selection names, in order; IoError when the
// file cannot be read.
std::vector<PanelJob> selectedJobs(const JobSelection& selection);

}  // namespace qv::bench
