// The data folder: where it is, what it is seeded with, and which job the program starts with.

#include "core/setup/datafolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/base/errors.h"
#include "test_support.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// The explicit folder is taken as it stands. The XDG folder gets "/quorvane" appended and the home
// folder "/.local/share/quorvane". With nothing set the result is empty, not a path relative to
// the working directory.
TEST(DataFolder, PathFollowsTheEnvironment) {
  struct Case {
    DataFolderEnvironment env;
    std::string folder;
  };
  const Case cases[] = {
      {{"/data/mine", "/xdg", "/home/ana"}, "/data/mine"},
      {{"", "/xdg", "/home/ana"}, "/xdg/quorvane"},
      {{"", "relative/xdg", "/home/ana"}, "/home/ana/.local/share/quorvane"},  // not absolute: ignored
      {{"", "", "/home/ana"}, "/home/ana/.local/share/quorvane"},
      {{"", "", ""}, ""},
  };
  // The streamed values tell which row of the table failed, as the loop has no trace of its own.
  for (const Case& c : cases)
    EXPECT_EQ(dataFolderPath(c.env), c.folder) << c.env.quorvaneData << "|" << c.env.xdgDataHome << "|" << c.env.home;
}

TEST(DataFolder, ExamplesOfTheInstalledProgramComeBeforeTheSourceTree) {
  TempDir dir;
  fs::create_directories(dir.path() / "usr/bin");
  fs::create_directories(dir.path() / "src/examples");
  const std::string bin = dir.file("usr/bin");
  const std::string source = dir.file("src/examples");
  // usr/share/quorvane/examples does not exist yet, so the answer is the source tree. The same
  // call gives the installed folder once line by line the test has created it.
  EXPECT_EQ(examplesFolder(bin, source), source);
  // A source folder that is not on disk is not handed on. The empty string means no examples,
  // which seedDataFolder accepts.
  EXPECT_EQ(examplesFolder(bin, dir.file("missing")), "");
  fs::create_directories(dir.path() / "usr/share/quorvane/examples");
  EXPECT_EQ(examplesFolder(bin, source), dir.file("usr/share/quorvane/examples"));
  // In std::filesystem the parent of "usr/bin/" is "usr/bin", not "usr". Without care for the
  // trailing slash the search would go to usr/bin/share.
  EXPECT_EQ(examplesFolder(bin + "/", source), dir.file("usr/share/quorvane/examples"));
}

// One seeding: the files in the data folder before (name -> content; absent = no folder at all), the
// files of the examples, and what the folder holds afterwards.
struct SeedCase {
  const char* what;
  bool folderExists;
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> examples;
  // Compared as a vector, so the order counts: names ascending, with prueba.kpz listed although no
  // sample carries that name.
  std::vector<std::string> copied;
  std::map<std::string, std::string> after;
};

TEST(DataFolder, SeedingCopiesWhatIsMissingAndNeverReplacesAFile) {
  // README.md is among the samples but in no expected result: seeding takes the job files and
  // material.db and passes over the rest. prueba.kpz is made from the cocina.kpz sample.
  const std::map<std::string, std::string> samples = {
      {"cocina.kpz", "kitchen"}, {"mesaluz.kpz", "table"}, {"material.db", "catalogue"}, {"README.md", "notes"}};
  const SeedCase cases[] = {
      {"first use",
       false,
       {},
       samples,
       {"cocina.kpz", "material.db", "mesaluz.kpz", "prueba.kpz"},
       {{"cocina.kpz", "kitchen"}, {"mesaluz.kpz", "table"}, {"material.db", "catalogue"}, {"prueba.kpz", "kitchen"}}},
      {"the user's files stay",
       true,
       {{"cocina.kpz", "my kitchen"}, {"prueba.kpz", "my job"}, {"other.kpz", "mine"}},
       samples,
       {"material.db", "mesaluz.kpz"},
       {{"cocina.kpz", "my kitchen"},
        {"prueba.kpz", "my job"},
        {"other.kpz", "mine"},
        {"mesaluz.kpz", "table"},
        {"material.db", "catalogue"}}},
      {"a lost start-up job is the sample again, not the user's kitchen",
       true,
       {{"cocina.kpz", "my kitchen"}, {"mesaluz.kpz", "my table"}, {"material.db", "my catalogue"}},
       samples,
       {"prueba.kpz"},
       {{"cocina.kpz", "my kitchen"},
        {"mesaluz.kpz", "my table"},
        {"material.db", "my catalogue"},
        {"prueba.kpz", "kitchen"}}},
      {"no kitchen sample, no start-up job",
       false,
       {},
       {{"mesaluz.kpz", "table"}},
       {"mesaluz.kpz"},
       {{"mesaluz.kpz", "table"}}},
  };
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path examples = dir.path() / "examples";
    fs::create_directories(examples);
    for (const auto& [name, content] : c.examples)
      writeBytes((examples / name).string(), {content.begin(), content.end()});
    // "home" does not exist either, so when the folder is absent seeding has to create the parent
    // as well.
    const fs::path folder = dir.path() / "home" / "data";
    // The cases without a folder have an empty "before", so the loop below writes nothing into a
    // missing directory.
    if (c.folderExists) fs::create_directories(folder);
    for (const auto& [name, content] : c.before) writeBytes((folder / name).string(), {content.begin(), content.end()});

    const FolderSeeding r = seedDataFolder(folder.string(), examples.string());
    EXPECT_EQ(r.created, !c.folderExists);
    EXPECT_EQ(r.copied, c.copied);
    // A map, because directory_iterator gives no fixed order. Comparing the whole map also catches
    // a file that should not have been copied.
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::vector<uint8_t> bytes = readBytes(e.path().string());
      after[e.path().filename().string()] = std::string(bytes.begin(), bytes.end());
    }
    EXPECT_EQ(after, c.after);

    // A second start finds nothing to do.
    const FolderSeeding again = seedDataFolder(folder.string(), examples.string());
    EXPECT_FALSE(again.created);
    EXPECT_TRUE(again.copied.empty());
  }
}

