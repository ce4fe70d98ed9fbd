#include "script/number_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "control/errors.h"

namespace pentrace {
namespace {

struct SingleCase {
  float value;
  std::string written;
};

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
  EXPECT_EQ(integerList(std::numeric_limits<int64_t>::min()), "-9223372036854775808 ");
  EXPECT_EQ(digitText(101), "101");
  EXPECT_EQ(digitText(-5), "5");
  EXPECT_EQ(digitText(0), "0");
  EXPECT_EQ("HP" + digitText(101), "HP101");
  EXPECT_EQ(hexText(9), "9");
  EXPECT_EQ(hexText(228), "E4");
  EXPECT_EQ(hexText(0), "0");
  EXPECT_EQ(hexText(255), "FF");
  EXPECT_EQ(hexText(0xABCDEF0123456789ull), "ABCDEF0123456789");
  std::string out = "x";
  appendIntegerList(out, 7);
  appendHex(out, 16);
  appendDigitText(out, -42);
  EXPECT_EQ(out, "x 7 1042");
}

struct FieldRow {
  float value;
  std::string wide;    // "####.######"
  std::string narrow;  // "###.#####"
  std::string wider;   // "#####.######"
};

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
  EXPECT_EQ(pictureText("<###>", {}), "<");
  std::string out = "keep:";
  appendPicture(out, "   (####.###### ####.######)", {0.025f, 2.5f});
  EXPECT_EQ(out, "keep:   (   0.025000    2.500000)");
}

TEST(PictureForm, TextFieldIsTwoCharactersLeftAligned) {
  EXPECT_EQ(pictureText("$\\\\", {"E4"}), "$E4");
  EXPECT_EQ(pictureText("$\\\\", {"9"}), "$9 ");
  EXPECT_EQ(pictureText("$\\\\", {""}), "$  ");
  EXPECT_EQ(pictureText("$\\\\", {"ABC"}), "$AB");
  EXPECT_EQ(pictureText("$\\\\", {"1", "22"}), "$1 $22");
  EXPECT_EQ(pictureText("[\\\\] ###", {"x", 7}), "[x ]   7");
}

TEST(PictureForm, WrongValueKindsAndPicturesWithoutFieldsFail) {
  const auto code = [](auto&& call) {
    try {
      call();
    } catch (const PentraceError& e) {
      return e.code;
    }
    return 0;
  };
  EXPECT_EQ(code([] { pictureText("$\\\\", {5}); }), 13);
  EXPECT_EQ(code([] { pictureText("[###] =", {"5"}); }), 13);
  EXPECT_EQ(code([] { pictureText("[\\\\] ###", {"x", "y"}); }), 13);
  EXPECT_EQ(code([] { pictureText("no field here", {5}); }), 5);
  EXPECT_EQ(code([] { pictureText("", {5}); }), 5);
  EXPECT_EQ(code([] { pictureText("a \\ b . c", {"x"}); }), 5);
}

}  // namespace
}  // namespace pentrace
