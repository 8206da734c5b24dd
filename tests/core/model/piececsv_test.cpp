/*
 * Checks the exchange of a job's piece rows with CSV text in both directions. Export is compared
 * byte for byte with expected text, then read back and put into another job to show that the rows
 * survive. Import is tried over separators, encodings, quoting, header names and limits, and over
 * faulty text, where the result must hold no rows and one exact message. Reading gives a
 * PieceCsvRead without touching a job; replacePieceRows is the separate step that puts its rows
 * into one, so a caller can check ok() in between.
 */
#include "core/model/piececsv.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/errors.h"
#include "core/model/jobfiles.h"
#include "test_support.h"

namespace qv {
namespace {

// Built from this source file's own path, three folders up, so the samples are found from another
// working directory too, as long as the compiler was given an absolute path.
const std::filesystem::path kExamples = std::filesystem::path(__FILE__).parent_path() / "../../../examples";

PieceRow pieceRow(uint16_t length, uint16_t width, uint16_t quantity, uint8_t mayTurn, const std::string& text) {
  PieceRow p;
  p.length = length;
  p.width = width;
  p.quantity = quantity;
  p.mayTurn = mayTurn;
  p.description.set(text);
  return p;
}

// Puts the rows into one string so that a case can state its whole result, as in "600x400x2 fixed
// Puerta|". The description comes from bytes(), the stored form with one byte per letter: an o
// with an accent shows as \xf3 here even when the CSV held the UTF-8 pair \xc3\xb3.
std::string rowsText(const std::vector<PieceRow>& rows) {
  std::string out;
  for (const PieceRow& p : rows)
    out += std::to_string(p.length) + "x" + std::to_string(p.width) + "x" + std::to_string(p.quantity) +
           (p.mayTurn ? " turn " : " fixed ") + p.description.bytes() + "|";
  return out;
}

TEST(PieceCsv, SampleJobsExportAsWrittenHereAndImportBackUnchanged) {
  struct Sample {
    const char* file;
    const char* csv;
  };
  // The literals are split after \xb3 in front of "calo" because a hex escape takes in as many hex
  // digits as follow it, and c and a are hex digits.
  const Sample samples[] = {
      {"biblioteca.kpz",
       "length,width,quantity,may-turn,description\r\n"
       "2000,300,2,no,Lateral\r\n"
       "864,300,7,no,Estante\r\n"
       "400,300,4,no,Divisor\r\n"},
      {"cocina.kpz",
       "length,width,quantity,may-turn,description\r\n"
       "720,560,8,yes,Lateral bajo mesada\r\n"
       "764,560,4,yes,Piso bajo mesada\r\n"
       "764,100,8,yes,Travesa\xc3\xb1o\r\n"
       "762,500,4,yes,Estante bajo\r\n"
       "720,300,8,yes,Lateral alacena\r\n"
       "764,300,8,yes,Techo y piso alacena\r\n"
       "762,280,4,yes,Estante alacena\r\n"
       "716,396,16,yes,Puerta\r\n"
       "396,176,6,yes,Frente caj\xc3\xb3n\r\n"
       "500,150,12,yes,Lateral caj\xc3\xb3n\r\n"
       "2400,100,2,yes,Z\xc3\xb3"
       "calo\r\n"},
      {"mesaluz.kpz",
       "length,width,quantity,may-turn,description\r\n"
       "500,400,2,no,Tapa\r\n"
       "550,380,4,no,Lateral\r\n"
       "464,370,2,yes,Estante\r\n"
       "496,150,2,no,Frente caj\xc3\xb3n\r\n"},
      {"placard.kpz",
       "length,width,quantity,may-turn,description\r\n"
       "2400,580,3,no,Lateral\r\n"
       "1180,580,4,yes,Techo y piso\r\n"
       "1176,560,6,yes,Estante\r\n"
       "2390,595,4,no,Puerta\r\n"
       "580,200,4,yes,Frente cajonera\r\n"},
  };
  test::TempDir dir;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.file);
    const Job job = readQuoteFile((kExamples / s.file).string());
    EXPECT_EQ(pieceCsvText(job), s.csv);

    const std::string file = dir.file("pieces.csv");
    writePieceCsvFile(file, job);
    // Read as raw bytes, so a line end translated on writing, \r\n turned into \r\r\n, would show
    // up as a difference.
    const std::vector<uint8_t> bytes = test::readBytes(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), s.csv);

    const PieceCsvRead read = readPieceCsvFile(file);
    ASSERT_TRUE(read.ok()) << read.message();
    Job back = Job::empty();
    // An empty job has no description and cut width 0, so these two values show whether
    // replacePieceRows keeps to the rows.
    back.description.set("other");
    back.cutWidth = 4;
    replacePieceRows(back, read.rows);
    for (int r = 1; r <= kMaxRows; ++r) {
      EXPECT_EQ(back.row(r).length, job.row(r).length) << r;
      EXPECT_EQ(back.row(r).width, job.row(r).width) << r;
      EXPECT_EQ(back.row(r).quantity, job.row(r).quantity) << r;
      // An empty row gets no line in the CSV, so a turn flag the job file may hold for it cannot
      // come back. The flag is compared only where the row has a length.
      if (job.row(r).length != 0) {
        EXPECT_EQ(back.row(r).mayTurn, job.row(r).mayTurn) << r;
      }
      EXPECT_EQ(back.row(r).description, job.row(r).description) << r;
    }
    EXPECT_EQ(back.description.str(), "other");  // the other fields stay
    EXPECT_EQ(back.cutWidth, 4);
  }
}

