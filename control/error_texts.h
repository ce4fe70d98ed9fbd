// The texts shown for error codes 1 to 76; index 0 is never shown.
#pragma once

#include <array>
#include <string_view>

namespace pentrace {

inline constexpr int kErrorTextCount = 77;
extern const std::array<std::string_view, kErrorTextCount> ErrorTexts;

// The text of a code, or "Unprintable error" for a code outside the table.
std::string_view errorText(int code);

}  // namespace pentrace
