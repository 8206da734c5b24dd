/*
 * Drives a save's remainder marks and their repair against real files in a temporary directory,
 * comparing the store byte for byte. Constructing PendingMarks checks the wanted records, writes a
 * journal and then marks the store; layoutFileReplaced gives back what the old layouts held, and
 * finish removes the journal, while giveBack undoes the marks instead. The repair tests write by
 * hand the store, layout file and journal that a killed save would leave, then call
 * repairPendingMarks and look at what stays used, what is given back and which files are left. The
 * last test covers the message built from a repair's result.
 */
#include "core/remainders/pendingmarks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "placements.h"
#include "test_support.h"

namespace qv {
namespace {

using test::concat;

// 1 January 2000, 00:00 (day 36526) as the six-byte real, and as hex text in a journal.
constexpr double kMarkDay = 36526.0;
// The exponent byte comes first and the mantissa follows from low to high: 0x90 - 0x81 = 15, and
// 36526 is 0x8EAE, whose leading bit is implied, which leaves 0E AE, stored as AE 0E.
const char* const kMarkDate = "90 00 00 00 AE 0E";
// The same six bytes without spaces and in capitals. The case matters: the repair takes a journal
// with this date in lower case as damaged.
const char* const kMarkDateText = "90000000AE0E";

// One residuo.db record written out by hand, `fill` behind its texts.
std::vector<uint8_t> remainderRecord(uint16_t length, uint16_t width, const std::string& code, uint8_t used,
                                     const char* date = "81 00 00 00 00 00", uint8_t fill = 0xCC) {
  // The filler is not zero by default, so a mark that rewrote a whole record instead of its few
  // changed bytes would show up in the byte comparisons.
  return test::remainderRecordBytes(length, width, code, used, date, "18", "Melamina", fill);
}

// The record as a save marks it: Usado 1, Fecha the mark's date.
std::vector<uint8_t> markedRecord(std::vector<uint8_t> r, const char* date = kMarkDate) {
  // Usado is the byte at offset 20 and Fecha the six bytes at 21 to 26; the rest of the record
  // must come through a mark unchanged.
  r[20] = 1;
  const auto d = test::hex(date);
  std::copy(d.begin(), d.end(), r.begin() + 21);
  return r;
}

// Two capital digits a byte, high half first, so 0xAE gives "AE"; this is the form in which the
// journal holds a record.
std::string hexText(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (const uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 0xF];
  }
  return s;
}

std::vector<uint8_t> textBytes(const std::string& s) { return {s.begin(), s.end()}; }

using Bytes = std::vector<uint8_t>;

// A layout of one sheet 1200 x 800 cut from `remainder` (-1: a new sheet).
Placement layoutOn(uint16_t layout, int32_t remainder) {
  // The sheet stays 1200 x 800 whichever remainder is named, even for R1, which is 1000 x 500. The
  // tests therefore rest on the remainder's number in the layout record, not on its size.
  Placement p = test::placement(layout, 1, layout, 1, 300, 200, 2, 2, 1200, 800);
  p.remainder = remainder;
  return p;
}

// Gives each test an empty directory of its own as the session's work directory, with four known
// records to build a store from. A record's number is its position in the list passed to
// writeStore, counted from 0.
class PendingMarksTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // Must stand before the session, which is constructed with a reference to it: members are
  // initialized in the order they are declared.
  test::RecordingMessenger messenger;
  Session session{messenger};
  // 0 available, 1 used before any plan, 2 and 3 available.
  const std::vector<uint8_t> r0 = remainderRecord(1200, 800, "R0", 0);
  // Used, but with the default date rather than the mark's. A save may take it only when the
  // layouts being replaced already cut it.
  const std::vector<uint8_t> r1 = remainderRecord(1000, 500, "R1", 1);
  // Another old date and a zero filler, so that restoring or marking this record cannot pass by
  // writing the values the other records share.
  const std::vector<uint8_t> r2 = remainderRecord(900, 600, "R2", 0, "81 00 00 00 00 40", 0x00);
  const std::vector<uint8_t> r3 = remainderRecord(800, 700, "R3", 0);

