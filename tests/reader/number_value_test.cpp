/*
 * Pins down how numberValue turns the start of a text into a double and how many bytes it takes,
 * then checks that condenseNumberText can shorten a long number without changing that result.
 * Tables of text, value and byte count run through one parameterized body, while texts too large
 * for a double are expected to throw instead. The condensing test uses numberValue itself as the
 * reference: both the full and the shortened text are converted and their outcomes compared as
 * strings, so errors and signed zeros compare like values.
 */
#include "reader/number_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/errors.h"

namespace pentrace {
namespace {

struct ValueCase {
  std::string text;
  double value;
  // Bytes taken from the front of the text, counting skipped blanks and an exponent mark without
  // digits: "1E" gives 2, "  3 x" gives 4.
  size_t used;
};

class NumberValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumberValueTest, TakesTheLongestNumberBeginning) {
  const ValueCase& c = GetParam();
  // No case expects 99, so a call that leaves the count unset fails even where 0 is due.
  size_t used = 99;
  double value = numberValue(c.text, used);
  // Exact comparison: the value must be the correctly rounded double.
  EXPECT_EQ(value, c.value) << "text «" << c.text << "»";
  // 0.0 == -0.0 holds, so the value comparison alone would miss a lost minus.
  EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << "text «" << c.text << "»";
  EXPECT_EQ(used, c.used) << "text «" << c.text << "»";
}

// A second point or a later minus ends the number: "1.2.3" stops after three bytes as 1.2. A lone
// minus is taken and yields negative zero, hence "--5" gives -0.0 with one byte used.
INSTANTIATE_TEST_SUITE_P(PlotNumberTexts, NumberValueTest,
                         ::testing::Values(ValueCase{"", 0.0, 0}, ValueCase{"-", -0.0, 1},
                                           ValueCase{".", 0.0, 1}, ValueCase{"100", 100.0, 3},
                                           ValueCase{"-12.5", -12.5, 5}, ValueCase{".5", 0.5, 2},
                                           ValueCase{"5.", 5.0, 2}, ValueCase{"007", 7.0, 3},
                                           ValueCase{"1-2", 1.0, 1}, ValueCase{"--5", -0.0, 1},
                                           ValueCase{"1.2.3", 1.2, 3}, ValueCase{"-.5-", -0.5, 3}));

// Blanks, tabs and line ends are skipped even between digits, so "1 0 1 6" is 1016 over all seven
// bytes. E and D mark an exponent in either case, but only after a number has begun: "E5" takes
// nothing.
INSTANTIATE_TEST_SUITE_P(SignsExponentsAndBlanks, NumberValueTest,
                         ::testing::Values(ValueCase{"+7", 7.0, 2}, ValueCase{"1E3", 1000.0, 3},
                                           ValueCase{"1e3", 1000.0, 3}, ValueCase{"25D-1", 2.5, 5},
                                           ValueCase{"2.5d+2", 250.0, 6}, ValueCase{"1E", 1.0, 2},
                                           ValueCase{"1E+", 1.0, 3}, ValueCase{"E5", 0.0, 0},
                                           ValueCase{"1 0 1 6", 1016.0, 7},
                                           ValueCase{" \t\n12\t.5\n", 12.5, 9},
                                           ValueCase{"1 E 2", 100.0, 5}, ValueCase{"12,5", 12.0, 2},
                                           ValueCase{"  3 x", 3.0, 4}, ValueCase{"x3", 0.0, 0},
                                           ValueCase{"0.000", 0.0, 5}, ValueCase{"-0", -0.0, 2}));

// A digit outside the base ends the number, as the 8 in "&o78". Sixteen F digits are 2^64 - 1,
// which as a double rounds to 2^64.
INSTANTIATE_TEST_SUITE_P(HexadecimalAndOctal, NumberValueTest,
                         ::testing::Values(ValueCase{"&H1F", 31.0, 4}, ValueCase{"&hff", 255.0, 4},
                                           ValueCase{"&O17", 15.0, 4}, ValueCase{"&o78", 7.0, 3},
                                           ValueCase{" &H 1 0", 16.0, 7}, ValueCase{"&H", 0.0, 2},
                                           ValueCase{"&X1", 0.0, 0},
                                           ValueCase{"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0,
                                                     18}));

INSTANTIATE_TEST_SUITE_P(
    SignificantDigits, NumberValueTest,
    ::testing::Values(
        // The 19th digit and beyond take no part, but still count for the magnitude.
        ValueCase{"1234567890123456789", 123456789012345678e1, 19},
        ValueCase{"0.0000001234567890123456789", 1.23456789012345678e-7, 27},
        ValueCase{"99999999999999999999", 999999999999999999e2, 20},
        // Correct rounding of the kept digits, not digit-by-digit accumulation.
        ValueCase{"0.1", 0.1, 3}, ValueCase{"2.2250738585072014E-308", 2.2250738585072014e-308, 23},
        ValueCase{"9007199254740993", 9007199254740992.0, 16},
        ValueCase{"1.7976931348623157E308", 1.7976931348623157e308, 22},
        ValueCase{"1E-400", 0.0, 6}, ValueCase{"-1E-400", -0.0, 7},
        ValueCase{"4.9E-324", 4.9e-324, 8}));

TEST(NumberValue, FailsWithOverflowBeyondADouble) {
  // The decimal texts exceed the largest double, about 1.798E308, some by their digits and
  // exponent together: eighteen nines with E291 come to about 1E309. The hexadecimal one is 2^64,
  // far within a double's range, yet it must fail too, one above the largest value accepted in the
  // table.
  for (const char* text : {"1E309", "-1E400", "1.8E308", "999999999999999999E291", "1E99999999999",
                           "&H10000000000000000"}) {
    try {
      numberValue(text);
      ADD_FAILURE() << "no failure for «" << text << "»";
    } catch (const PentraceError& e) {
      EXPECT_EQ(e.code, kOverflow) << "text «" << text << "»";
    }
  }
}

}  // namespace
}  // namespace pentrace

