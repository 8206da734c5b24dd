/*
 * Marks the remainders a plan cuts as used in the store file, keeps a journal of that until the
 * save ends, and settles journals whose writer is gone. The constructor checks, journals and
 * marks; layoutFileReplaced, quoteFileReplaced and finish then follow in that order, or giveBack
 * undoes the marks. Two flock locks carry the protocol: the store's is held only around reads and
 * changes of records, the journal's for the whole save, which is how settleJournals tells a live
 * save from a dead one. Both the constructor and repairPendingMarks settle through settleJournals,
 * with the store locked first and each journal after it.
 */
#include "core/remainders/pendingmarks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>

#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/real48.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/remainders/remainderfile.h"
#include "core/remainders/store.h"

namespace qv {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRecord = Remainder::kSize;
// Byte 20 is the used flag and bytes 21 to 26 are the date as a six-byte Real48, so 20 + 7 = 27 is
// the first byte after the mark.
constexpr std::size_t kMarkAt = 20;  // Usado, then Fecha: the bytes a mark changes
constexpr std::size_t kMarkSize = 7;
constexpr const char* kJournalHeader = "quorvane remainder marks 1";
// readSmallFile gives up beyond this size, and the journal then counts as damaged.
constexpr std::size_t kLargestJournal = 1 << 20;

std::string systemReason(int err) { return std::strerror(err); }

std::string folderOf(const std::string& file) {
  // A bare file name has no parent path; "." keeps the later open and directory listing valid.
  const fs::path p(file);
  return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// Records lie back to back from byte 0, without a file header. Both factors are widened before the
// product, so a high record number does not overflow 32 bits.
off_t offsetOf(int32_t record) { return static_cast<off_t>(record) * static_cast<off_t>(kRecord); }

// Flushes a folder's entries (a rename, a new or removed name) to disk; a file system that cannot
// is no error.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// Waits until the lock is free. The lock belongs to the open file, so taking it again on a
// descriptor that already holds it returns at once, while a second open of the same file would
// wait, even within this process.
void lockExclusive(int fd, const std::string& file) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) throw IoError(file, systemReason(errno));
}

// False means an error or the end of the file alike, so a record number past the end of the store
// reads as a record that is not there.
bool readAt(int fd, off_t offset, uint8_t* buf, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd, buf + done, n - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

void writeAt(int fd, off_t offset, const uint8_t* buf, std::size_t n, const std::string& file) {
  std::size_t done = 0;
  // pwrite may write fewer bytes than asked; the loop goes on from where it stopped.
  while (done < n) {
    const ssize_t put = ::pwrite(fd, buf + done, n - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw IoError(file, systemReason(errno));
    done += static_cast<std::size_t>(put);
  }
}

void syncFile(int fd, const std::string& file) {
  if (::fsync(fd) != 0) throw IoError(file, systemReason(errno));
}

std::string hexOf(const uint8_t* p, std::size_t n) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 0xF];
  }
  return s;
}

// The inverse of hexOf, and as strict: exactly two digits a byte, upper case only. "1A" gives 1 *
// 16 + 10 = 26; "1a" is refused. On false, `out` may be partly filled.
bool bytesOfHex(std::string_view text, uint8_t* out, std::size_t n) {
  if (text.size() != 2 * n) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const int hi = digit(text[2 * i]);
    const int lo = digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return true;
}

// The layout file's name as the journal keeps it: the name alone when it lies in the journal's
// folder (so that the folder may move), else the absolute path.
std::string journalledName(const std::string& layoutFile, const std::string& folder) {
  std::error_code ec;
  const fs::path layout = fs::absolute(fs::path(layoutFile), ec);
  if (ec) return layoutFile;
  // Both folders are resolved through symbolic links and ".." before they are compared, so two
  // spellings of one folder still give the short name.
  const fs::path here = fs::weakly_canonical(fs::absolute(fs::path(folder), ec), ec);
  const fs::path there = fs::weakly_canonical(layout.parent_path(), ec);
  if (!ec && here == there) return layout.filename().string();
  return layout.lexically_normal().string();
}