  void SetUp() override { session.workDir = dir.path().string(); }
  std::string file(const std::string& name) const { return dir.file(name); }
  std::vector<uint8_t> store() const { return test::readBytes(file("residuo.db")); }
  void writeStore(std::initializer_list<std::vector<uint8_t>> records) {
    // Replaces the whole file, so a test can call this again to start its next case from a known
    // store.
    test::writeBytes(file("residuo.db"), concat(records));
  }
  // A journal as a save writes it: the layout file's name, then each record as read with the mark's date.
  void writeJournal(const std::string& name, const std::string& layout,
                    const std::vector<std::pair<int, std::vector<uint8_t>>>& marks) {
    // The first line carries the format's number and the second the layout file that decides, in a
    // repair, who keeps the remainders. This helper writes "mark" lines only; tests that need
    // "hold" lines spell out their journal.
    std::string text = "quorvane remainder marks 1\nlayout " + layout + "\n";
    for (const auto& [record, read] : marks)
      text += "mark " + std::to_string(record) + " " + hexText(read) + " " + kMarkDateText + "\n";
    // The closing line shows that the journal was written to its end; without it the repair takes
    // the file as damaged.
    text += "end\n";
    test::writeBytes(file(name), textBytes(text));
  }
  // Names beginning with a dot are listed too, so a leftover temporary journal is seen. The sort
  // is needed because a directory is read in no particular order.
  std::vector<std::string> filesHere() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// ---------------------------------------------------------------------------------------------
// A save's own steps

TEST_F(PendingMarksTest, JournalThenMarksInPlaceThenTheJournalGoes) {
  writeStore({r0, r1, r2, r3});
  const std::string layout = file("job.OPT");
  std::vector<SaveStep> steps;
  std::string journalSeen;
  std::vector<uint8_t> storeAtJournal;
  // The callback runs while the constructor is still working, which lets it catch the store
  // between the journal and the first mark. Record 2 is passed before record 0 on purpose: the
  // journal keeps the order given and does not sort by record number.
  PendingMarks marks(session, layout, {{2, "R2", 900, 600}, {0, "R0", 1200, 800}}, {}, kMarkDay, [&](SaveStep s) {
    steps.push_back(s);
    // Later steps are recorded but not looked into, so the copies below show the files as they
    // were at the moment the journal was in place.
    if (s != SaveStep::JournalWritten) return;
    storeAtJournal = store();
    for (const auto& name : filesHere())
      if (name.starts_with("residuo.pending.")) {
        const auto bytes = test::readBytes(file(name));
        journalSeen.assign(bytes.begin(), bytes.end());
      }
  });
  // The journal names the layout file by its name alone (it lies beside the store) and each record
  // as it was read, with the mark's date; it is in place before the store changes.
  EXPECT_EQ(journalSeen, "quorvane remainder marks 1\nlayout job.OPT\nmark 2 " + hexText(r2) + " " + kMarkDateText +
                             "\nmark 0 " + hexText(r0) + " " + kMarkDateText + "\nend\n");
  EXPECT_EQ(storeAtJournal, concat({r0, r1, r2, r3}));
  // Only Usado and Fecha of the two records changed.
  EXPECT_EQ(store(), concat({markedRecord(r0), r1, markedRecord(r2), r3}));
  // The calls follow the order of a save: the layout file, then the quote file, then the end. The
  // journal has to outlive the replaced layout file, since a repair compares the two.
  marks.layoutFileReplaced();
  marks.quoteFileReplaced();
  marks.finish();
  EXPECT_EQ(steps,
            (std::vector<SaveStep>{SaveStep::JournalWritten, SaveStep::RemainderMarked, SaveStep::RemainderMarked,
                                   SaveStep::MarksOnDisk, SaveStep::LayoutFileReplaced, SaveStep::QuoteFileReplaced,
                                   SaveStep::JournalRemoved}));
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"residuo.db"}));
  EXPECT_EQ(store(), concat({markedRecord(r0), r1, markedRecord(r2), r3}));
}

