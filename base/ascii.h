// ASCII byte classes of our own: plot files, settings and answers are bytes, never locale text.
#pragma once

#include <string>
#include <string_view>

namespace pentrace {

// The control bytes a plot gives a meaning: the default label terminator, the start of an
// escape sequence, and the end of a text file on a character device.
inline constexpr int kEtx = 3;
inline constexpr int kEsc = 27;
inline constexpr int kCtrlZ = 26;

constexpr bool isAsciiDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiUpper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isAsciiLower(int c) { return c >= 'a' && c <= 'z'; }
constexpr int toAsciiUpper(int c) { return isAsciiLower(c) ? c - 'a' + 'A' : c; }

inline std::string asciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(toAsciiUpper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace pentrace
