// The readers take the plot file buffer by buffer; a token that a refill of the buffer cuts in
// two must read as if it stood in one piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "reader/character_source.h"
#include "reader/reader_fixture.h"
#include "reader/readers.h"
#include "support/plot_harness.h"

namespace pentrace::testing {
namespace {

// A plot file that hands out at most slice bytes per read, as a slow pipe does.
class SlicedInput : public InputFile {
 public:
  SlicedInput(std::string data, size_t slice) : data_(std::move(data)), slice_(slice) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = std::min({size, slice_, data_.size() - pos_});
    data_.copy(buffer, n, pos_);
    pos_ += n;
    return n;
  }
  bool isCharacterDevice() const override { return false; }

 private:
  std::string data_;
  size_t slice_;
  size_t pos_ = 0;
};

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

// A plot with pairs, blanks inside pairs, labels, hand-backs and texts that are not plain:
// every slice size gives the script, console and position of the plot read in one piece.
TEST(ReadersAcrossRefills, ScanGivesTheSameConversionForEverySlice) {
  const std::string plot =
      "IN;SP1;PU100,100;PD200,100,200,200;PU;PA0,0;PD;PA50,0;\r\n"
      "PR;PD10,0,0,10;PU;PR5,5;PA;LBPART 17\x03;DT*;LBR12*;"
      "PD 10 20 30 40;PD100,200PU;PD;10X20,PU;PD;-10,-20;PD;+5,5;"
      "PD 1.2.3,--4 ;PD12345678901234567,0.0000000000000001;WG;P1;pu10,20;\r\n";
  PlotHarness whole;
  std::string expected = whole.convert(plot);
  for (size_t slice = 1; slice <= 9; ++slice) {
    SCOPED_TRACE("slice " + std::to_string(slice));
    PlotHarness h;
    openSliced(h.reader, plot, slice);
    h.script.writer.open(h.files.createFile("BOARD.SCR"));
    try {
      Interpreter in = h.interpreter();
      interpretPlotFile(in);
    } catch (const PentraceError& error) {
      EXPECT_EQ(error.code, kInputPastEnd);
    }
    h.script.writer.close();
    EXPECT_EQ(h.files.files["BOARD.SCR"], expected);
    EXPECT_EQ(h.consoleText(), whole.consoleText());
    EXPECT_EQ(h.reader.charPosition, whole.reader.charPosition);
    EXPECT_EQ(h.reader.pushbackChar, whole.reader.pushbackChar);
  }
}

}  // namespace
}  // namespace pentrace::testing
