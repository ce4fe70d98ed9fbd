// A slow reference for the number forms, built from first principles: the complete decimal
// expansion of a double with a base-10^9 big integer, and every rounding and layout step done
// on digit strings. Used to check the real formatters over many values.
#pragma once

#include <string>

namespace pentrace::reference {

// magnitude = digits * 10^exponent; digits has no leading or trailing zeros ("0" for zero).
struct DecimalString {
  std::string digits = "0";
  int exponent = 0;
  bool negative = false;
  bool isZero() const { return digits == "0"; }
};

// Every significant digit of the exact binary value.
DecimalString exactExpansion(double value);
// The first 16 significant digits, rounded at the 17th.
DecimalString sixteenDigits(double value);
// Rounds to k digits, halves away from zero.
DecimalString roundTo(DecimalString d, int k);

// The forms, from the value or from its sixteen digits (to share one expansion).
std::string singleListOf(float value);
std::string doubleListOf(double value);
std::string listOf(const DecimalString& sixteen, int k, char exponentLetter);
// One numeric field with a integer places, b decimals, with or without a point.
std::string numericFieldOf(double value, int a, int b, bool point);
std::string numericFieldOf(DecimalString sixteen, int a, int b, bool point);

}  // namespace pentrace::reference
