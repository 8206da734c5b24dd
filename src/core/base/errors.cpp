/*
 * Builds the exceptions' what() texts; IoError joins "file: reason" before moving both strings
 * into its members.
 */
#include "core/base/errors.h"

namespace qv {

IoError::IoError(std::string fileName, std::string reason)
    : std::runtime_error(fileName + ": " + reason), fileName_(std::move(fileName)), reason_(std::move(reason)) {}

ConversionError::ConversionError(std::string reason) : std::runtime_error(std::move(reason)) {}

}  // namespace qv
