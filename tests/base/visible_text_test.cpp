/*
 * Pins down two helpers for text that may hold raw bytes. visibleText writes control and malformed
 * bytes as \xHH and leaves whole UTF-8 characters alone, and bytesOfCharacters turns a limit in
 * characters into a length in bytes that does not split a character.
 */
#include "base/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pentrace {
namespace {

TEST(VisibleText, ControlBytesAndBrokenCharactersBecomeEscapes) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"BOARD.PLT", "BOARD.PLT"},
      {"a b~!\\/\"'.plt", "a b~!\\/\"'.plt"},
      {"\x1b[2J\x07\t\r\n", "\\x1B[2J\\x07\\x09\\x0D\\x0A"},
      {std::string("nul\0!", 5) + "\x7f", "nul\\x00!\\x7F"},
      // Whole characters stay; a C1 control (CSI) and stray or cut bytes do not.
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"\xc2\x9b"
       "2J\xc2\xa0",
       "\\xC2\\x9B2J\xc2\xa0"},
      {"\x9b"
       "2J",
       "\\x9B2J"},
      {"ABCD\xc3", "ABCD\\xC3"},
      {"\xe2\x82"
       "x",
       "\\xE2\\x82x"},
      {"\xc0\xaf", "\\xC0\\xAF"},
  };
  for (const Case& c : cases) EXPECT_EQ(visibleText(c.text), c.shown) << c.shown;
}

TEST(VisibleText, CharactersAreCountedWhole) {
  EXPECT_EQ(bytesOfCharacters("MYBOARD", 5), 5u);
  EXPECT_EQ(bytesOfCharacters("AB", 5), 2u);
  // Four ASCII bytes and the two-byte character make five characters, so the cut falls at byte 6,
  // before X.
  EXPECT_EQ(bytesOfCharacters("ABCD\xc3\xa9X", 5), 6u);
  EXPECT_EQ(bytesOfCharacters("ABCD\xc3", 5), 5u);
  // Stray continuation bytes count as one character each, so malformed text still obeys the limit.
  EXPECT_EQ(bytesOfCharacters("\xa9\xa9\xa9\xa9\xa9\xa9", 5), 5u);
  EXPECT_EQ(bytesOfCharacters("\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 1), 4u);
}

}  // namespace
}  // namespace pentrace
