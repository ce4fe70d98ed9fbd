// The coordinate fields "####.######" and "#####.######" (the drawing modes') over the values a
// conversion writes into them, exact singles,
// against the slow reference: a sweep over every binade the field can hold, every single around
// the places where the count of integer digits changes, and the fractions closest to one half.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "script/exact_decimal.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

constexpr Picture kPoint("(####.###### ####.######)");
constexpr Picture kWidePoint(" (#####.###### #####.######)");

class CoordinateCheck {
 public:
  void check(float value) {
    const double v = static_cast<double>(value);
    const std::string expected = reference::numericFieldOf(v, 4, 6, true);
    compare(pictureText("####.######", {v}), expected, value, "field");
    std::string point;
    appendPicture(point, kPoint, {value, -value});
    compare(point, "(" + expected + " " + reference::numericFieldOf(-v, 4, 6, true) + ")", value,
            "point");
    // The drawing modes' wide field, one position more before the point.
    const std::string wide = reference::numericFieldOf(v, 5, 6, true);
    compare(pictureText("#####.######", {v}), wide, value, "wide field");
    std::string widePoint;
    appendPicture(widePoint, kWidePoint, {value, -value});
    compare(widePoint, " (" + wide + " " + reference::numericFieldOf(-v, 5, 6, true) + ")", value,
            "wide point");
  }
  long comparisons() const { return comparisons_; }

 private:
  void compare(const std::string& actual, const std::string& expected, float value,
               const char* form) {
    ++comparisons_;
    if (actual == expected || ++failures_ > 20) return;
    std::ostringstream shown;
    shown.precision(9);
    shown << value << " (" << std::hexfloat << value << ") as " << form;
    EXPECT_EQ(actual, expected) << shown.str();
  }
  long comparisons_ = 0;
  int failures_ = 0;
};

float singleFromBits(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

uint32_t bitsOf(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

TEST(CoordinateField, SinglesOfEveryBinadeTheFieldHolds) {
  CoordinateCheck check;
  // From far below the last decimal up to beyond the field, a few thousand per binade.
  const uint32_t from = bitsOf(std::ldexp(1.0f, -45));
  const uint32_t to = bitsOf(std::ldexp(1.0f, 15));
  for (uint32_t bits = from; bits < to; bits += 2039) check.check(singleFromBits(bits));
  for (float v : {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                  std::numeric_limits<float>::min(), 1e-30f, 1e-7f, 5e-7f, 4.9999999e-7f})
    check.check(v);
  EXPECT_GT(check.comparisons(), 400000);
}

TEST(CoordinateField, SinglesAroundEveryChangeOfTheIntegerDigits) {
  CoordinateCheck check;
  // Rounding up from 0.9999995 gives one more integer digit, from 9999.9999995 the overflow.
  for (float border : {0.0000005f, 0.9999995f, 1.0f, 9.9999995f, 10.0f, 99.9999995f, 100.0f,
                       999.9999995f, 1000.0f, 9999.9999995f, 10000.0f}) {
    float up = border;
    float down = border;
    for (int i = 0; i < 300; ++i) {
      check.check(up);
      check.check(down);
      up = std::nextafter(up, std::numeric_limits<float>::infinity());
      down = std::nextafter(down, 0.0f);
    }
  }
  EXPECT_GT(check.comparisons(), 10000);
}

TEST(CoordinateField, FractionsClosestToOneHalf) {
  // odd * 2^-7 is an exact half of the last decimal; with more binary places the fraction lies
  // one place of 2^-(k - 6) beside the half.
  CoordinateCheck check;
  std::mt19937 random(3);
  for (int k = 7; k <= 40; ++k) {
    for (int i = 0; i < 2000; ++i) {
      const uint32_t odd = (random() >> 8) | 1;
      const float v = std::ldexp(static_cast<float>(odd), -k);
      check.check(v);
      check.check(std::nextafter(v, 0.0f));
      check.check(std::nextafter(v, std::numeric_limits<float>::infinity()));
    }
  }
  EXPECT_GT(check.comparisons(), 400000);
}

TEST(CoordinateField, WrittenValues) {
  struct Case {
    float value;
    const char* written;
  };
  const Case cases[] = {
      {0.0f, "   0.000000"},         {-0.0f, "   0.000000"},        {0.5f, "   0.500000"},
      {-0.5f, "  -0.500000"},        {0.0078125f, "   0.007813"},   {-0.0078125f, "  -0.007813"},
      {-1e-30f, "  -0.000000"},      {25.4f, "  25.400000"},        {-25.4f, " -25.400000"},
      {1234.567f, "1234.567017"},    {-999.9999f, "-999.999878"},   {9999.999f, "9999.999023"},
      {-1234.5f, "%-1234.500000"},   {12345.678f, "%12345.677734"}, {0.0000005f, "   0.000000"},
      {0.99999994f, "   1.000000"},  {-99.99999f, " -99.999992"},   {1e-6f, "   0.000001"},
      {-0.99999994f, "  -1.000000"}, {-999.99994f, "-999.999939"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pictureText("####.######", {c.value}), c.written) << c.value;
  const Case wideCases[] = {
      {0.0f, "    0.000000"},        {-0.0f, "    0.000000"},       {-1e-30f, "   -0.000000"},
      {-999.99994f, " -999.999939"}, {-1000.0f, "-1000.000000"},    {-6710.0f, "-6710.000000"},
      {6710.0f, " 6710.000000"},     {9999.999f, " 9999.999023"},   {12345.678f, "12345.677734"},
      {-10000.0f, "%-10000.000000"}, {-12345.5f, "%-12345.500000"}, {-999.9999995f, "-1000.000000"},
  };
  for (const Case& c : wideCases)
    EXPECT_EQ(pictureText("#####.######", {c.value}), c.written) << c.value;
}

}  // namespace
}  // namespace pentrace
