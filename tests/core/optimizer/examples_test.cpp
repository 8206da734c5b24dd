// The sample jobs under examples/: real quote files with their catalogue. The disabled test at the
// end writes them (run it with --gtest_also_run_disabled_tests --gtest_filter='*WriteExampleFiles'
// after changing a job here); the other tests check the committed files.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/recordfile.h"
#include "core/catalog/sheetfile.h"
#include "layout_checks.h"
#include "optimizer_fixture.h"

namespace qv::test {
namespace {

// Goes three folders up from this source file, so the tests use the examples in the source tree,
// not copies in a build folder. If the compiler was given a relative source path, this path is
// relative too and depends on the working directory.
const std::filesystem::path kExamples = std::filesystem::path(__FILE__).parent_path() / "../../../examples";

struct ExamplePiece {
  const char* description;
  uint16_t length, width, quantity;
  bool turn;
};

// Material, type, length and width must together match one entry of catalogue(), or the first test
// fails. Sizes are finished sizes; the saw cut is kept apart in cut.
struct Example {
  const char* file;
  const char* description;
  int year, month, day;
  const char* material;
  const char* type;
  uint16_t length, width;
  uint8_t cut;
  std::vector<ExamplePiece> pieces;
};

// Built once on the first call and kept until the program ends, so the returned reference stays
// valid. The order of the entries matters, because the file is compared with this vector as a
// whole.
const std::vector<CatalogSheet>& catalogue() {
  static const std::vector<CatalogSheet> sheets = [] {
    auto l = [](const char* material, const char* type, uint16_t length, uint16_t width) {
      CatalogSheet t;
      t.material.set(material);
      t.type.set(type);
      t.length = length;
      t.width = width;
      return t;
    };
    return std::vector<CatalogSheet>{
        l("Melamina Blanca", "18 mm", 2440, 1830),
        l("Melamina Blanca", "15 mm", 2440, 1830),
        l("Melamina Roble Natural", "18 mm", 2750, 1830),
        l("MDF Crudo", "18 mm", 2440, 1830),
        l("MDF Crudo", "5,5 mm", 2440, 1830),
        l("Contrachapado Pino", "18 mm", 2440, 1220),
        l("Aglomerado", "16 mm", 2600, 1830),
    };
  }();
  return sheets;
}

// Pieces that may not turn need their length plus the cut to fit along the sheet: the placard side
// takes 2400 + 3 = 2403 of 2440. The 2400 plinth of the kitchen may turn, but 2404 exceeds the
// sheet width of 1830, so it fits only as entered.
const std::vector<Example>& examples() {
  static const std::vector<Example> jobs{
      {"cocina.kpz",
       "Cocina Familia Ortiz: bajo mesada y alacena",
       2024,
       5,
       14,
       "Melamina Blanca",
       "18 mm",
       2440,
       1830,
       4,
       {
           {"Lateral bajo mesada", 720, 560, 8, true},
           {"Piso bajo mesada", 764, 560, 4, true},
           {"Travesaño", 764, 100, 8, true},
           {"Estante bajo", 762, 500, 4, true},
           {"Lateral alacena", 720, 300, 8, true},
           {"Techo y piso alacena", 764, 300, 8, true},
           {"Estante alacena", 762, 280, 4, true},
           {"Puerta", 716, 396, 16, true},
           {"Frente cajón", 396, 176, 6, true},
           {"Lateral cajón", 500, 150, 12, true},
           {"Zócalo", 2400, 100, 2, true},
       }},
      {"placard.kpz",
       "Placard dormitorio principal",
       2024,
       6,
       3,
       "MDF Crudo",
       "18 mm",
       2440,
       1830,
       3,
       {
           {"Lateral", 2400, 580, 3, false},
           {"Techo y piso", 1180, 580, 4, true},
           {"Estante", 1176, 560, 6, true},
           {"Puerta", 2390, 595, 4, false},
           {"Frente cajonera", 580, 200, 4, true},
       }},
      {"biblioteca.kpz",
       "Biblioteca de pino para living",
       2024,
       7,
       22,
       "Contrachapado Pino",
       "18 mm",
       2440,
       1220,
       3,
       {
           {"Lateral", 2000, 300, 2, false},
           {"Estante", 864, 300, 7, false},
           {"Divisor", 400, 300, 4, false},
       }},
      {"mesaluz.kpz",
       "Mesa de luz con un cajón (par)",
       2024,
       8,
       9,
       "Melamina Roble Natural",
       "18 mm",
       2750,
       1830,
       4,
       {
           {"Tapa", 500, 400, 2, false},
           {"Lateral", 550, 380, 4, false},
           {"Estante", 464, 370, 2, true},
           {"Frente cajón", 496, 150, 2, false},
       }},
  };
  return jobs;
}

// Serves both as the content to write and as the expected value when reading, so the two cannot
// drift apart. Rows beyond the example's pieces stay as Job::empty() made them.
Job jobOf(const Example& e) {
  Job job = Job::empty();
  job.description.set(e.description);
  job.date = Real48::fromDouble(dateToSerial(CivilDate{e.year, e.month, e.day}));
  job.material.set(e.material);
  job.sheetType.set(e.type);
  job.sheetLength = e.length;
  job.sheetWidth = e.width;
  job.cutWidth = e.cut;
  // The index into rows starts at 0, unlike job.row(), which other tests call from 1. An example
  // must not have more pieces than the job has rows.
  for (std::size_t i = 0; i < e.pieces.size(); ++i) {
    PieceRow& p = job.rows[i];
    p.length = e.pieces[i].length;
    p.width = e.pieces[i].width;
    p.quantity = e.pieces[i].quantity;
    p.mayTurn = e.pieces[i].turn ? 1 : 0;
    p.description.set(e.pieces[i].description);
  }
  job.stampSignature();
  return job;
}

TEST(ExampleFiles, MatchTheirDefinitionsAndTheCatalogue) {
  EXPECT_EQ(readSheetFile((kExamples / kMaterialFile).string()), catalogue());
  for (const Example& e : examples()) {
    const Job job = readQuoteFile((kExamples / e.file).string());
    EXPECT_EQ(job, jobOf(e)) << e.file;
    EXPECT_TRUE(job.hasSignature()) << e.file;
    bool listed = false;
    // A match needs the four fields to be equal; a sheet with length and width exchanged does not
    // count.
    for (const CatalogSheet& l : catalogue())
      listed = listed || (l.material == job.material && l.type == job.sheetType && l.length == job.sheetLength &&
                          l.width == job.sheetWidth);
    EXPECT_TRUE(listed) << e.file << ": its sheet is in the catalogue";
  }
}

TEST(ExampleFiles, OptimizeCompletely) {
  for (const Example& e : examples()) {
    JobFixture f;
    // The run stores its totals in the session's quote file, so it works on a copy and the
    // committed example stays as it was.
    copyFile((kExamples / e.file).string(), f.session.path(e.file));
    // The names must be set before the run, because checkLayouts later opens the layout and quote
    // files through them.
    setJobFileNames(f.session, e.file);
    f.session.job = readQuoteFile(f.session.path(e.file));
    // Preparation fills the piece type table from the job, so the job has to be loaded first. It
    // fails when a piece is larger than the sheet.
    ASSERT_TRUE(prepareSessionJob(f.session)) << e.file;
    const RunResult r = f.run(99);
    EXPECT_EQ(r.end, RunEnd::AllPlaced) << e.file;
    // Counted from the definition, not from the job read back, so checkLayouts can compare two
    // independent sums; the kitchen has 80 pieces.
    int64_t pieces = 0;
    for (const ExamplePiece& p : e.pieces) pieces += p.quantity;
    checkLayouts(r, f.session, pieces, e.file);
  }
}

// GoogleTest skips tests with the DISABLED_ prefix unless asked to run them. This matters here
// because the body overwrites the files that the other tests compare with the definitions.
TEST(ExampleFiles, DISABLED_WriteExampleFiles) {
  std::filesystem::create_directories(kExamples);
  writeSheetFile((kExamples / kMaterialFile).string(), catalogue());
  for (const Example& e : examples()) writeQuoteFile((kExamples / e.file).string(), jobOf(e));
}

}  // namespace
}  // namespace qv::test
