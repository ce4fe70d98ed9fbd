// Fitting a real plot to a width: the drawing's X extent in the script is the fit size.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/corpus_files.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

std::string readCorpusFile(const std::string& name) {
  const std::filesystem::path path = sampleCorpus() / name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The X values of every "(x y)" point in a script.
std::vector<double> scriptXs(const std::string& script) {
  std::vector<double> xs;
  for (size_t open = script.find('('); open != std::string::npos;
       open = script.find('(', open + 1)) {
    size_t at = script.find_first_not_of(' ', open + 1);
    double x = 0;
    auto result = std::from_chars(script.data() + at, script.data() + script.size(), x);
    if (result.ec == std::errc()) xs.push_back(x);
  }
  return xs;
}

TEST(FitRun, RealPlotBecomesExactlyTheFitSizeWide) {
  std::string plot = readCorpusFile("uc1152.plt");
  if (plot.empty()) GTEST_SKIP() << "sample plots not found beside the repository";
  RunHarness h(kBoardSettings + "EAGLEFIT 1\r\nENDMASS 100\r\n");
  h.files.files["UC1152.PLT"] = plot;
  ASSERT_EQ(h.run("UC1152.PLT", "\ne\n200\n\n"), 0);
  std::vector<double> xs = scriptXs(h.script("UC115PLT.SCR"));
  ASSERT_GT(xs.size(), 1000u);
  auto [low, high] = std::minmax_element(xs.begin(), xs.end());
  // The plot starts with IN, which puts the origin into the measured extent too.
  double left = std::min(*low, 0.0);
  // From -93.307274 to 106.692726: the six decimals the script carries.
  EXPECT_NEAR(*high - left, 200.0, 1e-6) << "from " << left << " to " << *high;
}

}  // namespace
}  // namespace pentrace::testing
