// The readers take the plot file buffer by buffer; a token that a refill of the buffer cuts in
// two must read as if it stood in one piece.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "classic/character_source.h"
#include "classic/reader_fixture.h"
#include "classic/readers.h"
#include "support/fakes.h"

namespace pentrace::testing {
namespace {

void openSliced(PlotReader& reader, const std::string& plot, size_t slice) {
  reader.source.open(std::make_unique<SlicedInput>(plot, slice));
}

TEST(ReadersAcrossRefills, NumberTokensInPiecesReadAsWhole) {
  const std::string plot = "  123456789012,-12.5 7X 1.2.3--4;12345678901234567890,9";
  for (size_t slice : {1, 2, 3, 5, 8, 1000}) {
    SCOPED_TRACE("slice " + std::to_string(slice));
    ReaderOnText h;
    openSliced(h.reader, plot, slice);
    EXPECT_EQ(readNumberText(h.reader), "123456789012");
    EXPECT_EQ(readNumber(h.reader), -12.5f);
    EXPECT_EQ(h.reader.lastNumberEnd, ' ');
    EXPECT_EQ(readNumberText(h.reader), "7");
    EXPECT_EQ(h.reader.pushbackChar, 'X');
    EXPECT_EQ(h.reader.charPosition, 23);
    h.reader.pushbackChar = kNoChar;
    EXPECT_EQ(readNumber(h.reader), 1.2f);  // « 1.2.3--4»: the leading blank skipped
    EXPECT_EQ(readNumberAfter(h.reader, '-'), -12345678901234567890.0f);
    EXPECT_EQ(readNumber(h.reader), 9.0f);
    EXPECT_EQ(h.reader.lastNumberEnd, kNoChar);
    EXPECT_TRUE(h.reader.digitsRead);
    EXPECT_EQ(h.reader.charPosition, static_cast<float>(plot.size()));
    EXPECT_EQ(errorCodeOf([&] { readNumber(h.reader); }), kInputPastEnd);
  }
}

}  // namespace
}  // namespace pentrace::testing