std::string notAvailable(const std::string& code, int32_t record, const Language& language) {
  // Users see records counted from 1, the code counts from 0: record 4 is shown as 5.
  return format(
      language.translate("RemainderTexts", "remainder %s (record %d) is no longer available; optimize again").c_str(),
      code.c_str(), record + 1);
}

// A journal as read back: every value checked.
struct JournalMark {
  int32_t record = -1;
  bool mark = false;  // "mark": available when read, marked by the save; "hold": used already
  uint8_t read[kRecord]{};
  // For a hold this equals `read`, since the save changes nothing in such a record before the
  // layout file is replaced.
  uint8_t held[kRecord]{};  // the record as the save leaves it while the layouts cut it
};
struct Journal {
  std::string layoutName;
  std::vector<JournalMark> marks;
};

std::optional<int32_t> recordNumber(std::string_view text) {
  // Ten digits always fit in 64 bits, so the sum below cannot overflow before the range check:
  // "2147483647" passes and "2147483648" is refused.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > 0x7FFFFFFF) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Reads the text writeJournal makes: the header, "layout NAME", one line for each record, "end".
// Any departure rejects the whole journal, so no record is changed on the strength of half a text.
std::optional<Journal> parseJournal(const std::string& text) {
  std::vector<std::string_view> lines;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // every line ends with its break
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  // The closing "end" shows that the text was not cut off. Three lines are enough: a journal may
  // name no record at all.
  if (lines.size() < 3 || lines.front() != kJournalHeader || lines.back() != "end") return std::nullopt;
  Journal j;
  if (!lines[1].starts_with("layout ") || lines[1].size() == 7) return std::nullopt;
  j.layoutName = std::string(lines[1].substr(7));
  std::set<int32_t> seen;
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    std::string_view l = lines[i];
    JournalMark m;
    m.mark = l.starts_with("mark ");
    if (!m.mark && !l.starts_with("hold ")) return std::nullopt;
    // "mark " and "hold " are both five characters long, so one cut serves both.
    l.remove_prefix(5);
    const std::size_t a = l.find(' ');
    if (a == std::string_view::npos) return std::nullopt;
    // A mark line has a third field, the date; on a hold line the record's bytes run to the end,
    // so anything extra fails the length check in bytesOfHex.
    const std::size_t b = m.mark ? l.find(' ', a + 1) : l.size();
    if (b == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> record = recordNumber(l.substr(0, a));
    // A record named twice would have two states to compare with, so it rejects the journal.
    if (!record || !seen.insert(*record).second) return std::nullopt;
    m.record = *record;
    if (!bytesOfHex(l.substr(a + 1, b - a - 1), m.read, kRecord)) return std::nullopt;
    std::memcpy(m.held, m.read, kRecord);
    if (m.mark) {
      // Rebuilds the record as markAll leaves it: the bytes as read, with the flag set to 1 and
      // the six date bytes taken from the line.
      m.held[kMarkAt] = 1;
      if (!bytesOfHex(l.substr(b + 1), m.held + kMarkAt + 1, 6)) return std::nullopt;
    }
    // A mark was made on an available record, a hold on a used one: else the journal is not one.
    if ((m.read[kMarkAt] == 0) != m.mark) return std::nullopt;
    j.marks.push_back(m);
  }
  return j;
}

// The remainders the layout file cuts; a file that is missing, cannot be read or is damaged cuts none.
std::set<int32_t> remaindersCutBy(const std::string& layoutFile) {
  std::set<int32_t> cut;
  try {
    if (!fileExists(layoutFile)) return cut;
    for (const Placement& p : readLayoutFile(layoutFile))
      if (p.remainder >= 0) cut.insert(p.remainder);
  } catch (...) {
    cut.clear();
  }
  return cut;
}

// Opens a journal (or a temporary one) that no live writer holds: locked, still under its name. -1
// when a writer holds it or it is gone.
int takeAbandoned(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat held {
  }, named{};
  // The file may be removed or renamed between the open and the lock. Comparing inode and device
  // of the open file with those now under the name catches that, so a journal that another process
  // has just settled is not settled twice.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::stat(file.c_str(), &named) != 0 ||
      held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool readSmallFile(int fd, std::string& text) {
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buf, static_cast<std::size_t>(n));
    // Checked after each block, so an oversized file is given up at most one buffer past the limit
    // and not read whole.
    if (text.size() > kLargestJournal) return false;
  }
}