TEST_F(PendingMarksTest, TheJobsOwnRemaindersAreHeldAndThoseNotCutAgainGivenBackAfterTheLayoutFile) {
  // The layouts being replaced cut 1 and 3 (both used); the plan cuts 1 again and 0, and gives 3 back.
  const auto own3 = markedRecord(r3, "81 00 00 00 00 20");
  writeStore({r0, r1, r2, own3});
  // Has to be on disk before PendingMarks is constructed: the constructor finds the job's own
  // remainders in the layouts about to be replaced, and that is why the used record 1 is accepted
  // here.
  test::writeBytes(file("job.OPT"), encodeLayout({layoutOn(1, 1), layoutOn(2, 3)}));
  std::string journal;
  std::vector<SaveStep> steps;
  Bytes atLayout;
  // The first list is what the new plan cuts, the second what it asks to give back. Record 2 is in
  // the second list but is neither used nor cut by the old layouts, so it gets no journal line.
  PendingMarks marks(session, file("job.OPT"), {{1, "R1", 1000, 500}, {0, "R0", 1200, 800}}, {3, 2}, kMarkDay,
                     [&](SaveStep s) {
                       steps.push_back(s);
                       // Taken before anything is given back: record 3 must still be used at this
                       // point, because until the new layouts are in place the old ones cut it.
                       if (s == SaveStep::LayoutFileReplaced) atLayout = store();
                       if (s != SaveStep::JournalWritten) return;
                       for (const auto& name : filesHere())
                         if (name.starts_with("residuo.pending.")) {
                           const auto bytes = test::readBytes(file(name));
                           journal.assign(bytes.begin(), bytes.end());
                         }
                     });
  // 1 is held as it is, 0 marked; 3 held until the new layouts are in place; 2 is not the job's own.
  EXPECT_EQ(journal, "quorvane remainder marks 1\nlayout job.OPT\nhold 1 " + hexText(r1) + "\nmark 0 " + hexText(r0) +
                         " " + kMarkDateText + "\nhold 3 " + hexText(own3) + "\nend\n");
  // Stands in for the save itself, which replaces the layout file before it reports
  // layoutFileReplaced.
  test::writeBytes(file("job.OPT"), encodeLayout({layoutOn(1, 1), layoutOn(2, 0)}));
  marks.layoutFileReplaced();
  EXPECT_EQ(atLayout, concat({markedRecord(r0), r1, r2, own3}));
  auto given3 = own3;
  // Giving back a remainder the job already held clears Usado alone; its old date stays.
  given3[20] = 0;
  EXPECT_EQ(store(), concat({markedRecord(r0), r1, r2, given3}));
  marks.finish();
  // One RemainderMarked for two remainders cut, as record 1 was used already and is merely held,
  // and one RemainderReleased for record 3. No quote step appears because quoteFileReplaced was
  // not called.
  EXPECT_EQ(steps, (std::vector<SaveStep>{SaveStep::JournalWritten, SaveStep::RemainderMarked, SaveStep::MarksOnDisk,
                                          SaveStep::LayoutFileReplaced, SaveStep::RemainderReleased,
                                          SaveStep::JournalRemoved}));
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"job.OPT", "residuo.db"}));
}

TEST_F(PendingMarksTest, ARemainderToGiveBackThatIsNoLongerTheJobsIsLeftAlone) {
  // 3 is used but not cut by the layouts being replaced (another job's now); 2 is available.
  const auto other3 = markedRecord(r3);
  writeStore({r0, r1, r2, other3});
  test::writeBytes(file("job.OPT"), encodeLayout({layoutOn(1, 1)}));
  // Of the four to give back, 3 is used but not by this job's layouts, 2 is already available, 7
  // lies beyond the four records and -1 names none. Each is passed over without an error.
  PendingMarks marks(session, file("job.OPT"), {}, {3, 2, 7, -1}, kMarkDay);
  marks.layoutFileReplaced();
  marks.finish();
  EXPECT_EQ(store(), concat({r0, r1, r2, other3}));
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"job.OPT", "residuo.db"}));
}