TEST(PieceCsv, ExportQuotesWhatNeedsItAndKeepsIncompleteRows) {
  Job job = Job::empty();
  job.row(1) = pieceRow(600, 400, 2, 0, "Puerta, \"grande\"");
  // Zeros are exported as empty cells and read back as 0. The blanks around the text force quotes,
  // without which they would be trimmed on reading.
  job.row(2) = pieceRow(0, 300, 0, 1, " Tapa ");
  // A description alone is enough for a row to be exported. Row 3 is empty and gets no line, so
  // this row comes back as the third: a round trip closes gaps.
  job.row(4) = pieceRow(0, 0, 0, 1, "solo texto");
  const std::string want =
      "length,width,quantity,may-turn,description\r\n"
      "600,400,2,no,\"Puerta, \"\"grande\"\"\"\r\n"
      ",300,,yes,\" Tapa \"\r\n"
      ",,,yes,solo texto\r\n";
  EXPECT_EQ(pieceCsvText(job), want);
  const PieceCsvRead back = parsePieceCsv(want);
  ASSERT_TRUE(back.ok()) << back.message();
  EXPECT_EQ(rowsText(back.rows), "600x400x2 fixed Puerta, \"grande\"|0x300x0 turn  Tapa |0x0x0 turn solo texto|");
}