struct FdCloser {
  int fd = -1;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// The journals and the leftover temporary journals of a folder, in name order.
struct JournalNames {
  std::vector<std::string> journals;
  std::vector<std::string> leftovers;
  bool empty() const { return journals.empty() && leftovers.empty(); }
};

JournalNames journalsIn(const std::string& folder) {
  JournalNames names;
  const std::string prefix = kPendingMarksPrefix;
  std::error_code ec;
  // A folder that cannot be listed ends the loop without raising; the names found until then are
  // returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && !name.ends_with(".tmp")) names.journals.push_back(name);
    // The leading dot keeps temporary journals out of the first test, so a name lands in one list
    // at most.
    if (name.starts_with("." + prefix) && name.ends_with(".tmp")) names.leftovers.push_back(name);
  }
  // Directory order is arbitrary; sorting makes the order of settling, and of the records
  // reported, repeatable.
  std::sort(names.journals.begin(), names.journals.end());
  std::sort(names.leftovers.begin(), names.leftovers.end());
  return names;
}

// Settles the journals of `folder` whose writer is gone, the store open and locked on storeFd (-1:
// there is no store), and adds what it did to `out`.
void settleJournals(const std::string& folder, const JournalNames& names, const std::string& storeFile, int storeFd,
                    PendingMarksRepair& out) {
  const std::vector<std::string>& journals = names.journals;
  const std::vector<std::string>& leftovers = names.leftovers;
  // A kill inside this loop is harmless to repeat: a record given back has flag 0 and so no longer
  // equals `held`, and a mark written again equals it, so a second pass changes neither.
  for (const std::string& name : journals) {
    const std::string journalFile = (fs::path(folder) / name).string();
    FdCloser held;
    held.fd = takeAbandoned(journalFile);
    // The lock is not waited for, since a live save may hold it for long.
    if (held.fd < 0) continue;  // a save in progress
    std::string text;
    const std::optional<Journal> journal = readSmallFile(held.fd, text) ? parseJournal(text) : std::optional<Journal>();
    if (!journal) {
      removeFile(journalFile);
      out.damaged += 1;
      continue;
    }
    const fs::path named(journal->layoutName);
    // A relative name is taken from the journal's folder, the counterpart of journalledName.
    const std::string layoutFile = named.is_absolute() ? named.string() : (fs::path(folder) / named).string();
    const std::set<int32_t> cut = remaindersCutBy(layoutFile);
    bool changed = false;
    for (const JournalMark& m : journal->marks) {
      uint8_t now[kRecord];
      // Without a store, or with the record past its end, there is nothing to restore; the journal
      // is still removed and counted.
      if (storeFd < 0 || !readAt(storeFd, offsetOf(m.record), now, kRecord)) continue;
      const bool asLeft = std::memcmp(now, m.held, kRecord) == 0;  // as the save left it
      const bool asRead = std::memcmp(now, m.read, kRecord) == 0;
      if (cut.contains(m.record)) {
        // Example: the save was to mark record 7 and the new layout file cuts it, but the store
        // still shows it available. Without this write another plan could cut the same piece.
        if (m.mark && asRead) {  // the layout file was saved but the mark never reached the disk
          writeAt(storeFd, offsetOf(m.record) + static_cast<off_t>(kMarkAt), m.held + kMarkAt, kMarkSize, storeFile);
          changed = true;
        }
        // Holds are not reported: they were used before the save and remain so.
        if (m.mark && (asRead || asLeft)) out.keptUsed.push_back(m.record);
      } else if (asLeft) {
        const uint8_t available = 0;
        // Only the flag is cleared; the date stays as the save left it.
        writeAt(storeFd, offsetOf(m.record) + static_cast<off_t>(kMarkAt), &available, 1, storeFile);
        changed = true;
        out.givenBack.push_back(m.record);
      }
    }
    // The store must be on disk before the journal goes; the other way round, a power cut could
    // lose the change together with the only note of it.
    if (changed) syncFile(storeFd, storeFile);
    removeFile(journalFile);
    out.interrupted += 1;
  }
  // One flush covers the removal of all journals of this pass.
  if (out.interrupted > 0 || out.damaged > 0) syncFolder(folder);

  // Temporary journals of saves killed before they began: nothing was marked for them.
  for (const std::string& name : leftovers) {
    const std::string file = (fs::path(folder) / name).string();
    FdCloser held;
    // A temporary journal still being written is locked by its writer and is left alone.
    held.fd = takeAbandoned(file);
    if (held.fd >= 0) removeFile(file);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A save in progress

PendingMarks::PendingMarks(const Session& session, const std::string& layoutFile,
                           const std::vector<RemainderToMark>& cut, const std::vector<int32_t>& release, double now,
                           SaveStepHook hook)
    : storeFile_(remainderStorePath(session)), layoutFile_(layoutFile), hook_(std::move(hook)) {
  folder_ = folderOf(storeFile_);
  // The arguments are checked before any file is opened. A record listed twice would also make a
  // journal that parseJournal rejects.
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i].record < 0) throw std::invalid_argument(format("the plan cuts remainder record %d", cut[i].record));
    for (std::size_t k = 0; k < i; ++k)
      if (cut[k].record == cut[i].record)
        throw std::invalid_argument(format("the plan cuts remainder record %d twice", cut[i].record + 1));
  }
  uint8_t marked[kMarkSize];
  marked[0] = 1;
  Real48::fromDouble(now).write(marked + 1);

  storeFd_ = ::open(storeFile_.c_str(), O_RDWR | O_CLOEXEC);
  if (storeFd_ < 0) {
    // errno is copied first, as the calls that build the message may change it.
    const int err = errno;
    if (err == ENOENT && !cut.empty())
      throw IoError(storeFile_, notAvailable(cut.front().code, cut.front().record, *session.language));
    // storeFd_ stays -1 and no journal exists; the later steps test for both and do no file work.
    if (err == ENOENT) return;  // nothing to mark, nothing to give back
    throw IoError(storeFile_, systemReason(err));
  }
  try {
    // 1. The check, under the store's lock: another save that wants the same remainder waits. A save
    // cut short is settled first, so that no journal of a dead save names a record this one marks.
    lockExclusive(storeFd_, storeFile_);
    // Settles on the descriptor already locked. repairPendingMarks would open the store anew and
    // wait for ever on the lock held here.
    if (const JournalNames names = journalsIn(folder_); !names.empty()) {
      PendingMarksRepair settled;
      settleJournals(folder_, names, storeFile_, storeFd_, settled);
    }
    const std::set<int32_t> own = remaindersCutBy(layoutFile);  // the layouts this save replaces
    for (const RemainderToMark& want : cut) {
      Mark m;
      m.record = want.record;
      if (!readAt(storeFd_, offsetOf(want.record), m.read, kRecord))
        throw IoError(storeFile_, notAvailable(want.code, want.record, *session.language));
      Remainder r;
      r.decode(m.read);
      // A used remainder is accepted only when the layout file being replaced cuts it; otherwise
      // it belongs to another job or was taken since the plan read the store.
      if (r.used != 0 && !own.contains(want.record))
        throw IoError(storeFile_, notAvailable(want.code, want.record, *session.language));
      // A record number alone proves nothing: the record may hold another piece by now, so code
      // and both sizes must match too.
      if (r.code.str() != want.code || r.length != want.length || r.width != want.width)
        throw IoError(storeFile_,
                      format(session.language
                                 ->translate("RemainderTexts",
                                             "remainder %s (record %d) is no longer the %ux%u the plan read; optimize "
                                             "again")
                                 .c_str(),
                             want.code.c_str(), want.record + 1, unsigned{want.length}, unsigned{want.width}));
      m.toMark = r.used == 0;
      // A remainder used already keeps its own seven bytes, so its old date is not overwritten.
      std::memcpy(m.marked, m.toMark ? marked : m.read + kMarkAt, kMarkSize);
      marks_.push_back(m);
    }
    // The job's own that the plan gives back: only while they are used and cut by the layouts replaced.
    for (const int32_t record : release) {
      const bool named =
          std::any_of(marks_.begin(), marks_.end(), [record](const Mark& m) { return m.record == record; });
      Mark m;
      m.record = record;
      // `named` covers the remainders cut again as well as repeats within `release`, because
      // marks_ grows as this loop runs. The test for a negative number comes before the read,
      // which would otherwise get a negative offset.
      if (record < 0 || named || !own.contains(record) || !readAt(storeFd_, offsetOf(record), m.read, kRecord) ||
          m.read[kMarkAt] == 0)
        continue;
      m.release = true;
      std::memcpy(m.marked, m.read + kMarkAt, kMarkSize);
      marks_.push_back(m);
    }
    // 2. The journal.
    writeJournal(layoutFile);
  } catch (...) {
    // A constructor that throws does not run the destructor, so the descriptors, and the locks
    // with them, are released here.
    close();
    throw;
  }
  step(SaveStep::JournalWritten);
  // 3. The marks.
  try {
    markAll();
  } catch (...) {
    // Restores the marked records, removes the journal and closes both files before the error goes
    // on to the caller.
    giveBack();
    throw;
  }
  (void)::flock(storeFd_, LOCK_UN);
}

