#include <gtest/gtest.h>

#include <string>

#include "script/eagle_script.h"

namespace pentrace {
namespace {

// EAGLE 6 and later read a backslash as the escape of the next character and an exclamation
// mark as an overline; EAGLE 4 and 5, and a script whose EAGLE is not named, as themselves.
TEST(TextCharacters, EscapeTheMarksOfEagleSixAndLater) {
  struct Case {
    float version;
    const char* label;
    const char* written;
  };
  const Case cases[] = {
      {0, "[\\]^_", "[\\]^_"},
      {0, "not print!#", "not print!#"},
      {5.5f, "R/!W\\", "R/!W\\"},
      {6, "[\\]^_", "[\\\\]^_"},
      {6, "not print!#", "not print\\!#"},
      {9, "!RESET", "\\!RESET"},
      {9, "\\\\!!", "\\\\\\\\\\!\\!"},
      {9, "DON'T!", "DON''T\\!"},
      {9, "plain", "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " for EAGLE " + std::to_string(c.version));
    EagleScript script;
    script.eagleVersion = c.version;
    std::string out;
    appendTextCharacters(script, out, c.label);
    EXPECT_EQ(out, c.written);
  }
}

}  // namespace
}  // namespace pentrace