TEST(DataFolder, SeedingWithoutExamplesOnlyMakesTheFolder) {
  TempDir dir;
  // Both a and b are missing and get created. Without samples there is no prueba.kpz either.
  const FolderSeeding r = seedDataFolder(dir.file("a/b"), "");
  EXPECT_TRUE(r.created);
  EXPECT_TRUE(fs::is_directory(dir.path() / "a/b"));
  EXPECT_TRUE(fs::is_empty(dir.path() / "a/b"));
}

TEST(DataFolder, AFileInThePlaceOfTheFolderIsAnError) {
  TempDir dir;
  writeBytes(dir.file("data"), {1});
  try {
    (void)seedDataFolder(dir.file("data"), "");
    // FAIL() returns from the test and throws nothing here, so the catch below does not swallow
    // it. An exception of another type still fails the test.
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.fileName(), dir.file("data"));
  }
  // The parent is a plain file, so the folder cannot be created. The caller must see IoError, not
  // the library's filesystem_error.
  EXPECT_THROW((void)seedDataFolder(dir.file("data/sub"), ""), IoError);
}

TEST(DataFolder, StartupJobIsTheLastJobWhileItExistsElseTheSample) {
  TempDir dir;
  writeBytes(dir.file("armario.kpz"), {1});
  // A directory with a job's extension: existing is not enough, the last job must be a file.
  fs::create_directories(dir.path() / "folder.kpz");
  const std::string absolute = dir.file("armario.kpz");
  struct Case {
    std::array<std::string, 5> recent;
    std::string job;
  };
  // A relative name is looked up in the data folder but returned as it was stored; an absolute one
  // is returned unchanged. The empty braces give five empty strings.
  const Case cases[] = {
      {{"armario.kpz", "", "", "", ""}, "armario.kpz"},
      {{absolute, "", "", "", ""}, absolute},
      {{"gone.kpz", "armario.kpz", "", "", ""}, "prueba.kpz"},  // only the last job counts
      {{"", "armario.kpz", "", "", ""}, "prueba.kpz"},
      {{"folder.kpz", "", "", "", ""}, "prueba.kpz"},
      {{}, "prueba.kpz"},
  };
  for (const Case& c : cases) EXPECT_EQ(startupJobFile(c.recent, dir.path().string()), c.job) << c.recent[0];
}

TEST(DataFolder, JobFilesInsideTheWorkFolderAreNamedRelativeToIt) {
  TempDir dir;
  fs::create_directories(dir.path() / "work/sub");
  fs::create_directories(dir.path() / "elsewhere");
  // The link makes one folder reachable under two names, so comparing the path texts alone would
  // take work/job.kpz to be outside link.
  fs::create_directory_symlink(dir.path() / "work", dir.path() / "link");
  const std::string work = dir.file("work");
  struct Case {
    std::string workFolder;
    std::string file;
    std::string name;
  };
  // Inside the folder the result is relative, with ".." resolved; outside it the full path comes
  // back. No job.kpz is created in this test, so naming must work for files that do not exist yet.
  const Case cases[] = {
      {work, dir.file("work/job.kpz"), "job.kpz"},
      {work, dir.file("work/sub/job.kpz"), "sub/job.kpz"},
      {work, dir.file("work/sub/../job.kpz"), "job.kpz"},
      {work, dir.file("elsewhere/job.kpz"), dir.file("elsewhere/job.kpz")},
      {work, dir.file("workshop/job.kpz"), dir.file("workshop/job.kpz")},  // a name that starts alike
      {work, "job.kpz", "job.kpz"},
      {dir.file("link"), dir.file("work/job.kpz"), "job.kpz"},  // the folder through a link
      {work, dir.file("link/job.kpz"), "job.kpz"},
  };
  for (const Case& c : cases) EXPECT_EQ(jobFileNameIn(c.workFolder, c.file), c.name) << c.file;
}

}  // namespace
}  // namespace qv
