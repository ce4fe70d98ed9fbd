// A picture parsed once writes what the same picture text writes: the converter's pictures
// over coordinates of every kind, restarts, short value lists, the errors and pictures with
// more fields than a parsed picture keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/errors.h"
#include "script/number_forms.h"
#include "support/error_code.h"

namespace pentrace {
namespace {

using pentrace::testing::errorCodeOf;

// These pictures have numeric fields and no text fields, so the comparisons below can feed numbers
// to any of them without meeting a kind error.
constexpr std::string_view kPictures[] = {
    "(####.###### ####.######)",
    " (####.###### ####.######)",
    "   (####.###### ####.######)",
    "(####.###### ####.######);",
    "(####.###### ####.######) ",
    "WIRE  (####.###### ####.######)",
    "WIRE (####.###### ####.######) (####.###### ####.######)",
    "CiRcLe (####.###### ####.######)",
    "CHANGE WIDTH ####.###### ;",
    "CHANGE WIDTH ###.##### ;",
    "Chang  Size #####.######",
    "[###] =",
    "[###.###] =",
    "        [###.##] =",
    "#.##",
    ".## ",
    "###.",
};

// The text already in out shows that appending keeps it. The temporary Picture lives until the
// call has returned.
std::string parsedText(std::string_view text, std::initializer_list<PictureValue> values) {
  std::string out = "before:";
  appendPicture(out, Picture(text), values);
  return out;
}

// Uses the same prefix as parsedText, so the two results can be compared directly.
std::string textText(std::string_view text, std::initializer_list<PictureValue> values) {
  std::string out = "before:";
  appendPicture(out, text, values);
  return out;
}

// Plotter coordinates times factors, as a conversion writes them, and the borders around them.
std::vector<float> coordinates() {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.5f,
                               -0.5f,
                               0.0078125f,
                               -0.0000001f,
                               1234.567f,
                               -1234.5f,
                               9999.999f,
                               12345.678f,
                               123456789.f,
                               -1e-30f,
                               std::numeric_limits<float>::denorm_min(),
                               1e38f,
                               -999.9999f,
                               0.0000005f};
  // The fixed seed repeats the engine's sequence, but how the distribution maps it to integers is
  // up to the standard library, so the coordinates can differ between platforms.
  std::mt19937 random(11);
  const float factors[] = {0.025f, 0.0254f, 25.4f / 300.0f * 7.3f, 1.0f / 3.0f, 1e-4f, 400.0f};
  std::uniform_int_distribution<int> coordinate(-40000, 400000);
  for (float factor : factors) {
    for (int i = 0; i < 3000; ++i) {
      // The product is exact in double, since a coordinate needs at most 19 bits and a single's
      // factor 24, so the value is rounded just once, to single.
      values.push_back(static_cast<float>(static_cast<double>(coordinate(random)) *
                                          static_cast<double>(factor)));
    }
  }
  return values;
}

TEST(ParsedPicture, WritesWhatThePictureTextWrites) {
  const std::vector<float> values = coordinates();
  int failures = 0;
  for (std::string_view text : kPictures) {
    // One Picture serves the whole run of values, so anything a write left behind in it would show
    // in the next comparison.
    const Picture picture(text);
    // Neighbouring values form overlapping pairs, which puts a value into the first field and
    // later into the second; one-field pictures restart for the second value. The failure count
    // spans the pictures, so after 20 mismatches the remaining ones are skipped.
    for (size_t i = 0; i + 1 < values.size() && failures < 20; ++i) {
      std::string parsed;
      std::string plain;
      appendPicture(parsed, picture, {values[i], values[i + 1]});
      appendPicture(plain, text, {values[i], values[i + 1]});
      if (parsed != plain) ++failures;
      EXPECT_EQ(parsed, plain) << text << " " << values[i] << " " << values[i + 1];
    }
  }
}

TEST(ParsedPicture, DoublesOfEveryMagnitude) {
  std::mt19937_64 random(5);
  int failures = 0;
  for (int i = 0; i < 20000 && failures < 20; ++i) {
    // Shifting by 11 leaves 53 random bits, which a double holds exactly. The exponent runs from
    // -110 to 29, so magnitudes stay below 2^82. The order of the two draws is unspecified in C++,
    // so compilers may produce different values from the same seed.
    double v =
        std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 140) - 110);
    if (random() & 1) v = -v;
    for (std::string_view text : kPictures) {
      std::string parsed = parsedText(text, {v});
      std::string plain = textText(text, {v});
      if (parsed != plain) ++failures;
      EXPECT_EQ(parsed, plain) << text << " " << v;
    }
  }
}

// In the last case ten one-digit fields get eleven values: 10 overflows to "%10" in the final
// field, and the restart writes "%11" directly after it because no literal text lies between the
// rounds.
TEST(ParsedPicture, RestartsStopsAndTextFields) {
  EXPECT_EQ(parsedText("(####.###### ####.######);", {1.0f, 2.0f, 3.0f}),
            "before:(   1.000000    2.000000);(   3.000000 ");
  EXPECT_EQ(parsedText("(####.###### ####.######);", {1.0f, 2.0f, 3.0f, 4.0f}),
            "before:(   1.000000    2.000000);(   3.000000    4.000000);");
  EXPECT_EQ(parsedText("<###>", {}), "before:<");
  EXPECT_EQ(parsedText("$\\\\", {"1", "22"}), "before:$1 $22");
  EXPECT_EQ(parsedText("[\\\\] ###", {"x", 7}), "before:[x ]   7");
  // more fields than a parsed picture keeps: written from the text
  EXPECT_EQ(parsedText("# # # # # # # # # #", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
            "before:1 2 3 4 5 6 7 8 9 %10%11 ");
}

TEST(ParsedPicture, WrongValueKindsAndPicturesWithoutFieldsFail) {
  EXPECT_EQ(errorCodeOf([] { parsedText("$\\\\", {5}); }), 13);
  EXPECT_EQ(errorCodeOf([] { parsedText("[###] =", {"5"}); }), 13);
  EXPECT_EQ(errorCodeOf([] { parsedText("no field here", {5}); }), 5);
  // A picture without fields fails even when there are no values, whereas "<###>" without values
  // just writes its leading text.
  EXPECT_EQ(errorCodeOf([] { parsedText("", {}); }), 5);
  // the text before the failing field is written
  std::string out;
  // The 1 fills the numeric field, then the 2 meets the text field and throws. Output is not
  // rolled back, so a caller that catches the error still holds the partial text.
  EXPECT_THROW(appendPicture(out, Picture("(### \\\\)"), {1, 2}), PentraceError);
  EXPECT_EQ(out, "(  1 ");
}

}  // namespace
}  // namespace pentrace
