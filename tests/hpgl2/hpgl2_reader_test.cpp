// The HP-GL/2 reader: each plot text read to its end and written out as one line per
// instruction (the mnemonic and its numbers, a label's text in brackets, a PE's bytes in hex).
#include "hpgl2/hpgl2_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/string_plot.h"

namespace pentrace::testing {
namespace {

// The format drops trailing zeros, so 5.0 comes out as "5", while a huge value takes an exponent,
// as in "1e+40". A sign, ten digits, a point and an exponent fit well within the 32 characters.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// Some instructions carry data that is not a list of numbers, so the mnemonic decides which call
// reads it, and that call must come before the next nextInstruction(). An instruction without a
// branch of its own is read as numbers.
std::string transcript(const std::string& plot) {
  PlotSource source;
  openStringPlot(source, plot);
  Hpgl2Reader reader(source);
  std::string out;
  while (reader.nextInstruction()) {
    out += reader.mnemonic();
    if (reader.mnemonic() == "LB") {
      std::string text;
      reader.readLabel(text);
      out += '[';
      out += text;
      out += ']';
    } else if (reader.mnemonic() == "DT") {
      reader.readTerminator();
      out += '[';
      // The terminator is written as its decimal code, followed by the mode in DT's own sense: 0
      // when it prints, 1 when it does not. "DT#,0;" thus gives "DT[35,0]".
      out += std::to_string(reader.labelTerminator());
      out += reader.terminatorPrints() ? ",0]" : ",1]";
    } else if (reader.mnemonic() == "CO") {
      reader.skipComment();
    } else if (reader.mnemonic() == "PE") {
      // The byte is held in an int so that kEnd can differ from every byte value. A blank, two hex
      // digits and the closing null fill the four characters exactly, so bytes must arrive as 0 to
      // 255.
      for (int c; (c = reader.nextEncodedByte()) != Hpgl2Reader::kEnd;) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", c);
        out += hex;
      }
    } else {
      // Only the first two numbers are read: the reader skips the rest itself.
      double v;
      // The count is tested before the call, so a third number is never asked for. From
      // "PD1,2,3,4,5,6;" the values 3 to 6 stay unread, and the next instruction must still start
      // at PU.
      for (int i = 0; i < 2 && reader.nextNumber(v); ++i) {
        out += ' ';
        out += number(v);
      }
    }
    out += "\n";
  }
  // The totals are complete only after the last instruction. Zero counts are left out, so a case
  // that expects no such line also asserts that nothing was stray or cut.
  const Hpgl2ReadCounts& counts = reader.counts();
  if (counts.strayBytes != 0) out += "stray " + std::to_string(counts.strayBytes) + "\n";
  if (counts.labelBytesCut != 0) out += "cut " + std::to_string(counts.labelBytesCut) + "\n";
  return out;
}

struct ReaderCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string plot;
  std::string expected;
};

class Hpgl2ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(Hpgl2ReaderTest, ReadsInstructions) {
  EXPECT_EQ(transcript(GetParam().plot), GetParam().expected);
}

// An escape followed by E is split into two literals, because a hex escape would take the E as a
// further digit. In "number_forms", a second point starts a new number: "1.5.5" reads as 1.5 and
// 0.5. In "stray_text", the four bytes "X0=0" are stray, while the "=" behind XY stands among
// parameters and is not counted.
const ReaderCase kReaderCases[] = {
    {"semicolons", "IN;PA10,20;PD;", "IN\nPA 10 20\nPD\n"},
    {"either_case_no_separators", "pa10,20pd30,40PU", "PA 10 20\nPD 30 40\nPU\n"},
    {"blank_and_line_separators", "PA 10 20\r\n PD\t1.5 -2.25 ;", "PA 10 20\nPD 1.5 -2.25\n"},
    {"blank_after_mnemonic", "PA 6020,4559;CI 0;PM 2; FP; EP;",
     "PA 6020 4559\nCI 0\nPM 2\nFP\nEP\n"},
    {"trailing_comma", "PD673,4271,673,7197,;PU", "PD 673 4271\nPU\n"},
    {"every_instruction_its_own_parameters", "SI0.5,0.8PD1,2,3,4,5,6;PU7,8",
     "SI 0.5 0.8\nPD 1 2\nPU 7 8\n"},
    {"number_forms", "PA+5,.5;PA-.25,007;PA1.5.5;PA-,3",
     "PA 5 0.5\nPA -0.25 7\nPA 1.5 0.5\nPA 3\n"},
    {"huge_numbers", "PA" + std::string(400, '9') + ",1;", "PA 1e+40 1\n"},
    {"quoted_string_parameter", "BP1,\"a;b,PA\",2;PU", "BP 1 2\nPU\n"},
    {"label_default_terminator", "LBHello, World;\x03PU1,2", "LB[Hello, World;]\nPU 1 2\n"},
    {"label_keeps_line_ends_and_8bit", "LBa\r\nb\xe4\x03", "LB[a\r\nb\xe4]\n"},
    {"label_terminator_not_printed", "DT#,1;LBabc#PU", "DT[35,1]\nLB[abc]\nPU\n"},
    {"label_terminator_printed", "DT#,0;LBabc#PU", "DT[35,0]\nLB[abc#]\nPU\n"},
    {"terminator_reset", "DTQ;DT;LBabc\x03", "DT[81,1]\nDT[3,1]\nLB[abc]\n"},
    {"label_to_end_of_data", "LBno end", "LB[no end]\n"},
    {"pe_data_to_semicolon", "PE<=\xbf\xe4;PU", "PE 3c 3d bf e4\nPU\n"},
    {"pe_truncated", "PE7<=a", "PE 37 3c 3d 61\n"},
    {"pcl_wrapper",
     "\x1b"
     "E\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\r\n\x1b%0BIN;PA1,2;\x1b%0A"
     "\x1b*b3Wxyz text in PCL\x1b%1BPU;\x1b%-12345X",
     "IN\nPA 1 2\nPU\n"},
    {"device_control", "\x1b.(;\x1b.I81;;17:\x1b.N;19:IN;\x1b.M500:\x1b.YSP1", "IN\nSP 1\n"},
    {"escape_ends_parameters", "PA1,2\x1b%0APU", "PA 1 2\n"},
    {"comments", "CO\"a;PA1,2\";PU;CO text, PD; PA; CO", "CO\nPU\nCO\nPA\nCO\n"},
    {"stray_text", "X0=0;MaxY=1729;", "MA\nXY 1729\nstray 4\n"},
    {"garbage_bytes", "\x80\x81PA1,2\xff,3", "PA 1 2\nstray 2\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, Hpgl2ReaderTest, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The terminator lies beyond the limit, so PU is found only if the ten excess characters are
// consumed as label text and not read as instructions.
TEST(Hpgl2Reader, CutsLongLabelsAndCountsTheRest) {
  std::string plot = "LB" + std::string(Hpgl2Reader::kMaxLabel + 10, 'x') + "\x03PU";
  std::string expected = "LB[" + std::string(Hpgl2Reader::kMaxLabel, 'x') + "]\nPU\ncut 10\n";
  EXPECT_EQ(transcript(plot), expected);
}

TEST(Hpgl2Reader, LongParameterListsStreamWithoutEnd) {
  std::string plot = "PD";
  for (int i = 0; i < 200000; ++i) plot += "1,2,";
  plot += ";PU";
  EXPECT_EQ(transcript(plot), "PD 1 2\nPU\n");
}

}  // namespace
}  // namespace pentrace::testing