TEST_F(PendingMarksTest, ALayoutFileElsewhereIsJournalledByItsFullPath) {
  writeStore({r0});
  std::filesystem::create_directory(file("jobs"));
  std::string journal;
  // Only the layout file lies in the subdirectory. The journal is still found by filesHere, which
  // does not look into subdirectories, so it is written beside the store.
  PendingMarks marks(session, file("jobs/job.OPT"), {{0, "R0", 1200, 800}}, {}, kMarkDay, [&](SaveStep s) {
    if (s != SaveStep::JournalWritten) return;
    for (const auto& name : filesHere())
      if (name.starts_with("residuo.pending.")) {
        const auto bytes = test::readBytes(file(name));
        journal.assign(bytes.begin(), bytes.end());
      }
  });
  EXPECT_NE(journal.find("\nlayout " + file("jobs/job.OPT") + "\n"), std::string::npos) << journal;
  marks.giveBack();
}

TEST_F(PendingMarksTest, GivingBackRestoresEveryByteAndRemovesTheJournal) {
  writeStore({r0, r1, r2, r3});
  {
    PendingMarks marks(session, file("job.OPT"), {{0, "R0", 1200, 800}, {3, "R3", 800, 700}}, {}, kMarkDay);
    EXPECT_EQ(store(), concat({markedRecord(r0), r1, r2, markedRecord(r3)}));
    // Unlike giving back after the layout file is replaced, which leaves the date, this puts back
    // the former date as well, so the records equal those read before the marks.
    marks.giveBack();
  }
  EXPECT_EQ(store(), concat({r0, r1, r2, r3}));
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"residuo.db"}));
}

TEST_F(PendingMarksTest, ARemainderNoLongerAsReadIsRefusedWithNothingWritten) {
  struct Case {
    const char* what;
    RemainderToMark mark;
    const char* reason;
  };
  // The messages count records from 1 while the marks count from 0, so record 1 is reported as
  // "record 2". The first case is refused because there is no job.OPT here whose layouts could own
  // the used remainder.
  const Case cases[] = {
      {"used, not by the layouts replaced",
       {1, "R1", 1000, 500},
       "remainder R1 (record 2) is no longer available; optimize again"},
      {"beyond the store", {4, "R4", 900, 600}, "remainder R4 (record 5) is no longer available; optimize again"},
      {"another code", {2, "R9", 900, 600}, "remainder R9 (record 3) is no longer the 900x600 the plan read"},
      {"another length", {2, "R2", 901, 600}, "remainder R2 (record 3) is no longer the 901x600 the plan read"},
      {"another width", {2, "R2", 900, 599}, "remainder R2 (record 3) is no longer the 900x599 the plan read"},
  };
  // The good mark for record 0 comes before the bad one. An unchanged store therefore shows that
  // the whole list is checked before the first byte is written.
  for (const Case& c : cases) {
    writeStore({r0, r1, r2, r3});
    try {
      // The first remainder is fine: it is not marked either.
      PendingMarks marks(session, file("job.OPT"), {{0, "R0", 1200, 800}, c.mark}, {}, kMarkDay);
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const IoError& e) {
      EXPECT_EQ(e.fileName(), file("residuo.db")) << c.what;
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.what << ": " << e.reason();
    }
    EXPECT_EQ(store(), concat({r0, r1, r2, r3})) << c.what;
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"residuo.db"})) << c.what;
  }
  // A missing store is refused like a record beyond its end, with the same message, and the
  // attempt must not create the file.
  std::filesystem::remove(file("residuo.db"));
  try {
    PendingMarks marks(session, file("job.OPT"), {{0, "R0", 1200, 800}}, {}, kMarkDay);
    ADD_FAILURE() << "a missing store: not refused";
  } catch (const IoError& e) {
    EXPECT_EQ(e.reason(), "remainder R0 (record 1) is no longer available; optimize again");
  }
  EXPECT_TRUE(filesHere().empty());
  writeStore({r0});
  // The same record twice is a wrong call rather than a store that has moved on, hence another
  // exception type than the IoError above.
  EXPECT_THROW(PendingMarks(session, file("job.OPT"), {{0, "R0", 1200, 800}, {0, "R0", 1200, 800}}, {}, kMarkDay),
               std::invalid_argument);
  EXPECT_EQ(store(), r0);
}

