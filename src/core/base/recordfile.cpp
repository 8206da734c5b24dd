/*
 * Reads and writes files as numbered fixed-size records, and replaces, copies and finds whole
 * files. A record file tracks its own position; a read or write seeks there first and then moves
 * one record on. Whole-file replacement fills a locked temporary file and renames it over the
 * target, so a reader finds either the old content or the new. Copying loads the source and then
 * uses that same replacement. Where a system failure is raised, its reason comes from errno, so
 * errno is read before a cleanup call can change it.
 */
#include "core/base/recordfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "core/base/errors.h"
#include "core/base/format.h"

namespace qv {
namespace fs = std::filesystem;

namespace {
std::string systemReason(int err) { return std::strerror(err); }
}  // namespace

// `recordSize` must not be 0, because size() divides by it. The language is kept by address and
// must outlive this object.
RecordFile::RecordFile(std::string fileName, std::size_t recordSize, Mode mode, const Language& language)
    : fileName_(std::move(fileName)), recordSize_(recordSize), language_(&language) {
  const char* how = mode == Mode::Read ? "rb" : mode == Mode::ReadWrite ? "r+b" : "w+b";
  file_ = std::fopen(fileName_.c_str(), how);
  if (!file_) fail(systemReason(errno));
}

RecordFile::~RecordFile() {
  if (file_) std::fclose(file_);
}

void RecordFile::fail(const std::string& reason) const { throw IoError(fileName_, reason); }

std::size_t RecordFile::size() {
  if (!file_) fail(language_->translate("RecordFile", "the file is not open"));
  struct stat st {};
  // fstat sees only what has left the stdio buffer; without this flush a record just written might
  // not be counted.
  std::fflush(file_);
  if (fstat(fileno(file_), &st) != 0) fail(systemReason(errno));
  // The division drops an incomplete record at the end: 130 bytes in records of 56 count as 2.
  return static_cast<std::size_t>(st.st_size) / recordSize_;
}

// A record past the end is accepted here: a later read there fails, while a write there extends
// the file.
void RecordFile::seek(std::size_t record) {
  if (!file_) fail(language_->translate("RecordFile", "the file is not open"));
  if (std::fseek(file_, static_cast<long>(record * recordSize_), SEEK_SET) != 0) fail(systemReason(errno));
  position_ = record;
}

void RecordFile::read(uint8_t* buf) {
  if (!file_) fail(language_->translate("RecordFile", "the file is not open"));
  // The seek is needed even when the stream already stands there: C requires a repositioning
  // between a read and a write on the same stream.
  if (std::fseek(file_, static_cast<long>(position_ * recordSize_), SEEK_SET) != 0) fail(systemReason(errno));
  const std::size_t got = std::fread(buf, 1, recordSize_, file_);
  // A short count means a device error or the end of the file, and ferror tells which. position_
  // stays where it was, but buf may be partly filled.
  if (got != recordSize_) {
    if (std::ferror(file_)) fail(systemReason(errno));
    fail(format(language_->translate("RecordFile", "read beyond the end of the file (record %zu)").c_str(), position_));
  }
  ++position_;
}

void RecordFile::write(const uint8_t* buf) {
  if (!file_) fail(language_->translate("RecordFile", "the file is not open"));
  if (std::fseek(file_, static_cast<long>(position_ * recordSize_), SEEK_SET) != 0) fail(systemReason(errno));
  if (std::fwrite(buf, 1, recordSize_, file_) != recordSize_) fail(systemReason(errno));
  ++position_;
}

void RecordFile::close() {
  if (!file_) return;
  std::FILE* f = file_;
  // Cleared before anything can throw, so that the destructor does not close the stream again and
  // a second close() does nothing.
  file_ = nullptr;
  const bool flushed = std::fflush(f) == 0;
  // The flush's error is kept because fclose, which runs even after a failed flush, may overwrite
  // errno.
  const int err = errno;
  if (std::fclose(f) != 0 || !flushed) fail(systemReason(flushed ? errno : err));
}

std::vector<std::vector<uint8_t>> readAllRecords(const std::string& fileName, std::size_t recordSize,
                                                 const Language& language) {
  RecordFile f(fileName, recordSize, RecordFile::Mode::Read, language);
  const std::size_t n = f.size();
  std::vector<std::vector<uint8_t>> out(n, std::vector<uint8_t>(recordSize));
  for (std::size_t i = 0; i < n; ++i) f.read(out[i].data());
  f.close();
  return out;
}

namespace {

// Opens the temporary file of a safe replacement: ".NAME.tmp" beside the target, locked for as long as
// it is being written. A temporary file that nobody holds locked was left behind by a writer that died
// (a killed process, a power cut) and is taken over, so that leftovers never pile up; one that another
// writer holds right now is left to it, and this writer takes a name of its own.
int openReplacement(const fs::path& folder, const fs::path& target, std::string& tmpName) {
  tmpName = (folder / ("." + target.filename().string() + ".tmp")).string();
  // Two rounds are enough for the usual leftover: the first finds and removes it, the second
  // creates the file afresh.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // O_EXCL makes the creation fail when the name exists, so a descriptor obtained here belongs
    // to a file this call made.
    const int fd = ::open(tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
      ::close(fd);  // taken over by another writer between our create and our lock
      break;
    }
    if (errno != EEXIST) return -1;
    const int old = ::open(tmpName.c_str(), O_WRONLY);
    if (old < 0) continue;  // gone meanwhile: try again
    // The lock goes away with the process that held it, so getting it at once means no writer is
    // at work on this file.
    bool abandoned = ::flock(old, LOCK_EX | LOCK_NB) == 0;
    if (abandoned) {
      // Still the same file under that name (not one that a writer made after removing it)?
      struct stat held {
      }, named{};
      // Between our open and our lock, its writer may have finished and renamed the file.
      // Comparing device and inode keeps us from unlinking a newer file that now has this name.
      abandoned = ::fstat(old, &held) == 0 && ::stat(tmpName.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
                  held.st_dev == named.st_dev;
      if (abandoned) ::unlink(tmpName.c_str());
    }
    ::close(old);
    if (!abandoned) break;
  }
  std::random_device rd;
  tmpName = (folder / ("." + target.filename().string() + "." + std::to_string(rd() % 1000000) + ".tmp")).string();
  // If the random name is taken too, O_EXCL makes this fail instead of sharing the file, and the
  // caller raises the error.
  const int fd = ::open(tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

}  // namespace

void writeFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  const fs::path target(fileName);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string tmpName;
  const int fd = openReplacement(folder, target, tmpName);
  if (fd < 0) throw IoError(fileName, systemReason(errno));
  // Takes the error as a value because close and unlink may change errno. It always throws, so the
  // code after a call to it is not reached.
  auto failWith = [&](int err) {
    ::close(fd);
    ::unlink(tmpName.c_str());
    throw IoError(fileName, systemReason(err));
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may accept only part: of 100 bytes it may take 60, and the next round then offers the
    // remaining 40. An interrupted call has written nothing and is repeated.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failWith(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // Must come before the rename; otherwise a power cut could leave the target's name on content
  // that never reached the disk.
  if (::fsync(fd) != 0) failWith(errno);
  // Keep the permissions of the file we replace.
  struct stat st {};
  if (::stat(fileName.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  // Renamed while still locked, so that no other writer takes the file for an abandoned one.
  if (::rename(tmpName.c_str(), fileName.c_str()) != 0) failWith(errno);
  ::close(fd);  // the content is on disk already
}

bool fileExists(const std::string& fileName) {
  struct stat st {};
  return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::size_t fileSizeBytes(const std::string& fileName) {
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0) throw IoError(fileName, systemReason(errno));
  return static_cast<std::size_t>(st.st_size);
}

void removeFile(const std::string& fileName) {
  if (::unlink(fileName.c_str()) != 0 && errno != ENOENT) throw IoError(fileName, systemReason(errno));
}

void renameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) throw IoError(from, systemReason(errno));
}

void copyFile(const std::string& from, const std::string& to) {
  // The whole source is held in memory before the target is touched, so a failed read leaves `to`
  // alone.
  std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen(from.c_str(), "rb");
  if (!f) throw IoError(from, systemReason(errno));
  uint8_t buf[65536];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  const bool bad = std::ferror(f);
  const int err = errno;
  std::fclose(f);
  if (bad) throw IoError(from, systemReason(err));
  writeFileAtomically(to, bytes);
}

std::string resolveFileName(const std::string& fileName) {
  if (fileName.empty()) return fileName;
  std::error_code ec;
  if (fs::exists(fs::path(fileName), ec)) return fileName;
  const fs::path p(fileName);
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  auto lower = [](std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 would give where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  const std::string want = lower(p.filename().string());
  std::string found;
  // An unreadable folder sets `ec` and ends the loop without throwing; with nothing found, the
  // name is returned as given.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (lower(name) == want) {
      // Directory order is unspecified, so the smallest name in byte order wins: "DATA.DB" before
      // "Data.db".
      if (found.empty() || name < found) found = name;  // several: take a stable choice
    }
  }
  if (found.empty()) return fileName;
  // A bare name stays bare, without "./" in front.
  return p.has_parent_path() ? (folder / found).string() : found;
}

}  // namespace qv
