/*
 * Pins some error texts with their misspellings, so correcting one fails here, and the text
 * errorText gives for 99.
 */
#include <gtest/gtest.h>

#include "control/error_texts.h"

namespace pentrace {
namespace {

TEST(ErrorTexts, KeepTheirOddSpellings) {
  EXPECT_EQ(ErrorTexts[15], "String to long");
  EXPECT_EQ(ErrorTexts[67], "To many files");
  EXPECT_EQ(ErrorTexts[76], "Path not Found");
  EXPECT_EQ(errorText(99), "Unprintable error");
}

}  // namespace
}  // namespace pentrace
