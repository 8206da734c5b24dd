#pragma once

// Marking the remainders of a plan that only read the store (the plan over the shop's stock) so that
// a kill at any moment (a killed process, a power cut) never loses a remainder for good and never
// lets two stored layouts cut the same one.
//
// Such a plan cuts available remainders, and may cut again remainders that the layouts it replaces
// cut (used, the job's own); the job's own that it does not cut it gives back. Keeping it
// (applyRun) writes in this order:
//   1. with the store locked (flock), the journals of saves cut short are settled; then each
//      remainder the plan cuts is checked: still in the store, of the code and size the plan read,
//      and available or cut by the layout file being replaced; else IoError and nothing is written.
//      A remainder to give back that is no longer used and cut by that layout file is left alone;
//   2. a journal "residuo.pending.ID" beside the store names the layout file and each remainder the
//      save holds: to be marked (its record as read and the mark's date), or used already (the
//      job's own, cut again or to be given back; its record as read); written to a temporary file,
//      flushed, renamed, the folder flushed; its writer holds it locked until it is removed;
//   3. the available ones are marked used in place (Usado 1, Fecha now: seven bytes of each record,
//      every other byte of the store untouched), and the store is flushed to disk;
//   4. the layout file is replaced (safely), its folder flushed;
//   5. the job's own that the new layouts do not cut are given back (Usado 0, in place), flushed;
//   6. the quote file is replaced;
//   7. the journal is removed.
// The rule that settles a journal is one for every step: a remainder it names that the named layout
// file cuts stays used; one that file does not cut, still as this save left it (marked, or used as
// read), is given back. A kill before 4 leaves the old layouts and their remainders; from 4 on the
// new ones. repairPendingMarks settles the journals whose writer is gone. When the layout file cannot
// be written the marks are undone (the records as they were read) and the journal removed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/remainders/remainderfile.h"

namespace qv {

struct Session;

// Journals are named kPendingMarksPrefix + an id, in the folder of the remainder store.
inline constexpr const char* kPendingMarksPrefix = "residuo.pending.";

// A remainder a plan cuts, as the plan read it from the store.
struct RemainderToMark {
  int32_t record = -1;  // 0-based record number in the store
  std::string code;     // UTF-8
  uint16_t length = 0;
  uint16_t width = 0;
};

// The steps of keeping a plan over the stock, in the order they happen; the step hook is called
// after each (tests stop the process there).
enum class SaveStep {
  JournalWritten,      // the journal is in place, nothing is marked yet
  RemainderMarked,     // one more remainder marked (once per available remainder the plan cuts)
  MarksOnDisk,         // the store is flushed
  LayoutFileReplaced,  // the layout file holds the plan
  RemainderReleased,   // one more of the job's own given back (once per remainder)
  QuoteFileReplaced,   // the quote file holds the plan's totals
  JournalRemoved,      // the save is complete
};
using SaveStepHook = std::function<void(SaveStep)>;

// One save in progress: steps 1 to 3 when made, then layoutFileReplaced (4, 5), quoteFileReplaced
// and finish; or giveBack when the layout file could not be written.
class PendingMarks {
 public:
  // Checks and marks the remainders `cut` for `layoutFile` (the path the session gives it), dated
  // `now`; `release`: the job's own remainders (cut by `layoutFile` as it is) that the plan gives
  // back. Journals of saves cut short are settled first, under the same lock (as repairPendingMarks
  // does, without a word), so that a dead save's journal never names a record this save marks. The
  // check's refusal is an IoError naming the store ("remainder CODE (record N) is no longer
  // available; optimize again"), with nothing written. A failure after the journal is written gives
  // the marks back before it raises. A remainder named twice is std::invalid_argument.
  PendingMarks(const Session& session, const std::string& layoutFile, const std::vector<RemainderToMark>& cut,
               const std::vector<int32_t>& release, double now, SaveStepHook hook = {});
  ~PendingMarks();  // a save neither finished nor given back keeps its journal, for the repair
  PendingMarks(const PendingMarks&) = delete;
  PendingMarks& operator=(const PendingMarks&) = delete;

  // Step 4 done: flushes the layout file's folder, then gives back the remainders to release (step
  // 5). A failure there raises nothing: the journal stays, and the repair gives them back.
  void layoutFileReplaced() noexcept;
  // Tells the hook that the quote file is replaced (step 6).
  void quoteFileReplaced();
  // Step 7: the journal is removed (unless a step before it failed); the marks stay.
  void finish();
  // The layout file could not be written: each marked record gets back the seven bytes it had when
  // read, then the journal is removed. When that fails the journal stays for the repair. Raises
  // nothing.
  void giveBack() noexcept;

 private:
  struct Mark {
    int32_t record = -1;
    uint8_t read[Remainder::kSize]{};  // the record as the check read it
    uint8_t marked[7]{};               // bytes 20..26 as this save leaves them: Usado 1 and the date
    bool toMark = false;               // available: marked by this save; else used already
    bool release = false;              // the job's own, given back once the layout file is replaced
  };

  void step(SaveStep s) const {
    if (hook_) hook_(s);
  }
  void writeJournal(const std::string& layoutFile);
  void markAll();
  void releaseAll();
  void removeJournal();
  void close() noexcept;

  std::string storeFile_;
  std::string folder_;
  std::string journalFile_;
  std::string layoutFile_;
  std::vector<Mark> marks_;
  SaveStepHook hook_;
  int storeFd_ = -1;
  int journalFd_ = -1;        // locked while the save is in progress
  bool keepJournal_ = false;  // a step failed after the layout file was replaced: the repair ends it
};

// What repairPendingMarks did.
struct PendingMarksRepair {
  int interrupted = 0;             // journals of saves that did not finish
  int damaged = 0;                 // journals that could not be read: removed, the store left as it was
  std::vector<int32_t> givenBack;  // records made available again (0-based)
  std::vector<int32_t> keptUsed;   // records the named layout file cuts: used (marked when the mark was lost)
  bool any() const { return interrupted > 0 || damaged > 0; }
};

// Settles every journal in the store's folder whose writer is gone (one that a live save holds
// locked is left to it): reads the layout file it names (missing, unreadable or damaged: it cuts
// nothing; every value untrusted); each journalled remainder that file cuts stays used (and is
// marked if its mark never reached the store), each one it does not cut and that is as the save
// left it (marked, or used as read) is given back (Usado 0, in place, nothing else changed); a
// record in any other state is left alone (it changed hands since). Then the journal is removed;
// leftover temporary journals too. Remainders not named by a journal are never touched. File
// errors raise IoError.
[[nodiscard]] PendingMarksRepair repairPendingMarks(const Session& session);

// The repair in one message for the user, in `language`; "" when there was nothing to repair:
// "A plan was interrupted while it was being saved: 2 remainders it had set aside are available again."
std::string pendingMarksRepairText(const PendingMarksRepair& repair, const Language& language = programWords());

}  // namespace qv