// ---------------------------------------------------------------------------------------------
// The repair

TEST_F(PendingMarksTest, RepairSettlesEachJournalledRemainderAgainstTheLayoutFile) {
  // What the layout file says decides for each journalled remainder: cut there, it stays used; not
  // cut there, it is available again.
  struct Case {
    const char* what;
    std::vector<uint8_t> layout;  // the layout file's bytes; empty: no file
    std::set<int32_t> kept;       // stay used
    std::set<int32_t> givenBack;  // available again
  };
  // The two records name remainders 0 and 2, the very ones in the journal. Both are still expected
  // back, so one impossible sheet makes the whole file count as cutting nothing, the sound record
  // included.
  const std::vector<uint8_t> damaged = [] {
    Placement p = layoutOn(1, 0);
    p.sheetLength = 0;  // no run writes a sheet without a length
    return encodeLayout({p, layoutOn(1, 2)});
  }();
  const Case cases[] = {
      {"the new layouts: both cut", encodeLayout({layoutOn(1, 0), layoutOn(2, 2), layoutOn(3, -1)}), {0, 2}, {}},
      {"the old layouts: none cut", encodeLayout({layoutOn(1, 1), layoutOn(2, -1)}), {}, {0, 2}},
      {"one of them cut", encodeLayout({layoutOn(1, 2)}), {2}, {0}},
      {"no layout file", {}, {}, {0, 2}},
      {"a damaged layout file", damaged, {}, {0, 2}},
      {"not whole records", std::vector<uint8_t>(45, 0xFF), {}, {0, 2}},
  };
  for (const Case& c : cases) {
    writeStore({markedRecord(r0), r1, markedRecord(r2), r3});
    // Clears the previous case's file, or the case without a layout file would be settled against
    // old layouts.
    std::filesystem::remove(file("job.OPT"));
    if (!c.layout.empty()) test::writeBytes(file("job.OPT"), c.layout);
    writeJournal("residuo.pending.1-abc", "job.OPT", {{0, r0}, {2, r2}});

    const PendingMarksRepair repair = repairPendingMarks(session);
    EXPECT_EQ(repair.interrupted, 1) << c.what;
    EXPECT_EQ(repair.damaged, 0) << c.what;
    // Compared as sets, so the order in which the repair reports the records does not matter here.
    EXPECT_EQ(std::set<int32_t>(repair.keptUsed.begin(), repair.keptUsed.end()), c.kept) << c.what;
    EXPECT_EQ(std::set<int32_t>(repair.givenBack.begin(), repair.givenBack.end()), c.givenBack) << c.what;
    // Given back: Usado 0, nothing else; record 1 (used before) and record 3 untouched.
    auto expected = [&](int record, const std::vector<uint8_t>& read) {
      // Starts from the marked record, so a remainder given back by the repair is expected to keep
      // the mark's date; the repair does not restore the older one.
      std::vector<uint8_t> r = markedRecord(read);
      if (c.givenBack.contains(record)) r[20] = 0;
      return r;
    };
    EXPECT_EQ(store(), concat({expected(0, r0), r1, expected(2, r2), r3})) << c.what;
    EXPECT_FALSE(std::filesystem::exists(file("residuo.pending.1-abc"))) << c.what;
    // The repair reads the layout file but must not change it, not even when it is damaged.
    if (!c.layout.empty()) {
      EXPECT_EQ(test::readBytes(file("job.OPT")), c.layout) << c.what;
    }
  }
}

