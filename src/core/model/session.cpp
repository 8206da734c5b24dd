/*
 * Resolves file names against workDir; an empty name stays empty, since joining it would yield the
 * folder itself.
 */
#include "core/model/session.h"

#include <filesystem>

#include "core/base/recordfile.h"

namespace qv {

std::string Session::path(const std::string& name) const {
  if (workDir.empty() || name.empty() || std::filesystem::path(name).is_absolute()) return name;
  return (std::filesystem::path(workDir) / name).string();
}

std::string Session::pathAnyCase(const std::string& name) const { return resolveFileName(path(name)); }

}  // namespace qv
