// Cutting numbers and mnemonic or label texts out of the plot file.
#pragma once

#include <string_view>

#include "control/run.h"

namespace pentrace {

// Number characters of one token; the separator behind it is consumed, any other character is
// handed back. The view lives in run.numberText until the next call.
std::string_view readNumberText(Run& run);
// The same with first standing before the token's characters (the start of a coordinate pair,
// already taken at instruction level); digitsRead tells of the token alone.
std::string_view readNumberTextAfter(Run& run, char first);
// Up to count characters (0: no limit), ended by a terminator, which is consumed. The view
// lives in run.mnemonicText until the next call.
std::string_view readMnemonicText(Run& run, int count);
// One number token's value, rounded to a single; too large for a single fails with code 6.
// The value is singleValue(numberValue(readNumberText(run))); the text is not kept.
float readNumber(Run& run);
// The same for first followed by the token, as readNumberTextAfter reads it.
float readNumberAfter(Run& run, char first);

}  // namespace pentrace