PendingMarks::~PendingMarks() { close(); }

// May be called repeatedly. Closing the journal drops its lock, so a journal still on disk is from
// then on open to the repair.
void PendingMarks::close() noexcept {
  if (storeFd_ >= 0) ::close(storeFd_);
  if (journalFd_ >= 0) ::close(journalFd_);
  storeFd_ = -1;
  journalFd_ = -1;
}

void PendingMarks::writeJournal(const std::string& layoutFile) {
  const std::string name = journalledName(layoutFile, folder_);
  // The journal is read line by line; a break inside the name would make it unreadable just when
  // it is needed.
  if (name.find_first_of("\r\n") != std::string::npos)
    throw IoError(layoutFile, "the name holds a line break and cannot be recorded");
  std::string text = std::string(kJournalHeader) + "\nlayout " + name + "\n";
  // Remainders cut again and remainders to be released both become "hold" lines. The journal need
  // not tell them apart: whether the named layout file cuts them decides.
  for (const Mark& m : marks_)
    text += m.toMark ? format("mark %d ", m.record) + hexOf(m.read, kRecord) + " " + hexOf(m.marked + 1, 6) + "\n"
                     : format("hold %d ", m.record) + hexOf(m.read, kRecord) + "\n";
  text += "end\n";

  std::random_device rd;
  for (int attempt = 0; attempt < 20; ++attempt) {
    // The remainder of the division keeps 24 bits, exactly the six hex digits of the format. An id
    // already taken leads to another attempt, up to 20.
    const std::string id = format("%ld-%06x", static_cast<long>(::getpid()), rd() % 0x1000000);
    const std::string journal = (fs::path(folder_) / (std::string(kPendingMarksPrefix) + id)).string();
    const std::string tmp = (fs::path(folder_) / ("." + std::string(kPendingMarksPrefix) + id + ".tmp")).string();
    const int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      throw IoError(journal, systemReason(errno));
    }
    // Locked at once; a repair that removed it as a leftover before the lock: another name.
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::stat(tmp.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino) {
      ::close(fd);
      continue;
    }
    // The error number comes in by value because close and unlink may change errno. The lambda
    // always throws, so the code after a call to it is not reached.
    auto fail = [&](int err) {
      ::close(fd);
      ::unlink(tmp.c_str());
      throw IoError(journal, systemReason(err));
    };
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail(errno);
      done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that the final name does not appear with its contents still
    // unwritten; a power cut would otherwise leave a journal that settles nothing.
    if (::fsync(fd) != 0) fail(errno);
    if (::rename(tmp.c_str(), journal.c_str()) != 0) fail(errno);
    syncFolder(folder_);
    // The lock belongs to the open file and not to its name, so it survives the rename; the
    // descriptor stays open to keep it.
    journalFd_ = fd;
    journalFile_ = journal;
    return;
  }
  throw IoError((fs::path(folder_) / kPendingMarksPrefix).string(), "no free name for the save's journal");
}