TEST_F(PendingMarksTest, RepairMarksWhatTheLayoutFileCutsWhenTheMarkNeverReachedTheStore) {
  writeStore({r0, r1, r2, r3});  // as read: the save's marks were lost with a power cut
  test::writeBytes(file("job.OPT"), encodeLayout({layoutOn(1, 0), layoutOn(2, 2)}));
  // The journal holds the record as read and the mark's date, which is enough for the repair to
  // make the lost marks itself and report both as kept.
  writeJournal("residuo.pending.1-abc", "job.OPT", {{0, r0}, {2, r2}});
  const PendingMarksRepair repair = repairPendingMarks(session);
  EXPECT_EQ(repair.keptUsed, (std::vector<int32_t>{0, 2}));
  EXPECT_TRUE(repair.givenBack.empty());
  EXPECT_EQ(store(), concat({markedRecord(r0), r1, markedRecord(r2), r3}));
}

TEST_F(PendingMarksTest, RepairGivesBackTheJobsOwnThatTheLayoutFileNoLongerCuts) {
  // The save held 1 (cut again) and 3 (to be given back); 2 was given back already.
  const auto own2 = markedRecord(r2, "81 00 00 00 00 10");
  const auto own3 = markedRecord(r3, "81 00 00 00 00 20");
  auto given2 = own2;
  given2[20] = 0;
  writeStore({r0, r1, given2, own3});
  test::writeBytes(file("job.OPT"), encodeLayout({layoutOn(1, 1), layoutOn(2, -1)}));
  // Written out here because the lines are "hold" lines, which have no date: the save leaves such
  // records as they are.
  test::writeBytes(file("residuo.pending.4-h"),
                   textBytes("quorvane remainder marks 1\nlayout job.OPT\nhold 1 " + hexText(r1) + "\nhold 2 " +
                             hexText(own2) + "\nhold 3 " + hexText(own3) + "\nend\n"));
  const PendingMarksRepair repair = repairPendingMarks(session);
  EXPECT_EQ(repair.interrupted, 1);
  // Record 2 is no longer cut either, but it is available already, so there is nothing to change
  // and it is not reported.
  EXPECT_EQ(repair.givenBack, (std::vector<int32_t>{3}));
  EXPECT_TRUE(repair.keptUsed.empty());  // 1 was the job's before the save and stays so
  auto given3 = own3;
  given3[20] = 0;
  EXPECT_EQ(store(), concat({r0, r1, given2, given3}));

  // Killed before the new layouts were saved: the old ones cut 3 still, and it stays theirs.
  writeStore({r0, r1, r2, own3});
  test::writeBytes(file("job.OPT"), encodeLayout({layoutOn(1, 1), layoutOn(2, 3)}));
  test::writeBytes(file("residuo.pending.4-h"),
                   textBytes("quorvane remainder marks 1\nlayout job.OPT\nhold 3 " + hexText(own3) + "\nend\n"));
  EXPECT_TRUE(repairPendingMarks(session).givenBack.empty());
  EXPECT_EQ(store(), concat({r0, r1, r2, own3}));
}

TEST_F(PendingMarksTest, RepairLeavesARecordThatChangedHandsSinceAndOneNeverMarked) {
  // Record 0 was taken again since (another date), record 2 never got this save's mark.
  const auto takenAgain = markedRecord(r0, "90 00 00 00 00 0F");
  // Record 0 is used under a date ending in 0F where the journal's ends in 0E, so the mark in the
  // store is not this save's. Record 2 is still as read and the layouts cut neither, so both stay
  // as they are, yet the journal counts as settled and is removed.
  writeStore({takenAgain, r1, r2, r3});
  test::writeBytes(file("job.OPT"), encodeLayout({layoutOn(1, -1)}));
  writeJournal("residuo.pending.1-abc", "job.OPT", {{0, r0}, {2, r2}});
  const PendingMarksRepair repair = repairPendingMarks(session);
  EXPECT_EQ(repair.interrupted, 1);
  EXPECT_TRUE(repair.givenBack.empty());
  EXPECT_TRUE(repair.keptUsed.empty());
  EXPECT_EQ(store(), concat({takenAgain, r1, r2, r3}));
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"job.OPT", "residuo.db"}));
}

