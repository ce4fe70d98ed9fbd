#include "control/settings_template.h"

#include <gtest/gtest.h>

#include <string>

#include "control/settings_file.h"
#include "support/fakes.h"
#include "support/host_files.h"

namespace pentrace {
namespace {

using testing::FakeConsoleDevice;
using testing::MemoryFileSystem;

// The values a settings text sets, in one line.
std::string settingsOf(std::string_view text) {
  FakeConsoleDevice device;
  Console console(device);
  MemoryFileSystem files;
  files.files["PENTRACE.DEF"] = std::string(text);
  Run run(console, files);
  readSettingsFile(run);
  const Settings& s = run.settings;
  return "RESX " + std::to_string(s.resX) + " RESY " + std::to_string(s.resY) + " 1LAYER " +
         std::to_string(s.firstLayer) + " SCALE " + std::to_string(s.scale) + " ENDFIT " +
         s.endFit + " ENDMASS " + std::to_string(s.endMass) + " ASPRATIO " +
         std::to_string(s.aspRatio) + " TEXTRATIO " + std::to_string(s.textRatio) + " PENRATIO " +
         std::to_string(run.script.penWidth) + " EAGLEFIT " +
         std::to_string(run.settings.eagleFit) + " " + run.script.wireModeCommand +
         " EAGLEVERSION " + std::to_string(run.script.eagleVersion) + " HPGL2 " +
         std::to_string(s.hpgl2) + " PREVIEW " + std::to_string(s.preview);
}

// Both draw the plot as an HP-GL/2 plotter does; only the template asks for the picture too.
TEST(SettingsTemplate, SetsWhatTheBuiltInSettingsSet) {
  EXPECT_EQ(settingsOf(kSettingsTemplate),
            "RESX 1016.000000 RESY 1016.000000 1LAYER 101 SCALE 1.000000 ENDFIT S ENDMASS "
            "100.000000 ASPRATIO 1.000000 TEXTRATIO 8.000000 PENRATIO 0.500000 EAGLEFIT "
            "1.000000 SET WIRE_BEND 2; EAGLEVERSION 9.000000 HPGL2 1 PREVIEW 1");
  EXPECT_EQ(settingsOf(std::string(kBuiltInSettings) + "PREVIEW 1\r\n"),
            settingsOf(kSettingsTemplate));
}

// A comment that happened to hold a comma or a quote would set a key or swallow lines.
TEST(SettingsTemplate, CommentsAreLinesOfTheirOwn) {
  std::string_view text = kSettingsTemplate;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string_view::npos) << "every line ends in CR LF";
    std::string_view line = text.substr(start, end - start);
    if (line.substr(0, 1) == "#") {
      // Ctrl-Z is on the list because it ends the file for the reader, so every key after it would
      // be lost.
      EXPECT_EQ(line.find_first_of(",\"\x1a"), std::string_view::npos) << line;
    }
    // Steps over the CR LF. The ASSERT_NE above leaves the test when none is found; otherwise npos
    // + 2 would wrap round to 1 and the loop would start again.
    start = end + 2;
  }
}

TEST(SettingsTemplate, IsTheExampleSettingsFile) {
  EXPECT_EQ(testing::readFile(PENTRACE_SOURCE_DIR "/examples/PENTRACE.DEF"),
            std::string(kSettingsTemplate));
}

}  // namespace
}  // namespace pentrace