void PendingMarks::markAll() {
  for (const Mark& m : marks_) {
    if (!m.toMark) continue;
    writeAt(storeFd_, offsetOf(m.record) + static_cast<off_t>(kMarkAt), m.marked, kMarkSize, storeFile_);
    step(SaveStep::RemainderMarked);
  }
  // The marks must be on disk before the caller replaces the layout file, or new layouts could
  // survive a power cut while their remainders still look available.
  syncFile(storeFd_, storeFile_);
  step(SaveStep::MarksOnDisk);
}

void PendingMarks::layoutFileReplaced() noexcept {
  // The new layout file has to be firmly in place before anything is released; otherwise a power
  // cut could bring back the old layouts with their remainders already given away.
  syncFolder(folderOf(layoutFile_));
  step(SaveStep::LayoutFileReplaced);
  try {
    releaseAll();
  } catch (...) {
    // finish then leaves the journal in the folder but drops its lock, which lets the next repair
    // take it.
    keepJournal_ = true;  // the repair gives them back
  }
}

// Step 5: each of the job's own that the new layouts do not cut, still as read, gets Usado 0.
void PendingMarks::releaseAll() {
  if (storeFd_ < 0 || std::none_of(marks_.begin(), marks_.end(), [](const Mark& m) { return m.release; })) return;
  // The lock was let go at the end of the constructor, so others may have changed the store since;
  // hence each record is read again below.
  lockExclusive(storeFd_, storeFile_);
  for (const Mark& m : marks_) {
    uint8_t now[kRecord];
    // The whole record is compared, not just the flag: one that differs in any byte is no longer
    // the remainder this save held.
    if (!m.release || !readAt(storeFd_, offsetOf(m.record), now, kRecord) || std::memcmp(now, m.read, kRecord) != 0)
      continue;
    const uint8_t available = 0;
    writeAt(storeFd_, offsetOf(m.record) + static_cast<off_t>(kMarkAt), &available, 1, storeFile_);
    step(SaveStep::RemainderReleased);
  }
  syncFile(storeFd_, storeFile_);
  (void)::flock(storeFd_, LOCK_UN);
}

