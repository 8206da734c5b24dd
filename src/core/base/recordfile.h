#pragma once

// Files of fixed-size records without header: record n starts at byte recordSize * n.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/language.h"

namespace qv {

class RecordFile {
 public:
  enum class Mode {
    Read,       // an existing file, read only
    ReadWrite,  // an existing file, read and written in place
    Create,     // created anew (emptied when it exists), read and written
  };

  // Opens the file; raises IoError with the file's name and the system's reason. The file's own
  // faults (a read past its end) are said in `language`.
  RecordFile(std::string fileName, std::size_t recordSize, Mode mode, const Language& language = programWords());
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& fileName() const { return fileName_; }
  std::size_t recordSize() const { return recordSize_; }

  // Number of whole records in the file.
  std::size_t size();
  // Current record number.
  std::size_t position() const { return position_; }
  bool eof() { return position_ >= size(); }
  void seek(std::size_t record);
  // Reads the record at the current position into buf (recordSize bytes) and moves on.
  // Reading past the last whole record raises IoError.
  void read(uint8_t* buf);
  // Writes the record at the current position and moves on.
  void write(const uint8_t* buf);
  // Flushes and closes; errors on closing raise IoError. The destructor closes quietly.
  void close();

 private:
  [[noreturn]] void fail(const std::string& reason) const;
  std::string fileName_;
  std::size_t recordSize_;
  const Language* language_;
  std::FILE* file_ = nullptr;
  std::size_t position_ = 0;
};

// Reads every whole record of a file.
std::vector<std::vector<uint8_t>> readAllRecords(const std::string& fileName, std::size_t recordSize,
                                                 const Language& language = programWords());

// Replaces a file's whole content safely: the bytes go to a temporary file in the same folder,
// which is flushed to disk and then renamed over the target. A failure leaves the target as it was.
void writeFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes);

bool fileExists(const std::string& fileName);
std::size_t fileSizeBytes(const std::string& fileName);
void removeFile(const std::string& fileName);  // a missing file is no error
void renameFile(const std::string& from, const std::string& to);
void copyFile(const std::string& from, const std::string& to);  // replaces `to` safely

// The name of an existing file that matches `fileName` without regard to case: the name itself when
// it exists, else the one file in the same folder whose name differs only in case, else `fileName`
// unchanged (so that creating it uses the name as given).
std::string resolveFileName(const std::string& fileName);

}  // namespace qv
