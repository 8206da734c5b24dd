#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// A file operation failed. Carries the file's name and the reason, in the user's words.
class IoError : public std::runtime_error {
 public:
  IoError(std::string fileName, std::string reason);
  const std::string& fileName() const { return fileName_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string fileName_;
  std::string reason_;
};

// A value could not be converted (a number that does not fit its field, a text that is not a number).
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string reason);
};

}  // namespace qv