void PendingMarks::quoteFileReplaced() { step(SaveStep::QuoteFileReplaced); }

void PendingMarks::removeJournal() {
  if (!journalFile_.empty()) ::unlink(journalFile_.c_str());  // left behind, the repair keeps the marks
  // With the name cleared, a further call does nothing.
  journalFile_.clear();
}

void PendingMarks::finish() {
  // Worked out before removeJournal clears the name. The hook is thus not told of a removal when
  // the journal is kept or there never was one.
  const bool removed = !keepJournal_ && !journalFile_.empty();
  // Removed while still locked: were it closed first, a repair could take the journal of a
  // completed save.
  if (!keepJournal_) removeJournal();
  close();
  if (removed) step(SaveStep::JournalRemoved);
}

void PendingMarks::giveBack() noexcept {
  if (storeFd_ < 0) return;
  try {
    // Also called from the constructor with the lock already held; it is the same descriptor, so
    // this does not wait.
    lockExclusive(storeFd_, storeFile_);
    for (const Mark& m : marks_) {
      uint8_t now[kRecord];
      if (!m.toMark || !readAt(storeFd_, offsetOf(m.record), now, kRecord)) continue;
      // Only a record that holds this save's mark is changed.
      if (std::memcmp(now + kMarkAt, m.marked, kMarkSize) == 0 && std::memcmp(now, m.read, kMarkAt) == 0 &&
          std::memcmp(now + kMarkAt + kMarkSize, m.read + kMarkAt + kMarkSize, kRecord - kMarkAt - kMarkSize) == 0)
        writeAt(storeFd_, offsetOf(m.record) + static_cast<off_t>(kMarkAt), m.read + kMarkAt, kMarkSize, storeFile_);
    }
    // Flushed before the journal is removed; if the flush fails, the exception skips the removal.
    syncFile(storeFd_, storeFile_);
    removeJournal();
  } catch (...) {
    // The journal stays: the repair gives the marks back.
  }
  close();
}

