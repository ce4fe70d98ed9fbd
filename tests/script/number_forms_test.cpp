/*
 * Checks the exact text that number formatting yields: unpadded list forms for singles, doubles
 * and integers, and fields laid out by a picture string. The tests over tables compare row by row
 * with expectations that do not abort, so one wrong row still lets the later rows run. The picture
 * tests go from plain fields to overflow borders, rounding, literal text with restarts, text
 * fields and finally error codes. The tests share no state, so their order does not matter.
 */
#include "script/number_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/errors.h"
#include "support/error_code.h"

namespace pentrace {
namespace {

using pentrace::testing::errorCodeOf;

struct SingleCase {
  float value;
  std::string written;
};

// The first position holds the minus sign or a blank, a blank closes the text, and no zero stands
// before the point. Fixed layout lasts while seven digits suffice: 1234567 stays fixed but
// 12345678 becomes 1.234568E+07, and .0000001 fits in seven decimals while 1.5E-07 would need
// eight.
TEST(SingleListForm, WritesSevenSignificantDigitsFixedOrWithExponent) {
  const SingleCase cases[] = {
      {0.0f, " 0 "},
      {1.0f, " 1 "},
      {-1.0f, "-1 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {8.75f, " 8.75 "},
      {25.4f, " 25.4 "},
      {3.14159265f, " 3.141593 "},
      {2.0f / 3.0f, " .6666667 "},
      {0.1f, " .1 "},
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {10000000.0f, " 1E+07 "},
      {0.0000001f, " .0000001 "},
      {0.00000015f, " 1.5E-07 "},
      {0.00000001f, " 1E-08 "},
      {-65000.0f, "-65000 "},
      // edges: negative zero, the largest and smallest singles, a carry into a new digit
      {-0.0f, " 0 "},
      {std::numeric_limits<float>::max(), " 3.402823E+38 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
      {9999999.5f, " 1E+07 "},
      {99999.99f, " 99999.99 "},
      {0.00001f, " .00001 "},
      {1e-7f * 1.2345f, " 1.2345E-07 "},
  };
  for (const SingleCase& c : cases) EXPECT_EQ(singleList(c.value), c.written) << c.value;
}

// The same layout with its limit at sixteen digits: 1e15 has sixteen and stays fixed, 1e16 would
// need seventeen and takes the exponent. On the small side 1e-16 still fits in sixteen decimals
// and 1e-17 does not.
TEST(DoubleListForm, KeepsSixteenDigitsWithExponentLetterD) {
  const struct {
    double value;
    std::string written;
  } cases[] = {
      {0.35, " .35 "},
      {1.0 / 3.0, " .3333333333333333 "},
      {1e17, " 1D+17 "},
      {-0.0, " 0 "},
      {1e15, " 1000000000000000 "},
      {1e16, " 1D+16 "},
      {1e-16, " .0000000000000001 "},
      {1e-17, " 1D-17 "},
      {-2.5, "-2.5 "},
      {std::numeric_limits<double>::max(), " 1.797693134862316D+308 "},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324 "},
      {123456789012345678.0, " 1.234567890123457D+17 "},
  };
  for (const auto& c : cases) EXPECT_EQ(doubleList(c.value), c.written) << c.value;
}

TEST(IntegerForms, ListFormDigitTextAndHexadecimal) {
  EXPECT_EQ(integerList(101), " 101 ");
  EXPECT_EQ(integerList(-5), "-5 ");
  EXPECT_EQ(integerList(0), " 0 ");
  EXPECT_EQ(integerList(-32768), "-32768 ");
  // The smallest int64_t has no positive counterpart in its own type, so negating it as signed
  // would overflow; this row holds the conversion to the full magnitude.
  EXPECT_EQ(integerList(std::numeric_limits<int64_t>::min()), "-9223372036854775808 ");
  EXPECT_EQ(digitText(101), "101");
  // Digit text drops the sign as well as the blanks, which lets it be joined straight onto a name.
  EXPECT_EQ(digitText(-5), "5");
  EXPECT_EQ(digitText(0), "0");
  EXPECT_EQ("HP" + digitText(101), "HP101");
  EXPECT_EQ(hexText(9), "9");
  EXPECT_EQ(hexText(228), "E4");
  EXPECT_EQ(hexText(0), "0");
  EXPECT_EQ(hexText(255), "FF");
  // The argument is taken as a full 64-bit unsigned value; its upper half must survive.
  EXPECT_EQ(hexText(0xABCDEF0123456789ull), "ABCDEF0123456789");
  std::string out = "x";
  appendIntegerList(out, 7);
  appendHex(out, 16);
  appendDigitText(out, -42);
  // The append forms add to what is there, each with its own blanks or none: "x", then " 7 ", then
  // "10" for 16 in hexadecimal, then "42" for -42.
  EXPECT_EQ(out, "x 7 1042");
}

struct FieldRow {
  // A single, so the fields show the digits of its binary value: 1234.567f widens to
  // 1234.5670166..., which six decimals write as 1234.567017.
  float value;
  std::string wide;    // "####.######"
  std::string narrow;  // "###.#####"
  std::string wider;   // "#####.######"
};

// The sign takes one of the integer positions, so "####.######" holds 1234.5 but not -1234.5,
// which comes out longer than the picture and marked with "%". No digits are dropped to make a
// value fit.
TEST(PictureForm, NumericFieldsOfTheThreeCoordinateWidths) {
  const FieldRow rows[] = {
      {0.0f, "   0.000000", "  0.00000", "    0.000000"},
      {0.5f, "   0.500000", "  0.50000", "    0.500000"},
      {-0.5f, "  -0.500000", " -0.50000", "   -0.500000"},
      {25.4f, "  25.400000", " 25.40000", "   25.400000"},
      {-25.4f, " -25.400000", "-25.40000", "  -25.400000"},
      {0.0078125f, "   0.007813", "  0.00781", "    0.007813"},
      {-0.0000001f, "  -0.000000", " -0.00000", "   -0.000000"},
      {1234.5f, "1234.500000", "%1234.50000", " 1234.500000"},
      {-1234.5f, "%-1234.500000", "%-1234.50000", "-1234.500000"},
      {1234.567f, "1234.567017", "%1234.56702", " 1234.567017"},
      {12345.678f, "%12345.677734", "%12345.67773", "12345.677734"},
      {123456789.0f, "% 123.456792E+06", "% 12.34568E+07", "%123456792.000000"},
      {-123456789.0f, "%-123.456792E+06", "%-12.34568E+07", "%-1234.567920E+05"},
  };
  for (const FieldRow& r : rows) {
    EXPECT_EQ(pictureText("####.######", {r.value}), r.wide) << r.value;
    EXPECT_EQ(pictureText("###.#####", {r.value}), r.narrow) << r.value;
    EXPECT_EQ(pictureText("#####.######", {r.value}), r.wider) << r.value;
  }
}

// The values are doubles because singles near 9999.9999995 lie about a thousandth apart and could
// not mark both sides of a border.
struct BorderCase {
  const char* picture;
  double value;
  std::string written;
};

// Where a field changes its layout: rounding up into one more integer digit, the sign taking
// the last integer position, the "%" forms, and the switch to the exponent layout.
TEST(PictureForm, OverflowBordersOfEachFieldWidth) {
  // In these rows the exponent layout starts once integer digits plus minus sign exceed the
  // field's integer positions by more than four: "####.######" still writes 99999999 in full,
  // while 100000000 and -10000000 switch. There the first integer position is kept for the sign,
  // leaving three digits, as in "% 100.000000E+06". Rounding can carry there too: 999999999999
  // would be 999.999999999E+09, rounds to 1000 and is written as 100.000000E+10.
  const BorderCase cases[] = {
      {"####.######", 9999.9999994, "9999.999999"},
      {"####.######", 9999.9999995, "%10000.000000"},
      {"####.######", -999.9999994, "-999.999999"},
      {"####.######", -999.99999950001, "%-1000.000000"},
      // 16 digits 9999999999499999|8 round up to ...500000, which then rounds up again
      {"####.######", 9999.9999995, "%10000.000000"},
      {"####.######", 99999999.0, "%99999999.000000"},
      {"####.######", 100000000.0, "% 100.000000E+06"},
      {"####.######", -9999999.0, "%-9999999.000000"},
      {"####.######", -10000000.0, "%-100.000000E+05"},
      {"####.######", 999999499999.0, "% 999.999500E+09"},
      {"####.######", 999999999999.0, "% 100.000000E+10"},
      {"###.#####", 999.999994, "999.99999"},
      {"###.#####", 999.999995, "%1000.00000"},
      {"###.#####", -99.999995, "%-100.00000"},
      {"###.#####", 9999999.0, "%9999999.00000"},
      {"###.#####", 10000000.0, "% 10.00000E+06"},
      {"#####.######", 99999.9999995, "%100000.000000"},
      {"#####.######", -9999.9999995, "%-10000.000000"},
      {"#####.######", 999999999.0, "%999999999.000000"},
      {"#####.######", 1e9, "% 1000.000000E+06"},
      {"###", 999.4, "999"},
      {"###", 999.5, "%1000"},
      {"###", -99.5, "%-100"},
      {"###", -0.4, " -0"},
      {"###", 0.5, "  1"},
      {"###", 1e6, "%1000000"},
      {"###", 1e7, "% 10E+06"},
      {"###.##", 0.125, "  0.13"},
      {"###.##", -0.125, " -0.13"},
      {"###.##", 0.115, "  0.12"},  // the double nearest 0.115 has 16 digits 1150000000000000
      {"###.###", 0.0625, "  0.063"},
      {"###.###", -0.0005, " -0.001"},
      {"###.###", -0.00049, " -0.000"},
      {"#.##", -0.5, "-.50"},
      {".##", 0.5, ".50"},
      {".##", -0.5, "%-.50"},
  };
  for (const BorderCase& c : cases) {
    EXPECT_EQ(pictureText(c.picture, {c.value}), c.written) << c.picture << " " << c.value;
  }
}

// The digits behind a field come from the value's first 16 significant digits, rounded at the
// 17th, not from its full binary expansion.
TEST(PictureForm, RoundsTheSixteenDigitsNotTheBinaryValue) {
  // 0.0078125 is exact: half of the sixth decimal rounds up, in both signs
  EXPECT_EQ(pictureText("####.######", {0.0078125}), "   0.007813");
  EXPECT_EQ(pictureText("####.######", {-0.0078125}), "  -0.007813");
  // just below the half in binary (1.00000049999999984...), but its 16 digits
  // 1000000499999999|8 round up to the half, which rounds up again
  EXPECT_EQ(pictureText("####.######", {std::nextafter(1.0000005, 0.0)}), "   1.000001");
  // far enough below that the 16 digits see it
  EXPECT_EQ(pictureText("####.######", {1.00000049999999}), "   1.000000");
  // In contrast to the neighbour of 1.0000005, this one's sixteen digits are 7812499999999999,
  // still below the half, so the sixth decimal stays 2.
  EXPECT_EQ(pictureText("####.######", {std::nextafter(0.0078125, 0.0)}), "   0.007812");
  // places beyond the sixteenth digit are zeros
  EXPECT_EQ(pictureText("#####.###############", {1234.567}), " 1234.567000000000000");
  // The widened single is 1234.5670166015625, seventeen digits; the last 5 rounds the sixteenth up
  // to 3, and zeros fill the remaining three of the fifteen places.
  EXPECT_EQ(pictureText("#####.###############", {1234.567f}), " 1234.567016601563000");
  // subnormals and the smallest values round to zero; a negative one keeps its sign
  EXPECT_EQ(pictureText("####.######", {std::numeric_limits<double>::denorm_min()}), "   0.000000");
  EXPECT_EQ(pictureText("####.######", {-std::numeric_limits<float>::denorm_min()}), "  -0.000000");
  // A negative zero gets no minus, unlike a tiny negative value that rounds to zero, so the sign
  // bit alone must not decide.
  EXPECT_EQ(pictureText("####.######", {-0.0}), "   0.000000");
  EXPECT_EQ(pictureText("####.######", {0.0000005}), "   0.000001");
  EXPECT_EQ(pictureText("####.######", {0.00000049}), "   0.000000");
  // the largest double in the exponent layout, three exponent digits
  EXPECT_EQ(pictureText("####.######", {std::numeric_limits<double>::max()}), "% 179.769313E+306");
}

TEST(ListForms, HalvesAndDigitsOfTheBinaryValue) {
  // the single 0.1 widens to .100000001490116..., rounded to seven digits
  EXPECT_EQ(singleList(0.1f), " .1 ");
  EXPECT_EQ(doubleList(0.1f), " .1000000014901161 ");
  EXPECT_EQ(singleList(0.125f), " .125 ");
  // This single is exactly halfway between two whole numbers; the half rounds up, and the result
  // still has seven digits, so it stays fixed.
  EXPECT_EQ(singleList(8388607.5f), " 8388608 ");
  EXPECT_EQ(singleList(-1e-30f), "-1E-30 ");
  EXPECT_EQ(doubleList(0.1 + 0.2), " .3 ");  // .30000000000000004440...
  EXPECT_EQ(doubleList(123456789012345.6), " 123456789012345.6 ");
  EXPECT_EQ(doubleList(1e-300), " 1D-300 ");
  EXPECT_EQ(doubleList(-0.5), "-.5 ");
}

// Text around a field is copied as it stands, so an overflowing value pushes the closing bracket
// to the right: "[###]" grows from five characters to seven for 1000.
TEST(PictureForm, IntegerAndShortPictures) {
  EXPECT_EQ(pictureText("[###] =", {101}), "[101] =");
  EXPECT_EQ(pictureText("[###] =", {5}), "[  5] =");
  EXPECT_EQ(pictureText("[###] =", {-5}), "[ -5] =");
  EXPECT_EQ(pictureText("[###] =", {0.0}), "[  0] =");
  EXPECT_EQ(pictureText("[###] =", {1000}), "[%1000] =");
  EXPECT_EQ(pictureText("[###] =", {-32768}), "[%-32768] =");
  EXPECT_EQ(pictureText("[###.###] =", {1}), "[  1.000] =");
  EXPECT_EQ(pictureText("        [###.##] =", {0.005}), "        [  0.01] =");
  EXPECT_EQ(pictureText("        [###.##] =", {-0.004}), "        [ -0.00] =");
  EXPECT_EQ(pictureText("CHANGE WIDTH ###.##### ;", {0.0125f}), "CHANGE WIDTH   0.01250 ;");
  EXPECT_EQ(pictureText("Chang  Size #####.######", {0.21875f}), "Chang  Size     0.218750");
}

// After a value the literal text up to the next field is written, and a new round begins only if a
// value is left for it. With three values the third uses the first field again, its following
// blank is written, and the second field finds nothing and ends the output.
TEST(PictureForm, PointsLiteralsAndRestarts) {
  EXPECT_EQ(pictureText("(####.###### ####.######)", {100.0f, -25.4f}),
            "( 100.000000  -25.400000)");
  EXPECT_EQ(pictureText("WIRE (####.###### ####.######) (####.###### ####.######)",
                        {1.0f, 2.0f, 3.0f, 4.0f}),
            "WIRE (   1.000000    2.000000) (   3.000000    4.000000)");
  // The picture starts again while values remain ...
  EXPECT_EQ(pictureText("(####.###### ####.######);", {1.0f, 2.0f, 3.0f, 4.0f}),
            "(   1.000000    2.000000);(   3.000000    4.000000);");
  // ... and stops right after the last value's following literal text.
  EXPECT_EQ(pictureText("(####.###### ####.######);", {1.0f, 2.0f, 3.0f}),
            "(   1.000000    2.000000);(   3.000000 ");
  EXPECT_EQ(pictureText("(####.###### ####.######);", {1.0f}), "(   1.000000 ");
  // Without values the text before the first field is still written, but nothing from the field
  // on.
  EXPECT_EQ(pictureText("<###>", {}), "<");
  std::string out = "keep:";
  appendPicture(out, "   (####.###### ####.######)", {0.025f, 2.5f});
  EXPECT_EQ(out, "keep:   (   0.025000    2.500000)");
}

// Each pair of backslashes in the source is one character, so the field is two backslashes and two
// characters wide. Short text is padded on the right and long text is cut, whereas a number too
// wide for its field keeps its digits.
TEST(PictureForm, TextFieldIsTwoCharactersLeftAligned) {
  EXPECT_EQ(pictureText("$\\\\", {"E4"}), "$E4");
  EXPECT_EQ(pictureText("$\\\\", {"9"}), "$9 ");
  EXPECT_EQ(pictureText("$\\\\", {""}), "$  ");
  EXPECT_EQ(pictureText("$\\\\", {"ABC"}), "$AB");
  EXPECT_EQ(pictureText("$\\\\", {"1", "22"}), "$1 $22");
  EXPECT_EQ(pictureText("[\\\\] ###", {"x", 7}), "[x ]   7");
}

// Code 13 reports a number meeting a text field or text meeting a number field. Code 5 reports a
// picture without any field, which could be repeated forever without using up a value.
TEST(PictureForm, WrongValueKindsAndPicturesWithoutFieldsFail) {
  EXPECT_EQ(errorCodeOf([] { pictureText("$\\\\", {5}); }), 13);
  EXPECT_EQ(errorCodeOf([] { pictureText("[###] =", {"5"}); }), 13);
  EXPECT_EQ(errorCodeOf([] { pictureText("[\\\\] ###", {"x", "y"}); }), 13);
  EXPECT_EQ(errorCodeOf([] { pictureText("no field here", {5}); }), 5);
  EXPECT_EQ(errorCodeOf([] { pictureText("", {5}); }), 5);
  // A single backslash and a point with no # beside it are literal text, so this picture has no
  // field either.
  EXPECT_EQ(errorCodeOf([] { pictureText("a \\ b . c", {"x"}); }), 5);
}

}  // namespace
}  // namespace pentrace
