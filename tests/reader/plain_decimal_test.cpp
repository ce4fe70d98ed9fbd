#include "reader/plain_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "reader/number_value.h"

namespace pentrace {
namespace {

// The plain form: an optional minus, then digits with at most one point, 15 digits at most.
bool isPlainText(const std::string& text) {
  size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits <= 15;
}

// The correctly rounded double of a plain text, by the library's own conversion.
double referenceValue(const std::string& text) {
  bool hasDigit = text.find_first_of("0123456789") != std::string::npos;
  if (!hasDigit) return !text.empty() && text[0] == '-' ? -0.0 : 0.0;
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Every text of up to five characters over digits, "-" and "." (with the digits 0, 1, 5, 9
// standing for all), and runs of 1 to 20 digits with the point and the minus around them.
std::vector<std::string> numberTexts() {
  std::vector<std::string> texts{""};
  const std::string alphabet = "0159-.";
  for (size_t begin = 0, length = 1; length <= 5; ++length) {
    size_t end = texts.size();
    for (size_t i = begin; i < end; ++i)
      for (char c : alphabet) texts.push_back(texts[i] + c);
    begin = end;
  }
  const std::string digits = "98765432109876543210";
  for (size_t n = 1; n <= digits.size(); ++n) {
    std::string run = digits.substr(digits.size() - n);
    for (size_t point = 0; point <= n; ++point) {
      std::string text = run.substr(0, point) + "." + run.substr(point);
      texts.push_back(text);
      texts.push_back("-" + text);
    }
    texts.push_back(run);
    texts.push_back("-" + run);
    texts.push_back("0000000" + run);
  }
  return texts;
}

struct Taken {
  size_t used;
  bool plain;
  double value;
};

// Takes the text from a buffer that goes on with a comma and more bytes, or ends right after
// the text, optionally in two pieces as a refilled buffer hands them over.
Taken takeText(const std::string& text, bool bytesAfter, size_t split) {
  std::string buffer = text + (bytesAfter ? ",12345678,PU" : "");
  const char* begin = buffer.data();
  const char* end = begin + buffer.size();
  PlainDecimal plain;
  const char* p = begin;
  if (split < text.size()) {
    std::string first(text, 0, split);  // a buffer of its own, ending with the piece
    const char* firstEnd = plain.take(first.data(), first.data() + first.size());
    EXPECT_EQ(firstEnd, first.data() + first.size());
    p = begin + split;
  }
  p = plain.take(p, end);
  return {static_cast<size_t>(p - begin), plain.isPlain(), plain.isPlain() ? plain.value() : 0};
}

TEST(PlainDecimal, PlainTextsGetTheCorrectlyRoundedValue) {
  for (const std::string& text : numberTexts()) {
    SCOPED_TRACE("text «" + text + "»");
    for (bool bytesAfter : {true, false}) {
      Taken taken = takeText(text, bytesAfter, text.size());
      EXPECT_EQ(taken.used, text.size());
      EXPECT_EQ(taken.plain, isPlainText(text));
      if (!taken.plain) continue;
      double expected = referenceValue(text);
      EXPECT_EQ(taken.value, expected);
      EXPECT_EQ(std::signbit(taken.value), std::signbit(expected));
      // The general conversion agrees: a plain value never differs from numberValue's.
      EXPECT_EQ(numberValue(text), expected);
    }
  }
}

TEST(PlainDecimal, TextInTwoPiecesGivesTheSameValue) {
  for (const std::string& text :
       {std::string("123456789012345"), std::string("-1234567.8"), std::string("0.000001"),
        std::string("98765432109876543210"), std::string("1.2.3"), std::string("-.5")}) {
    Taken whole = takeText(text, true, text.size());
    for (size_t split = 0; split < text.size(); ++split) {
      SCOPED_TRACE("text «" + text + "» split at " + std::to_string(split));
      Taken pieces = takeText(text, true, split);
      EXPECT_EQ(pieces.used, whole.used);
      EXPECT_EQ(pieces.plain, whole.plain);
      EXPECT_EQ(pieces.value, whole.value);
    }
  }
}

TEST(PlainDecimal, StopsAtTheFirstByteThatIsNoNumberCharacter) {
  // Every byte but the number characters ends the run, also those that look like digits to
  // a test of only one half of the byte (":", "/", "p", 0xB0 ...).
  for (int byte = 0; byte < 256; ++byte) {
    if ((byte >= '0' && byte <= '9') || byte == '-' || byte == '.') continue;
    for (size_t at = 0; at <= 9; ++at) {
      std::string text =
          std::string("1234567890").substr(0, at) + static_cast<char>(byte) + "2345678901";
      PlainDecimal plain;
      const char* end = plain.take(text.data(), text.data() + text.size());
      ASSERT_EQ(static_cast<size_t>(end - text.data()), at) << "byte " << byte;
    }
  }
}

}  // namespace
}  // namespace pentrace