TEST_F(PendingMarksTest, RepairLeavesTheJournalOfASaveInProgress) {
  writeStore({markedRecord(r0), r1, r2, r3});
  writeJournal("residuo.pending.1-abc", "job.OPT", {{0, r0}});
  // The save's writer holds its journal locked.
  const int fd = ::open(file("residuo.pending.1-abc").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const PendingMarksRepair repair = repairPendingMarks(session);
  EXPECT_FALSE(repair.any());
  EXPECT_EQ(store(), concat({markedRecord(r0), r1, r2, r3}));
  EXPECT_TRUE(std::filesystem::exists(file("residuo.pending.1-abc")));
  ::close(fd);  // the writer is gone: now it is repaired
  EXPECT_EQ(repairPendingMarks(session).givenBack, (std::vector<int32_t>{0}));
  EXPECT_EQ(store(), concat({[&] {
                               auto r = markedRecord(r0);
                               r[20] = 0;
                               return r;
                             }(),
                             r1, r2, r3}));
}

TEST_F(PendingMarksTest, ADamagedJournalIsRemovedAndTheStoreLeftAsItWas) {
  const std::string good =
      "quorvane remainder marks 1\nlayout job.OPT\nmark 0 " + hexText(r0) + " " + kMarkDateText + "\nend\n";
  const std::string hexOfR0 = hexText(r0);
  // Each entry breaks one rule of the format. Among them, a record number must be from 0 up and
  // fit its type, a record must have its full length (substr(2) drops one byte), a record may
  // appear once, "mark" needs a record that was available and "hold" one that was used, and only
  // "mark" carries a date.
  const std::string damaged[] = {
      good.substr(0, good.size() - 4),                      // cut before its end
      "quorvane remainder marks 2\nlayout job.OPT\nend\n",  // another format
      "quorvane remainder marks 1\nlayout \nend\n",         // no layout file
      "quorvane remainder marks 1\nlayout job.OPT\nmark -1 " + hexOfR0 + " " + kMarkDateText + "\nend\n",
      "quorvane remainder marks 1\nlayout job.OPT\nmark 99999999999 " + hexOfR0 + " " + kMarkDateText + "\nend\n",
      "quorvane remainder marks 1\nlayout job.OPT\nmark 0 " + hexOfR0.substr(2) + " " + kMarkDateText + "\nend\n",
      "quorvane remainder marks 1\nlayout job.OPT\nmark 0 " + hexOfR0 + " 90000000AE0\nend\n",
      "quorvane remainder marks 1\nlayout job.OPT\nmark 0 " + hexOfR0 + " 90000000ae0e\nend\n",
      good.substr(0, good.size() - 4) + "mark 0 " + hexOfR0 + " " + kMarkDateText + "\nend\n",  // twice
      "quorvane remainder marks 1\nlayout job.OPT\nhold 0 " + hexOfR0 + "\nend\n",              // held but available
      "quorvane remainder marks 1\nlayout job.OPT\nmark 1 " + hexText(r1) + " " + kMarkDateText + "\nend\n",
      "quorvane remainder marks 1\nlayout job.OPT\nhold 1 " + hexText(r1) + " " + kMarkDateText + "\nend\n",
      "quorvane remainder marks 1\nlayout job.OPT\nkeep 0 " + hexOfR0 + " " + kMarkDateText + "\nend\n",
      "",
  };
  for (const std::string& text : damaged) {
    // Record 0 carries the mark and there is no job.OPT, so a journal wrongly accepted would give
    // the record back and change the store. The good journal at the end does exactly that.
    writeStore({markedRecord(r0), r1});
    test::writeBytes(file("residuo.pending.7-x"), textBytes(text));
    const PendingMarksRepair repair = repairPendingMarks(session);
    EXPECT_EQ(repair.damaged, 1) << text;
    EXPECT_EQ(repair.interrupted, 0) << text;
    EXPECT_EQ(store(), concat({markedRecord(r0), r1})) << text;
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"residuo.db"})) << text;
  }
  // The good one, for contrast, gives record 0 back.
  test::writeBytes(file("residuo.pending.7-x"), textBytes(good));
  EXPECT_EQ(repairPendingMarks(session).givenBack, (std::vector<int32_t>{0}));
}

