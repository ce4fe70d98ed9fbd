// Every script the HP-GL/2 mode writes passes the check against what EAGLE takes: the sample
// plots scaled and fitted, the feature plots and the fuzz corpus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "preview/script_check.h"
#include "reader/plot_source.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> plotsIn(const fs::path& dir) {
  std::vector<fs::path> plots;
  if (!fs::is_directory(dir)) return plots;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() != ".md") plots.push_back(entry.path());
  }
  std::sort(plots.begin(), plots.end());
  return plots;
}

fs::path sampleCorpus() {
  if (const char* given = std::getenv("PENTRACE_CORPUS")) return given;
  for (const char* up : {"..", "../.."}) {
    fs::path candidate = fs::path(PENTRACE_SOURCE_DIR) / up / "shared" / "corpus";
    if (fs::is_directory(candidate)) return candidate;
  }
  return {};
}

// The findings in the scripts of each plot, scaled by 1, fitted to 200 mm wide, and scaled by
// 50 (beyond EAGLE's reach for most).
std::string findingsInScriptsOf(const std::vector<fs::path>& plots) {
  std::string findings;
  size_t shown = 0;
  for (const fs::path& plot : plots) {
    for (const char* answers : {"\n\n\n\n", "\ne\n200\n\n", "\ns\n50\n\n"}) {
      RunHarness h(kBoardSettings + "ASPRATIO 1\r\nHPGL2 1\r\nEAGLEVERSION 9\r\n");
      h.files.files["BOARD.PLT"] = readAll(plot);
      h.run("BOARD.PLT", answers);
      TextInput script(h.script());
      checkScript(script, 9, [&](uint64_t line, const std::string& finding) {
        if (++shown <= 20) {
          findings += plot.filename().string() +
                      (answers[1] == 'e'   ? " fitted"
                       : answers[1] == 's' ? " by 50"
                                           : " scaled") +
                      ":" + std::to_string(line) + ": " + finding + "\n";
        }
      });
    }
  }
  return findings;
}

TEST(ScriptsPassTheCheck, FeaturePlotsAndFuzzCorpus) {
  const fs::path source(PENTRACE_SOURCE_DIR);
  std::vector<fs::path> plots = plotsIn(source / "tests" / "fixtures" / "hpgl2");
  const std::vector<fs::path> fuzz = plotsIn(source / "fuzz" / "corpus");
  ASSERT_FALSE(plots.empty());
  ASSERT_FALSE(fuzz.empty());
  plots.insert(plots.end(), fuzz.begin(), fuzz.end());
  EXPECT_EQ(findingsInScriptsOf(plots), "");
}

TEST(ScriptsPassTheCheck, SamplePlots) {
  const fs::path corpus = sampleCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no corpus beside the repository (set PENTRACE_CORPUS)";
  EXPECT_EQ(findingsInScriptsOf(plotsIn(corpus)), "");
}

}  // namespace
}  // namespace pentrace::testing
