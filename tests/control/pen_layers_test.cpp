#include "control/pen_layers.h"

#include <gtest/gtest.h>

#include <string>

namespace pentrace {
namespace {

// The pens given a layer, as "pen=layer" in the order of the pens; or "refused".
std::string read(std::string_view text, PenLayers layers = {}) {
  if (!readPenLayers(text, layers)) return "refused";
  std::string shown;
  for (size_t pen = 0; pen < layers.size(); ++pen) {
    if (layers[pen] == 0) continue;
    if (!shown.empty()) shown += ' ';
    shown += std::to_string(pen) + "=" + std::to_string(layers[pen]);
  }
  return shown;
}

TEST(PenLayers, ReadsPairsApartByBlanksOrCommas) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"1=1 2=21 3=20", "1=1 2=21 3=20"},
      {"1=1,2=21,3=20", "1=1 2=21 3=20"},
      {" 3=20 ,  1=1\t", "1=1 3=20"},
      {"255=255 1=100", "1=100 255=255"},
      {"2=16 2=17", "2=17"},
      {"007=016", "7=16"},
      {"", ""},
      {"  ", ""},
      // Refused: numbers outside 1 to 255, other forms.
      {"0=1", "refused"},
      {"1=0", "refused"},
      {"256=1", "refused"},
      {"1=256", "refused"},
      {"1=99999999999999999999", "refused"},
      {"1=-1", "refused"},
      {"1=1.5", "refused"},
      {"1=", "refused"},
      {"=1", "refused"},
      {"1", "refused"},
      {"1:1", "refused"},
      {"1==1", "refused"},
      {"1=1x", "refused"},
      {"a=b", "refused"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(read(text), shown) << "«" << text << "»";
}

// Entries add to what was set; a refused text changes nothing.
TEST(PenLayers, AddToTheMapOrLeaveIt) {
  PenLayers layers{};
  ASSERT_TRUE(readPenLayers("1=1 2=21", layers));
  EXPECT_EQ(read("2=120 3=20", layers), "1=1 2=120 3=20");
  EXPECT_FALSE(readPenLayers("3=20 4=0", layers));
  EXPECT_EQ(read("", layers), "1=1 2=21");
}

}  // namespace
}  // namespace pentrace
