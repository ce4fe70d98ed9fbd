// Real plot files in the HP-GL/2 mode, from the seeds of the fuzz corpus: each converts to its
// end (status 0, the script's last line written), with no overflowing coordinate field, one
// EAGLE command for each figure the plot draws, and the mode's report of what it skipped.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

// Runs sample plots through the program inside a RunHarness and compares the finished script with
// a table of expected counts. The parameterized test takes one table row, loads its file as
// BOARD.PLT, runs the conversion, then counts commands in the script and looks for the row's
// report in the transcript. Reading a sample does not check that the file opened: a missing one
// comes back as an empty string, which the test must catch before it runs.
std::string readSample(const std::string& name) {
  std::ifstream in(std::string(PENTRACE_SOURCE_DIR) + "/fuzz/corpus/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Counts a word only right after a newline and before a space, so coordinates or longer words do
// not match; a command on the script's very first line would be missed. "\nARC 1\nARC 2" gives 2
// for ARC.
int commandCount(const std::string& script, const std::string& word) {
  int count = 0;
  const std::string start = "\n" + word + " ";
  for (size_t at = script.find(start); at != std::string::npos; at = script.find(start, at + 1)) {
    ++count;
  }
  return count;
}

struct CorpusCase {
  const char* file;
  const char* what;  // what the plot draws, by the instructions that draw it
  int wires, arcs, circles, polygons, rectangles, texts;
  // Must match the end of the report byte for byte, final newline included; an empty string means
  // the report is not compared, not that none may appear.
  const char* report;
};

void PrintTo(const CorpusCase& c, std::ostream* os) { *os << c.file; }

// The counts follow from the instructions: 16 FP of two subpolygons each give 32 polygons, and 70
// RR give 70 rectangles.
const CorpusCase kCorpusCases[] = {
    {"sample-kicad-pic-silk.plt", "251 FP (circles in polygon mode among them), 23 AA, 4 CI", 970,
     23, 4, 251, 0, 0, "Nicht gezeichnet | not drawn:\n  VS 1\n"},
    {"sample-gnuplot-pcl5.plt", "8-bit PE in PCL5, 26 LB", 642, 0, 0, 0, 0, 26,
     "Nicht gezeichnet | not drawn:\n  NP 1, SD 1, SS 1, UL 6\n"},
    {"sample-fill.plt",
     "16 FP of two subpolygons each (8 hatched: 539 wires), EA, 16 LB; IW cuts the top row's EP "
     "edges in two",
     583, 0, 0, 32, 0, 16, ""},
    {"sample-spectrum.plt", "70 RR, 2 ER, 1 CI, 60 LB, RO 90", 311, 0, 1, 0, 70, 60,
     "Nicht gezeichnet | not drawn:\n  BP 8, MA 1, NP 8, SL 4, XY 1\n"
     "Bytes ausserhalb von Befehlen | bytes outside instructions: 8\n"},
    {"sample-pic2plot.hpgl", "3 EA, 3 CI, 2 AA", 243, 2, 3, 0, 0, 0, ""},
    {"sample-acadpe.plt", "one 8-bit PE whose data end within a number", 5, 0, 0, 0, 0, 0,
     "Nicht gezeichnet | not drawn:\n  BP 1, EC 1, LA 1, MC 1, TR 1, UL 1\n"
     "PE-Daten abgebrochen | encoded polylines cut short: 1\n"},
};

class Hpgl2CorpusTest : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(Hpgl2CorpusTest, ConvertsToItsEnd) {
  const CorpusCase& c = GetParam();
  RunHarness h(kBoardSettings + "ASPRATIO 1\r\nHPGL2 1\r\n");
  h.files.files["BOARD.PLT"] = readSample(c.file);
  ASSERT_FALSE(h.files.files["BOARD.PLT"].empty());
  EXPECT_EQ(h.run("BOARD.PLT", "\n\n\n\n"), 0);
  const std::string script = h.script();
  const std::string last = "SET OPTIMIZING ON;\r\n";
  // Without this stop, a script shorter than the last line would make the unsigned subtraction
  // below wrap and substr throw.
  ASSERT_GE(script.size(), last.size());
  EXPECT_EQ(script.substr(script.size() - last.size()), last);
  EXPECT_EQ(script.find('%'), std::string::npos) << "a coordinate field overflowed";
  EXPECT_EQ(commandCount(script, "WIRE"), c.wires) << c.what;
  EXPECT_EQ(commandCount(script, "ARC"), c.arcs) << c.what;
  EXPECT_EQ(commandCount(script, "CIRCLE"), c.circles) << c.what;
  EXPECT_EQ(commandCount(script, "POLYGON"), c.polygons) << c.what;
  EXPECT_EQ(commandCount(script, "RECT"), c.rectangles) << c.what;
  EXPECT_EQ(commandCount(script, "TEXT"), c.texts) << c.what;
  // The report is found backwards from the closing message: its text has to end exactly where the
  // last "\nStarten Sie EAGLE" begins, which leaves a blank line between them.
  const size_t reportEnd = h.transcript.rfind("\nStarten Sie EAGLE");
  const std::string report = c.report;
  ASSERT_NE(reportEnd, std::string::npos);
  if (!report.empty()) {
    EXPECT_EQ(h.transcript.substr(reportEnd - report.size(), report.size()), report);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, Hpgl2CorpusTest, ::testing::ValuesIn(kCorpusCases),
                         [](const auto& info) {
                           std::string name;
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // names must be unique: sample-fill.plt becomes sample_fill_plt.
                           for (char ch : std::string(info.param.file)) {
                             name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch
                                                                                         : '_');
                           }
                           return name;
                         });

}  // namespace
}  // namespace pentrace::testing
