// The tables of what is judged, and how the reference of a row is made.
#include "drawing/expectations.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace pentrace::drawing {
namespace {

namespace fs = std::filesystem;

// Both tables feed one set, so a file name may stand only once across the two of them together,
// not merely once in each.
TEST(ExpectationsTest, EveryFileHasOneRowAndEveryLeftOutFileItsReason) {
  std::set<std::string_view> names;
  for (const auto& table : {corpusExpectations(), featureExpectations()}) {
    for (const Expectation& e : table) {
      EXPECT_TRUE(names.insert(e.file).second) << e.file;
      EXPECT_FALSE(e.reason.empty()) << e.file;
      // An edit needs both halves, so a row cannot use an empty `to` to delete text.
      EXPECT_EQ(e.from.empty(), e.to.empty()) << e.file;
    }
  }
  EXPECT_TRUE(corpusExpectation("shuttle.hpgl"));
  EXPECT_FALSE(corpusExpectation("pe-7bit.plt"));
}

TEST(ExpectationsTest, ReferenceIsThePlotEditedOrAFileBesideIt) {
  fs::path dir = fs::temp_directory_path() / ("expectations-" + std::to_string(getpid()));
  fs::create_directories(dir / "reference");
  // The text to be replaced stands twice in this plot. Only the first occurrence, right after IN,
  // may change; the one after PD1,1 must come through as it was.
  std::ofstream(dir / "A.PLT") << "IN;SC0,10,0,10;\nIP5,5;\nPD1,1;SC0,10,0,10;\nIP5,5;";
  std::ofstream(dir / "reference" / "B.PLT") << "IN;AA1,1,90;";
  Expectation edited{
      "A.PLT", true, "-", 0.98, 0.8, 0.9, {}, "SC0,10,0,10;\nIP5,5;", "IP5,5;\nSC0,10,0,10;"};
  EXPECT_EQ(referenceText(edited, dir / "A.PLT"),
            "IN;IP5,5;\nSC0,10,0,10;\nPD1,1;SC0,10,0,10;\nIP5,5;");
  // The reference path is taken relative to the plot's directory. B.PLT itself is never written
  // here, so the text can only come from the file under reference/.
  Expectation twin{"B.PLT", true, "-", 0.98, 0.8, 0.9, "reference/B.PLT"};
  EXPECT_EQ(referenceText(twin, dir / "B.PLT"), "IN;AA1,1,90;");
  Expectation plain{"A.PLT", true, "-"};
  EXPECT_FALSE(referenceText(plain, dir / "A.PLT"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pentrace::drawing