namespace pentrace {
namespace {

// The outcome of numberValue: the value's bits (the sign of a zero included), or the overflow.
std::string outcome(const std::string& text) {
  try {
    double value = numberValue(text);
    char bits[64];
    // Hexadecimal floating-point output is exact, so two doubles differing in the last bit give
    // different strings, and negative zero keeps its minus.
    std::snprintf(bits, sizeof bits, "%a", value);
    return bits;
  } catch (const PentraceError& error) {
    return "error " + std::to_string(error.code);
  }
}

// Digits cycle from 1 to 9 and never include 0, so each one is significant and a dropped or
// shifted digit shows up in the value.
std::string significant(size_t count) {
  std::string digits;
  for (size_t i = 0; i < count; ++i) digits += static_cast<char>('1' + i % 9);
  return digits;
}

// Every shape a long plot number can take, condensed, keeps its value, and keeps it too with
// more number characters behind it (or, once settled, whatever follows).
TEST(CondensedNumberText, KeepsTheValueAlsoWithMoreCharactersBehind) {
  // Each suffix continues a number differently: more digits, a first or second point, or a minus
  // that ends it.
  const std::string suffixes[] = {"", "7", "0000", ".5", "-", "99999999999999999999", "0.0.1"};
  int checked = 0;
  for (const char* sign : {"", "-"})
    for (size_t zeros : {0, 5, 600})
      for (size_t whole : {0, 3, 17, 18, 19, 399, 400, 401, 700})
        for (bool point : {false, true})
          for (size_t fractionZeros : {0, 3, 401, 700})
            for (size_t fraction : {0, 5, 17, 18, 40, 700})
              for (const char* stop : {"", "-", ".", "-123"}) {
                // Without a point the fraction parts would only be more whole digits, so those
                // combinations are skipped.
                if (!point && (fractionZeros > 0 || fraction > 0)) continue;
                std::string text = sign + std::string(zeros, '0') + significant(whole) +
                                   (point ? "." : "") + std::string(fractionZeros, '0') +
                                   significant(fraction) + stop;
                std::string condensed = text;
                bool settled = condenseNumberText(condensed);
                ASSERT_LE(condensed.size(), 900u) << text.substr(0, 80);
                for (const std::string& more : suffixes) {
                  // A settled text is compared alone against the full text with the suffix, which
                  // also proves that the suffix could not have changed the full text's value.
                  std::string behind = settled ? "" : more;
                  // Whole parts of 399 or more digits overflow, so here the error strings must
                  // match. ASSERT stops at the first mismatch rather than reporting thousands.
                  ASSERT_EQ(outcome(condensed + behind), outcome(text + more))
                      << "text of " << text.size() << " bytes: " << text.substr(0, 60)
                      << "... with " << more << (settled ? " (settled)" : "");
                  ++checked;
                }
              }
  // The loops make 5400 texts with 7 suffixes each, 37800 checks; the bound catches a skip
  // condition that drops too many.
  EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace pentrace
