#include "core/base/recordfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/base/errors.h"
#include "test_support.h"

namespace qv {
namespace {

TEST(RecordFile, WritesSeeksAndReadsFixedRecords) {
  test::TempDir dir;
  const std::string name = dir.file("r.db");
  {
    RecordFile f(name, 3, RecordFile::Mode::Create);
    const uint8_t a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    f.write(a);
    f.write(b);
    EXPECT_EQ(f.size(), 2u);
    f.close();
  }
  {
    RecordFile f(name, 3, RecordFile::Mode::ReadWrite);
    f.seek(1);
    const uint8_t c[3] = {7, 8, 9};
    f.write(c);
    EXPECT_TRUE(f.eof());
    f.close();
  }
  EXPECT_EQ(test::readBytes(name), (std::vector<uint8_t>{1, 2, 3, 7, 8, 9}));
  // A trailing partial record is not counted, and reading into it is an error naming the file.
  test::writeBytes(name, {1, 2, 3, 4});
  RecordFile f(name, 3, RecordFile::Mode::Read);
  EXPECT_EQ(f.size(), 1u);
  uint8_t buf[3];
  f.read(buf);
  try {
    f.read(buf);
    FAIL() << "read past the end";
  } catch (const IoError& e) {
    EXPECT_EQ(e.fileName(), name);
  }
}

TEST(RecordFile, OpeningAMissingFileNamesItAndTheReason) {
  test::TempDir dir;
  try {
    RecordFile f(dir.file("none.db"), 56, RecordFile::Mode::Read);
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.fileName(), dir.file("none.db"));
    EXPECT_EQ(e.reason(), "No such file or directory");
  }
}

TEST(AtomicWrite, ReplacesContentAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  const std::string name = dir.file("job.kpz");
  test::writeBytes(name, {9, 9, 9, 9});
  writeFileAtomically(name, {1, 2});
  EXPECT_EQ(test::readBytes(name), (std::vector<uint8_t>{1, 2}));
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(AtomicWrite, ATemporaryFileLeftByAKilledWriterIsTakenOverButOneInUseIsNot) {
  test::TempDir dir;
  const std::string name = dir.file("job.kpz");
  auto files = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Left behind by a writer that died: nobody holds it, so the next write takes it over.
  test::writeBytes(dir.file(".job.kpz.tmp"), {7, 7, 7});
  writeFileAtomically(name, {1, 2});
  EXPECT_EQ(test::readBytes(name), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(files(), (std::vector<std::string>{"job.kpz"}));

  // Held by a writer at work: left alone, and this write still goes through under a name of its own.
  test::writeBytes(dir.file(".job.kpz.tmp"), {8});
  const int held = ::open(dir.file(".job.kpz.tmp").c_str(), O_WRONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  writeFileAtomically(name, {3});
  EXPECT_EQ(test::readBytes(name), (std::vector<uint8_t>{3}));
  EXPECT_EQ(files(), (std::vector<std::string>{".job.kpz.tmp", "job.kpz"}));
  EXPECT_EQ(test::readBytes(dir.file(".job.kpz.tmp")), (std::vector<uint8_t>{8}));
  ::close(held);
}

TEST(AtomicWrite, FailureLeavesTheOldFileIntact) {
  // A name so long that no temporary name can be made beside it: the write must fail before
  // touching the file it would replace (this works for every user, root included).
  test::TempDir dir;
  const std::string name = dir.file(std::string(252, 'j'));
  test::writeBytes(name, {5, 5, 5});
  EXPECT_THROW(writeFileAtomically(name, {1}), IoError);
  EXPECT_EQ(test::readBytes(name), (std::vector<uint8_t>{5, 5, 5}));
}

TEST(AtomicWrite, FailureIntoAMissingFolderIsATypedError) {
  test::TempDir dir;
  EXPECT_THROW(writeFileAtomically(dir.file("no/such/folder/x.kpz"), {1}), IoError);
}

TEST(FileNames, MatchedWithoutRegardToCase) {
  test::TempDir dir;
  test::writeBytes(dir.file("Residuo.db"), {});
  EXPECT_EQ(resolveFileName(dir.file("residuo.db")), dir.file("Residuo.db"));
  EXPECT_EQ(resolveFileName(dir.file("RESIDUO.DB")), dir.file("Residuo.db"));
  EXPECT_EQ(resolveFileName(dir.file("Residuo.db")), dir.file("Residuo.db"));
  // Nothing matches: the name stays as given, so that creating it uses that spelling.
  EXPECT_EQ(resolveFileName(dir.file("material.db")), dir.file("material.db"));
}

}  // namespace
}  // namespace qv
