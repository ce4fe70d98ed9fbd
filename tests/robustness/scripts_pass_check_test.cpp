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
#include "support/corpus_files.h"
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
  std::vector<fs::path> plots = filesIn(source / "tests" / "fixtures" / "hpgl2", {".md"});
  const std::vector<fs::path> fuzz = filesIn(source / "fuzz" / "corpus", {".md"});
  ASSERT_FALSE(plots.empty());
  ASSERT_FALSE(fuzz.empty());
  plots.insert(plots.end(), fuzz.begin(), fuzz.end());
  EXPECT_EQ(findingsInScriptsOf(plots), "");
}

TEST(ScriptsPassTheCheck, SamplePlots) {
  const fs::path corpus = sampleCorpus();
  if (corpus.empty()) GTEST_SKIP() << "no corpus beside the repository (set PENTRACE_CORPUS)";
  EXPECT_EQ(findingsInScriptsOf(filesIn(corpus, {".md"})), "");
}

}  // namespace
}  // namespace pentrace::testing
