// drawing_compare: converts plot files with pentrace, renders them with hp2xx and prints how
// well the script's drawing agrees with hp2xx's, one line a file. Corpus files whose hp2xx
// rendering is unsound are shown but not judged.
//
//   drawing_compare [--hpgl2] [--details] [--pentrace PROGRAM] FILE_OR_DIRECTORY...
//
// --details adds, for each file that misses anything, the 10 mm squares where most of the
// missing and extra lines lie, labels without a text at their place, and the console's end.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drawing/comparison.h"
#include "drawing/expectations.h"
#include "drawing/report.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace pentrace::drawing;
  ComparisonSettings settings;
  settings.pentrace = PENTRACE_BINARY;
  std::vector<fs::path> plots;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hpgl2") == 0) {
      settings.hpgl2 = true;
    } else if (std::strcmp(argv[i], "--details") == 0) {
      settings.details = true;
    } else if (std::strcmp(argv[i], "--pentrace") == 0 && i + 1 < argc) {
      settings.pentrace = fs::absolute(argv[++i]).string();
    } else if (fs::is_directory(argv[i])) {
      std::vector<fs::path> found;
      for (const auto& entry : fs::directory_iterator(argv[i])) {
        if (entry.is_regular_file() && entry.path().extension() != ".md")
          found.push_back(entry.path());
      }
      std::sort(found.begin(), found.end());
      plots.insert(plots.end(), found.begin(), found.end());
    } else if (fs::is_regular_file(argv[i])) {
      plots.emplace_back(argv[i]);
    } else {
      std::fprintf(stderr,
                   "usage: drawing_compare [--hpgl2] [--details] [--pentrace PROGRAM] "
                   "FILE_OR_DIRECTORY...\n");
      return 2;
    }
  }
  if (plots.empty()) {
    std::fprintf(
        stderr,
        "usage: drawing_compare [--hpgl2] [--details] [--pentrace PROGRAM] FILE_OR_DIRECTORY...\n");
    return 2;
  }
  std::vector<Comparison> rows;
  for (const fs::path& plot : plots) {
    // A file of the corpus or a feature plot, known by its name, is rendered as its row says.
    std::optional<Expectation> expected = corpusExpectation(plot.filename().string());
    for (const Expectation& feature : featureExpectations()) {
      if (feature.file == plot.filename().string()) expected = feature;
    }
    std::optional<std::string> reference;
    if (expected) reference = referenceText(*expected, plot);
    Comparison row = compareFile(plot, settings, reference);
    if (expected && !expected->referenceSound) row.leftOut = std::string(expected->reason);
    rows.push_back(row);
  }
  std::fputs(reportTable(rows).c_str(), stdout);
  if (settings.details) std::fputs(reportDetails(rows).c_str(), stdout);
  return 0;
}
