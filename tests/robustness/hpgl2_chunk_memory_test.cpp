// The HP-GL/2 mode in chunks on the real program: a board plot of small filled pads with a
// large filled polygon every so often, as board plots' copper zones are. The chunks that hold
// the large polygon are longer than their squares and go to the few workers that convert long
// chunks; the peak memory stays within a bound that does not grow with the plot, and far
// below what every worker holding a large fill's memory would take.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/host_files.h"
#include "support/real_program.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

// Pads of a few corners, and every 400 pads a zone of 4000 corners (some 60 KB of plot, more
// than two chunks): about 90 KB a round.
std::string padsAndZones(int rounds) {
  std::string plot = "IN;SP1;PU;PA;\n";
  for (int r = 0; r < rounds; ++r) {
    for (int pad = 0; pad < 400; ++pad) {
      const int x = 1000 + pad * 20;
      const int y = 1000 + r % 50 * 40;
      plot += "PU;PA " + std::to_string(x) + "," + std::to_string(y) + ";PD;PM 0;\nPA " +
              std::to_string(x + 12) + "," + std::to_string(y) + ";PA " + std::to_string(x + 12) +
              "," + std::to_string(y + 9) + ";PA " + std::to_string(x) + "," +
              std::to_string(y + 9) + ";PA " + std::to_string(x) + "," + std::to_string(y) +
              ";PM 2; FP; EP;\n";
    }
    plot += "PU;PA 5000,5000;PD;PM 0;\n";
    for (int corner = 0; corner < 4000; ++corner) {
      // a comb: teeth up and down along a line
      const int x = 5000 + corner / 2 * 3;
      const int y = corner % 4 < 2 ? 5000 : 5400;
      plot += "PA " + std::to_string(x) + "," + std::to_string(y) + ";";
    }
    plot += "PA 5000,5400;PA 5000,5000;PM 2; FP; EP;\n";
  }
  return plot;
}

TEST(Hpgl2ChunkMemory, LargeFiguresInChunksKeepThePeakLow) {
  if (std::getenv("PENTRACE_SANITIZER_BUILD") != nullptr)
    GTEST_SKIP() << "a sanitizer's own memory says nothing about the program's";
  ScratchDirectory dir;
  long peaks[2] = {0, 0};
  const int rounds[2] = {60, 180};  // some 5 and 16 MB: both in chunks
  for (int i = 0; i < 2; ++i) {
    writeFile(dir.path / "ZONES.PLT", padsAndZones(rounds[i]));
    ASSERT_GT(fs::file_size(dir.path / "ZONES.PLT"), size_t{4} << 20);
    ProgramOutcome o = runProgramIn(dir.path, {"--hpgl2", "-q", "ZONES.PLT"});
    ASSERT_EQ(o.status, 0) << o.err;
    peaks[i] = o.peakKilobytes;
  }
  // Twelve workers at the most, each with its chunks' room, and a large fill's memory on a
  // third of them: far below this, whatever the size (on all of them, well above).
  EXPECT_LT(peaks[0], 24 * 1024);
  EXPECT_LT(peaks[1], 24 * 1024);
  EXPECT_LT(peaks[1], peaks[0] + 8 * 1024) << "the peak grows with the plot";
}

}  // namespace
}  // namespace pentrace::testing
