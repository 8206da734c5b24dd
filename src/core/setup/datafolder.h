#pragma once

// The user's data folder, in which the desktop program works: where it is, how it is seeded with the
// sample catalogue and jobs on first use, and which job the program opens when it starts.

#include <array>
#include <string>
#include <vector>

#include "core/base/language.h"

namespace qv {

// The environment variables the data folder's place depends on; an unset variable is empty.
struct DataFolderEnvironment {
  std::string quorvaneData;  // QUORVANE_DATA
  std::string xdgDataHome;   // XDG_DATA_HOME
  std::string home;          // HOME
};

// The values of the running process.
DataFolderEnvironment processEnvironment();

// $QUORVANE_DATA, else $XDG_DATA_HOME/quorvane (an XDG folder that is not absolute is ignored), else
// $HOME/.local/share/quorvane; empty when none of them is set.
std::string dataFolderPath(const DataFolderEnvironment& env);

// The folder of the sample catalogue and jobs: <programDir>/../share/quorvane/examples for an
// installed program, else sourceExamples (the source tree's examples/, for a program run from its
// build folder); empty when neither exists.
std::string examplesFolder(const std::string& programDir, const std::string& sourceExamples);

// The start-up job of a new data folder is the kitchen sample.
inline constexpr const char* kStartupSampleJob = "cocina.kpz";

struct FolderSeeding {
  bool created = false;             // the folder did not exist
  std::vector<std::string> copied;  // the names of the files copied into it, in order
};

// Creates the data folder when it is missing and copies into it each quote file (*.kpz) and data
// file (*.db) of the examples folder that it lacks; when it has no start-up job (prueba.kpz) it gets
// a copy of the kitchen sample. A file of the folder is never replaced. An empty examples folder
// name only creates the folder. Raises IoError when the folder cannot be made or a file copied.
FolderSeeding seedDataFolder(const std::string& folder, const std::string& examples,
                             const Language& language = programWords());

// The job to open at start-up when none is named on the command line: the first recent file when
// it still exists, else prueba.kpz. Names that are not absolute are taken inside workFolder.
std::string startupJobFile(const std::array<std::string, 5>& recentFiles, const std::string& workFolder);

// How the program working in workFolder names a job file: by its path relative to that folder when
// the file lies inside it (as the start-up job and the samples are named), else by its absolute
// path. A relative file name is taken inside workFolder.
std::string jobFileNameIn(const std::string& workFolder, const std::string& file);

}  // namespace qv
