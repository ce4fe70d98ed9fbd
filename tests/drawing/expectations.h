// What the HP-GL/2 drawing mode is held to, file by file, and which corpus files hp2xx cannot
// serve as the reference for.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pentrace::drawing {

struct Expectation {
  std::string_view file;
  bool referenceSound;      // hp2xx renders the plot as a plotter would
  std::string_view reason;  // why not, or what the file exercises
  double recall = 0.98;
  double precision = 0.80;
  // Share of hp2xx's labels with a script text at their place; of the rest, at most as many may
  // be turned or sized wrong.
  double labelsPlaced = 0.90;
  // The plot hp2xx renders instead, for a feature that hp2xx draws wrongly: the same drawing in
  // instructions that it draws right.
  std::string_view reference = {};
  // For a corpus file: hp2xx renders the file with the first `from` replaced by `to`, the same
  // drawing in an order of instructions that hp2xx gets right.
  std::string_view from = {};
  std::string_view to = {};
};

std::span<const Expectation> corpusExpectations();
// The plots of tests/fixtures/hpgl2/, one a feature of the mode.
std::span<const Expectation> featureExpectations();
std::optional<Expectation> corpusExpectation(std::string_view file);

// The plot hp2xx renders for `plot` under `expected`: none when it is the plot itself.
std::optional<std::string> referenceText(const Expectation& expected,
                                         const std::filesystem::path& plot);

}  // namespace pentrace::drawing
