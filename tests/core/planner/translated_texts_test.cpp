// The fewest-sheets plan's texts in another language: the reasons of the rows a plan leaves are the
// per-sheet run's sentences, in the language of the plan's input, for the plan of one sheet size and
// for the plan over the shop's stock.

#include <gtest/gtest.h>

#include <string>

#include "../optimizer/optimizer_fixture.h"
#include "core/planner/fewestsheets.h"
#include "core/remainders/remainderfile.h"
#include "words_language.h"

namespace qv {
namespace {

using test::JobFixture;

// The reasons in Spanish; a text it does not know comes back marked.
class SpanishWords : public test::WordsLanguage {
 public:
  SpanishWords()
      : WordsLanguage(
            {
                {{"RunTexts", "with the cut width of %d mm it does not fit the sheet %dx%d"},
                 "con el ancho de corte de %d mm no cabe en la lámina %dx%d"},
                {{"RunTexts", "it fits the sheet %dx%d only turned, and it may not be turned"},
                 "solo cabe girada en la lámina %dx%d, y no puede girar"},
                {{"RunTexts", "the search ended before it placed these pieces"},
                 "la búsqueda terminó antes de colocar estas piezas"},
            },
            true) {}
};

TEST(FewestSheets, TheReasonsOfTheRowsLeftAreInTheLanguageOfTheInput) {
  const SpanishWords spanish;
  for (const bool overStock : {false, true}) {
    JobFixture f;
    f.session.language = &spanish;
    f.prepare(2000, 1000, 4, {{400, 300, 5, true}, {2000, 500, 2, false}, {900, 1500, 1, false}});
    if (overStock) {
      Remainder r;
      r.length = 800;
      r.width = 600;
      r.code.set("R1");
      r.material.set("Melamina Blanca");  // the job's material and type (optimizer_fixture.h)
      r.type.set("18 mm");
      (void)appendRemainderRecord(f.session.path(kRemainderFile), r);
    }
    FewestSheetsPlanner planner;
    PlanOptions options;
    options.timeLimitSeconds = 2.0;
    options.useRemainders = overStock;
    const RunResult r = planner.plan(runInputFor(f.session, 99), options);
    EXPECT_EQ(r.overStock, overStock);
    ASSERT_EQ(r.unplaced.size(), 2u) << overStock;
    EXPECT_EQ(r.unplaced[0].text, "con el ancho de corte de 4 mm no cabe en la lámina 2000x1000") << overStock;
    EXPECT_EQ(r.unplaced[1].text, "solo cabe girada en la lámina 2000x1000, y no puede girar") << overStock;
  }
}

}  // namespace
}  // namespace qv
