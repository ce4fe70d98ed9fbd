// Option values on the real program: one rule for what a number is, the questions' ranges,
// a layer as a whole number, a fit that the script's coordinates can hold, and the summary
// line naming the layers the script really draws on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/host_files.h"
#include "support/real_program.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

const std::string kPlot = "IN;SP1;PU0,0;PD400,0,400,400;SP2;PU800,800;PD1200,1200;";
const std::string kTryHelp = "Try 'pentrace --help' for more information.\n";

class OptionValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(dir() / "PENTRACE.DEF", kBoardSettings);
    writeFile(dir() / "BOARD.PLT", kPlot);
  }
  const fs::path& dir() const { return dir_.path; }
  ScratchDirectory dir_;
};

// Refused values are usage errors that write nothing, each with the rule it broke.
TEST_F(OptionValuesTest, ValuesOutsideTheirRangeAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"-s", "1e300", "BOARD.PLT"},
       "pentrace: bad value '1e300' for -s (a number within 3.4E+38)\n"},
      {{"-f", "1e30", "BOARD.PLT"},
       "pentrace: bad value '1e30' for -f (a width of at most 9999 mm)\n"},
      {{"-l", "1.5", "BOARD.PLT"}, "pentrace: bad value '1.5' for -l (a layer from 1 to 255)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ProgramOutcome o = runProgramIn(dir(), c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.err + kTryHelp);
    EXPECT_FALSE(fs::exists(dir() / "BOARD.SCR"));
  }
}

// Without 1LAYER pen 1 draws on layer 0, and the summary says so; EAGLE has no layer 0, so
// the run fails with the script written.
TEST_F(OptionValuesTest, SummaryNamesLayerZero) {
  writeFile(dir() / "PENTRACE.DEF", "RESX 1016\r\nRESY 1016\r\nSCALE 1\r\n");
  ProgramOutcome o = runProgramIn(dir(), {"-a", "1", "BOARD.PLT"});
  EXPECT_EQ(o.status, 1) << o.err;
  const std::string script = readFile(dir() / "BOARD.SCR");
  EXPECT_NE(script.find("change Layer  0 ;"), std::string::npos) << script;
  EXPECT_NE(script.find("change Layer  1 ;"), std::string::npos) << script;
  EXPECT_EQ(o.err,
            "BOARD.PLT -> BOARD.SCR: 3 wires, 0 arcs, 0 circles, 0 texts, layers 0-1, 30.0 x "
            "30.0 mm\n"
            "BOARD.PLT: layers 0-1 named, EAGLE has layers 1-255: please choose a higher layer "
            "(-l N)\n");
}

// A whole layer in any form a number takes, and a fit right at the edge, are taken.
TEST_F(OptionValuesTest, WholeLayerAndTheWidestFitAreTaken) {
  ProgramOutcome o = runProgramIn(dir(), {"-l", "1.6e1", "-f", "9999", "BOARD.PLT"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err,
            "BOARD.PLT -> BOARD.SCR: 3 wires, 0 arcs, 0 circles, 0 texts, layers 16-17, "
            "9999.0 x 9999.0 mm\n");
  EXPECT_EQ(readFile(dir() / "BOARD.SCR").find('%'), std::string::npos);
}

}  // namespace
}  // namespace pentrace::testing