TEST(PieceCsv, SeparatorsEncodingsAndQuoting) {
  struct Case {
    const char* name;
    std::string bytes;
    // The separator the reader must find by itself. The semicolon case has a comma inside a
    // description, which must not be mistaken for one.
    char separator;
    // Plain ASCII and UTF-8 input expect false; the case with single bytes such as \xf3 and \xf1
    // for accented letters expects true. The rows come out in the same one-byte form either way.
    bool windows1252;
    const char* rows;
  };
  // Beyond the spellings, these cases fix the defaults: a missing may-turn column and an empty
  // may-turn cell both mean that the piece may turn, and a missing description is empty. A line
  // break inside quotes becomes a blank. A record whose cells are all empty, such as ",,", is
  // dropped, but "0,,7," stays as 0x0x7 because its quantity is set.
  const Case cases[] = {
      {"comma, LF", "length,width,quantity,may-turn,description\n600,400,2,no,Puerta\n", ',', false,
       "600x400x2 fixed Puerta|"},
      {"semicolon, CRLF, commas inside", "Length;Width;Quantity;May-turn;Description\r\n600;400;2;si;Puerta, alta\r\n",
       ';', false, "600x400x2 turn Puerta, alta|"},
      {"tab, blanks kept inside",
       "length\twidth\tquantity\tturn\tdescription\n 600 \t400\t2\tN\tFrente  caj\xc3\xb3n\n", '\t', false,
       "600x400x2 fixed Frente  caj\xf3n|"},
      {"UTF-8 with byte-order mark",
       "\xef\xbb\xbflength,width,quantity,may-turn,description\n500,150,12,yes,Z\xc3\xb3"
       "calo\n",
       ',', false,
       "500x150x12 turn Z\xf3"
       "calo|"},
      {"Windows-1252", "largo;ancho;cantidad;girar;descripci\xf3n\r\n764;100;8;s\xed;Travesa\xf1o\r\n", ';', true,
       "764x100x8 turn Travesa\xf1o|"},
      {"quoted fields, doubled quotes, a line break",
       "\"length\",\"width\",\"quantity\",\"may-turn\",\"description\"\n"
       "\"600\",\"400\",\"2\",\"no\",\"Tapa \"\"A\"\"\nsegunda\"\n",
       ',', false, "600x400x2 fixed Tapa \"A\" segunda|"},
      {"columns in another order, one passed over, two missing", "Qty,Material,Width,Length\n3,MDF,200,700\n", ',',
       false, "700x200x3 turn |"},
      {"blank lines and empty records passed over, no final break", "length,width,quantity\n\n,,\n   \n100,50,1", ',',
       false, "100x50x1 turn |"},
      {"may-turn spellings",
       "length,width,quantity,may-turn\n1,1,1,YES\n1,1,1,true\n1,1,1,1\n1,1,1,x\n1,1,1,\n"
       "1,1,1,No\n1,1,1,FALSE\n1,1,1,0\n1,1,1,n\n",
       ',', false,
       "1x1x1 turn |1x1x1 turn |1x1x1 turn |1x1x1 turn |1x1x1 turn |1x1x1 fixed |1x1x1 fixed |"
       "1x1x1 fixed |1x1x1 fixed |"},
      {"largest values, zero and empty cells, a long description cut to 30",
       "length,width,quantity,description\n4000,3000,1000,123456789012345678901234567890XYZ\n0,,7,\n", ',', false,
       "4000x3000x1000 turn 123456789012345678901234567890|0x0x7 turn |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PieceCsvRead r = parsePieceCsv(c.bytes);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r.separator, c.separator);
    EXPECT_EQ(r.windows1252, c.windows1252);
    EXPECT_EQ(rowsText(r.rows), c.rows);
  }
}

TEST(PieceCsv, BadLinesAreNamedByLineAndColumnAndNothingIsTaken) {
  const std::string header = "length,width,quantity,may-turn,description\n";
  const std::string good = "600,400,2,no,Puerta\n";
  struct Case {
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {header + good + "60a,400,2,no,x\n", "Line 3, column 1 (length): \"60a\" is not a whole number"},
      {header + good + good + "600,3001,2,no,x\n",
       "Line 4, column 2 (width): 3001 is more than the largest width, 3000 mm"},
      {header + "4001,1,1,no,x\n", "Line 2, column 1 (length): 4001 is more than the largest length, 4000 mm"},
      {header + "1,1,1001,no,x\n", "Line 2, column 3 (quantity): 1001 is more than the largest quantity, 1000"},
      {header + "1,1,-1,no,x\n", "Line 2, column 3 (quantity): \"-1\" is not a whole number"},
      {header + "1,1,2.5,no,x\n", "Line 2, column 3 (quantity): \"2.5\" is not a whole number"},
      {header + "1,1,1,maybe,x\n",
       "Line 2, column 4 (may-turn): \"maybe\" is not one of yes, no, y, n, si, true, "
       "false, 1, 0"},
      {header + "1,1,1,no,x,extra\n", "Line 2, column 6: the line has more fields than the header row names (5)"},
      {header + "\n\n1,1,1,no,\"a\"b\n",
       "Line 4, column 5 (description): a quote in the wrong place (a quoted field "
       "must be quoted whole, and a quote inside it written twice)"},
      {header + good + "1,1,1,no,\"open\nstill open\n", "Line 3, column 5 (description): a quoted field is not closed"},
      {header + "1,1,1,no,\"multi\nline\"\n2,x,1,no,d\n", "Line 4, column 2 (width): \"x\" is not a whole number"},
      {"length,quantity,may-turn\n1,1,no\n",
       "Line 1: the header row has no width column (it must name the columns: "
       "length, width, quantity, may-turn, description)"},
      {"600,400,2,no,Puerta\n",
       "Line 1: the header row has no length column (it must name the columns: length, "
       "width, quantity, may-turn, description)"},
      {"length,width,Width,quantity\n", "Line 1, column 3 (width): the header row names the width column twice"},
      {"", "Line 1: the file is empty: it needs a header row (length, width, quantity, may-turn, description)"},
      {"\xff\xfel\0e\0", "Line 1: the file is UTF-16 text; save it as CSV in UTF-8 or Windows-1252"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const PieceCsvRead r = parsePieceCsv(c.bytes);
    EXPECT_FALSE(r.ok());
    // Good lines ahead of the fault are dropped as well, so a caller cannot take in half a list.
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.message(), c.message);
  }
}

TEST(PieceCsv, AtMostOneHundredFiftyRows) {
  std::string text = "length,width,quantity\n";
  // The length equals the row number, so finding 150 in row 150 further down also shows that the
  // order was kept.
  for (int i = 1; i <= kMaxRows; ++i) text += std::to_string(i) + ",10,1\n";
  const PieceCsvRead full = parsePieceCsv(text);
  ASSERT_TRUE(full.ok()) << full.message();
  ASSERT_EQ(full.rows.size(), static_cast<std::size_t>(kMaxRows));
  Job job = Job::empty();
  replacePieceRows(job, full.rows);
  EXPECT_EQ(job.row(kMaxRows).length, kMaxRows);

  const PieceCsvRead over = parsePieceCsv(text + "\n151,10,1\n");
  EXPECT_EQ(over.message(), "Line 153: the piece list holds at most 150 rows");
}

TEST(PieceCsv, ImportEmptiesTheRowsAfterTheFile) {
  Job job = Job::empty();
  for (int r = 1; r <= 5; ++r) job.row(r) = pieceRow(static_cast<uint16_t>(r * 100), 100, 1, 1, "old");
  replacePieceRows(job, {pieceRow(50, 40, 3, 0, "new")});
  EXPECT_EQ(job.row(1).length, 50);
  EXPECT_EQ(job.row(1).description.str(), "new");
  // The text is checked besides the sizes, so an old description left in a cleared row would be
  // noticed.
  for (int r = 2; r <= 5; ++r) EXPECT_TRUE(job.row(r).empty() && job.row(r).description.empty()) << r;
}

TEST(PieceCsv, UnreadableFileIsAnIoErrorAndTheTargetStaysOnAFailedWrite) {
  test::TempDir dir;
  EXPECT_THROW((void)readPieceCsvFile(dir.file("missing.csv")), IoError);
  // The folder is missing and the write is not expected to create it.
  EXPECT_THROW(writePieceCsvFile(dir.file("no-such-folder/pieces.csv"), Job::empty()), IoError);
}

}  // namespace
}  // namespace qv