// ---------------------------------------------------------------------------------------------
// The repair

PendingMarksRepair repairPendingMarks(const Session& session) {
  PendingMarksRepair out;
  const std::string storeFile = remainderStorePath(session);
  const std::string folder = folderOf(storeFile);
  // Listed before the store is opened, so with nothing to settle the store is neither opened nor
  // locked. A journal that vanishes before its turn is skipped by takeAbandoned.
  const JournalNames names = journalsIn(folder);
  if (names.empty()) return out;
  FdCloser store;
  store.fd = ::open(storeFile.c_str(), O_RDWR | O_CLOEXEC);
  // A missing store is no error: the descriptor stays -1 and the journals are cleared without
  // touching a record.
  if (store.fd < 0 && errno != ENOENT) throw IoError(storeFile, systemReason(errno));
  if (store.fd >= 0) lockExclusive(store.fd, storeFile);
  settleJournals(folder, names, storeFile, store.fd, out);
  return out;
}

// For two interrupted saves, three records given back and one kept, the English text is: "2 plans
// were interrupted while they were being saved: 3 remainders they had set aside are available
// again; 1 remainder cut by their saved layouts stays used."
std::string pendingMarksRepairText(const PendingMarksRepair& repair, const Language& language) {
  if (!repair.any()) return {};
  std::string text;
  const bool several = repair.interrupted > 1;
  if (repair.interrupted > 0) {
    if (several)
      text =
          format(language.translate("RemainderTexts", "%d plans were interrupted while they were being saved").c_str(),
                 repair.interrupted);
    else
      text = language.translate("RemainderTexts", "A plan was interrupted while it was being saved");
    const std::size_t given = repair.givenBack.size();
    const std::size_t kept = repair.keptUsed.size();
    // Each part a whole sentence: the count's number and the plans' number choose it.
    std::vector<std::string> parts;
    if (given > 0) {
      const std::string sentence =
          several
              ? (given == 1
                     ? language.translate("RemainderTexts", "%zu remainder they had set aside is available again")
                     : language.translate("RemainderTexts", "%zu remainders they had set aside are available again"))
              : (given == 1
                     ? language.translate("RemainderTexts", "%zu remainder it had set aside is available again")
                     : language.translate("RemainderTexts", "%zu remainders it had set aside are available again"));
      parts.push_back(format(sentence.c_str(), given));
    }
    if (kept > 0) {
      const std::string sentence =
          several
              ? (kept == 1
                     ? language.translate("RemainderTexts", "%zu remainder cut by their saved layouts stays used")
                     : language.translate("RemainderTexts", "%zu remainders cut by their saved layouts stay used"))
              : (kept == 1 ? language.translate("RemainderTexts", "%zu remainder cut by its saved layouts stays used")
                           : language.translate("RemainderTexts", "%zu remainders cut by its saved layouts stay used"));
      parts.push_back(format(sentence.c_str(), kept));
    }
    // Happens, for instance, when the save was stopped after its journal was written but before
    // any mark, and the layout file does not cut those remainders.
    if (parts.empty()) parts.push_back(language.translate("RemainderTexts", "no remainder had to change"));
    text += ": " + parts.front();
    if (parts.size() > 1) text += "; " + parts[1];
    text += ".";
  }
  if (repair.damaged > 0) {
    // Both kinds of journal may turn up in one repair; the space parts the two sentences.
    if (!text.empty()) text += " ";
    text += repair.damaged == 1
                ? language.translate("RemainderTexts",
                                     "The record of an interrupted save could not be read; it was removed and the "
                                     "remainder store left as it was.")
                : format(language
                             .translate("RemainderTexts",
                                        "The records of %d interrupted saves could not be read; they were removed and "
                                        "the remainder store left as it was.")
                             .c_str(),
                         repair.damaged);
  }
  return text;
}

}  // namespace qv
