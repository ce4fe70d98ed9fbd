// The value of a number text: the one strict conversion, for the plot file, PENTRACE.DEF and
// typed answers alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pentrace {

// Value of the longest beginning of text that forms a number: optional sign, digits with at
// most one point, optional exponent (E or D); blanks, tabs and line feeds are skipped anywhere;
// &H hexadecimal and &O octal integers. No digit gives 0. Up to 18 significant digits count.
// A value too large for a double fails with code 6 (Overflow).
double numberValue(std::string_view text);

// The same, also telling how many bytes of text the number took (skipped blanks included),
// so that an answer can be checked to be one number and nothing else.
double numberValue(std::string_view text, size_t& used);

// A number token of the plot file (digits, points and minus signs) shortened in place to a
// text of at most a few hundred bytes with the same numberValue, also once more number
// characters are appended to both. Returns true when no character appended can change the
// value any more (the text has settled); then appending may stop. Keeps memory bounded for a
// token of any length.
bool condenseNumberText(std::string& text);

// A value stored as a single: rounded to the nearest single; a value whose single would be
// infinite fails with code 6 (Overflow).
float singleValue(double value);

// The nearest integer, a half going to the even neighbour.
double roundHalfEven(double value);

}  // namespace pentrace