TEST_F(PendingMarksTest, RepairWithoutJournalsTouchesNothingAndRemovesLeftoverTemporaryJournals) {
  EXPECT_FALSE(repairPendingMarks(session).any());
  EXPECT_TRUE(filesHere().empty());  // no store is created

  writeStore({markedRecord(r0), r1});
  // A journal that never got its final name. It goes without being counted as interrupted or
  // damaged, and record 0 stays used although it looks marked.
  test::writeBytes(file(".residuo.pending.3-y.tmp"), textBytes("quorvane remainder marks 1\n"));
  EXPECT_FALSE(repairPendingMarks(session).any());
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"residuo.db"}));
  EXPECT_EQ(store(), concat({markedRecord(r0), r1}));
}

TEST_F(PendingMarksTest, SeveralJournalsAreEachSettled) {
  writeStore({markedRecord(r0), r1, markedRecord(r2), markedRecord(r3)});
  test::writeBytes(file("a.OPT"), encodeLayout({layoutOn(1, 3)}));
  writeJournal("residuo.pending.1-a", "a.OPT", {{3, r3}});
  writeJournal("residuo.pending.2-b", "b.OPT", {{0, r0}, {2, r2}});
  // Each journal is settled against its own layout file and the results are gathered in one
  // answer. a.OPT cuts 3, which stays used; b.OPT does not exist, so 0 and 2 are given back.
  const PendingMarksRepair repair = repairPendingMarks(session);
  EXPECT_EQ(repair.interrupted, 2);
  EXPECT_EQ(repair.keptUsed, (std::vector<int32_t>{3}));
  EXPECT_EQ(repair.givenBack, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(filesHere(), (std::vector<std::string>{"a.OPT", "residuo.db"}));
}

TEST(PendingMarksText, OneMessageSaysWhatTheRepairDid) {
  struct Case {
    // The values stand for interrupted, damaged, givenBack and keptUsed, in that order. The
    // message uses just the number of records in the two lists, with singular and plural chosen
    // separately for the plans and for each list.
    PendingMarksRepair repair;
    const char* text;
  };
  const Case cases[] = {
      {{}, ""},
      {{1, 0, {0, 2}, {}},
       "A plan was interrupted while it was being saved: 2 remainders it had set aside are available again."},
      {{1, 0, {4}, {}},
       "A plan was interrupted while it was being saved: 1 remainder it had set aside is available again."},
      {{1, 0, {}, {0, 2}},
       "A plan was interrupted while it was being saved: 2 remainders cut by its saved layouts stay used."},
      {{1, 0, {}, {}}, "A plan was interrupted while it was being saved: no remainder had to change."},
      {{2, 0, {1}, {3}},
       "2 plans were interrupted while they were being saved: 1 remainder they had set aside is available again; "
       "1 remainder cut by their saved layouts stays used."},
      {{0, 1, {}, {}},
       "The record of an interrupted save could not be read; it was removed and the remainder store left as it was."},
  };
  for (const Case& c : cases) EXPECT_EQ(pendingMarksRepairText(c.repair), c.text);
}

}  // namespace
}  // namespace qv
