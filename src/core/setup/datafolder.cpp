/*
 * Settles where the program works and which job it opens. The environment values lead to the data
 * folder's path, seeding then creates and fills that folder from the examples folder, and the
 * start-up choice falls back on the job name that seeding supplies. The file checks report through
 * error codes, so an unreadable path counts as no folder or no file; seeding is the step that
 * raises IoError.
 */
#include "core/setup/datafolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/session.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool isPresent(const fs::path& p) {
  std::error_code ec;
  // The link itself is examined, not its target, so a dangling link counts as present and seeding
  // does not copy over it.
  return fs::exists(fs::symlink_status(p, ec));
}

// Whether a name is that of a sample to copy: a quote file or a data file (the catalogue).
bool isSample(const fs::path& name) { return name.extension() == ".kpz" || name.extension() == ".db"; }

}  // namespace

DataFolderEnvironment processEnvironment() {
  return DataFolderEnvironment{variable("QUORVANE_DATA"), variable("XDG_DATA_HOME"), variable("HOME")};
}

std::string dataFolderPath(const DataFolderEnvironment& env) {
  if (!env.quorvaneData.empty()) return env.quorvaneData;
  if (!env.xdgDataHome.empty() && fs::path(env.xdgDataHome).is_absolute())
    return (fs::path(env.xdgDataHome) / "quorvane").string();
  if (!env.home.empty()) return (fs::path(env.home) / ".local" / "share" / "quorvane").string();
  return {};
}

std::string examplesFolder(const std::string& programDir, const std::string& sourceExamples) {
  if (!programDir.empty()) {
    // The ".." is removed textually: /opt/q/bin leads to /opt/q/share/quorvane/examples.
    const fs::path installed = (fs::path(programDir) / ".." / "share" / "quorvane" / "examples").lexically_normal();
    if (isFolder(installed)) return installed.string();
  }
  if (!sourceExamples.empty() && isFolder(sourceExamples)) return sourceExamples;
  return {};
}

FolderSeeding seedDataFolder(const std::string& folder, const std::string& examples, const Language& language) {
  FolderSeeding result;
  const fs::path target(folder);
  if (!isPresent(target)) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) throw IoError(folder, ec.message());
    result.created = true;
  } else if (!isFolder(target)) {
    throw IoError(folder, language.translate("DataFolder", "it is not a folder"));
  }
  if (examples.empty()) return result;

  std::vector<fs::path> samples;
  std::error_code ec;
  for (fs::directory_iterator it(examples, ec), end; !ec && it != end; it.increment(ec))
    if (isSample(it->path().filename()) && isFile(it->path())) samples.push_back(it->path());
  // A listing error also ends the loop, so it must be tested here, before anything is copied from
  // a partial list.
  if (ec) throw IoError(examples, ec.message());
  // Directory order is unspecified; sorting makes the order of copying and of `copied` repeatable.
  std::sort(samples.begin(), samples.end());

  auto copyMissing = [&](const fs::path& from, const std::string& name) {
    const fs::path to = target / name;
    if (isPresent(to)) return;
    copyFile(from.string(), to.string());
    result.copied.push_back(name);
  };
  for (const fs::path& sample : samples) copyMissing(sample, sample.filename().string());
  const fs::path kitchen = fs::path(examples) / kStartupSampleJob;
  // This runs after the samples, so a sample already bearing the start-up name takes precedence
  // over the kitchen copy.
  if (isFile(kitchen)) copyMissing(kitchen, kStartupQuoteFile);
  return result;
}

std::string startupJobFile(const std::array<std::string, 5>& recentFiles, const std::string& workFolder) {
  const std::string& last = recentFiles.front();
  if (!last.empty()) {
    const fs::path p(last);
    // The joined path serves only for the check; the name is returned as it was stored, so a
    // relative one stays relative to workFolder.
    if (isFile(p.is_absolute() || workFolder.empty() ? p : fs::path(workFolder) / p)) return last;
  }
  return kStartupQuoteFile;
}

std::string jobFileNameIn(const std::string& workFolder, const std::string& file) {
  const fs::path p(file);
  if (!p.is_absolute()) return file;
  std::error_code ec;
  // Both paths are resolved through symbolic links before comparison, and the file itself need not
  // exist yet.
  const fs::path work = fs::weakly_canonical(workFolder.empty() ? fs::current_path(ec) : fs::path(workFolder), ec);
  if (ec) return file;
  const fs::path full = fs::weakly_canonical(p, ec);
  if (ec) return file;
  const fs::path relative = full.lexically_relative(work);
  // From /home/u/q, the file /home/u/q/a/b.kpz gives a/b.kpz, while /home/u/q2/b.kpz gives
  // ../q2/b.kpz, whose leading ".." shows that it lies outside.
  if (relative.empty() || relative == "." || *relative.begin() == "..") return file;
  return relative.string();
}

}  // namespace qv
