/*
 * Checks how the text of PENTRACE.DEF turns into the settings of a run, and with which error codes
 * reading it fails. Each test puts the text into an in-memory file system, builds a fresh run on a
 * fake console, calls readSettingsFile and inspects the run afterwards. The successful cases are
 * compared through one summary line, so a record that disturbs a value it should leave alone shows
 * up as well. Failures arrive as a thrown PentraceError, and the file name has to stay in the
 * run's state whether reading succeeds or fails.
 */
#include "control/settings_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/errors.h"
#include "support/fakes.h"

namespace pentrace {
namespace {

using testing::FakeConsoleDevice;
using testing::MemoryFileSystem;

// Every value the settings file can set, in one line, so a case compares them all at once.
std::string describe(const Run& run) {
  std::ostringstream out;
  // Nine significant digits tell any two singles apart. PENRATIO 0.35 therefore prints as
  // 0.349999994, the single nearest to it, where the stream's default of six digits would print
  // 0.35 and hide a change of type or rounding.
  out.precision(9);
  const Settings& s = run.settings;
  // ENDMASS appears twice, as the setting and as the fit size in the run's state, because reading
  // it must set both. ENDFIT stands in quotes so that an empty value stays visible. The HPGL2 and
  // PREVIEW switches are not in this line and need checks of their own.
  out << "RESX " << s.resX << " RESY " << s.resY << " 1LAYER " << s.firstLayer << " SCALE "
      << s.scale << " ENDFIT '" << s.endFit << "' ENDMASS " << s.endMass << " ASPRATIO "
      << s.aspRatio << " TEXTRATIO " << s.textRatio << " | pen " << run.script.penWidth << " fit "
      << run.settings.eagleFit << " size " << run.state.fitSize << " | "
      << run.script.wireModeCommand;
  return out.str();
}

// What a run looks like when no record matched. Pen 0.5 and the wire style command are the values
// a new run starts with, so they are expected in each case that sets neither PENRATIO nor
// SETWIREB. A changed default has to be changed in the expected lines below too.
constexpr const char* kNothingSet =
    "RESX 0 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | pen 0.5 fit 0 "
    "size 0 | SET WIRE_STYLE 2;";

struct SettingsCase {
  // Becomes part of the test's name, so it must be unique within the suite and hold only letters,
  // digits or underscores; GoogleTest rejects other names.
  const char* name;
  // A std::string rather than a C string, because one case carries zero bytes, at which a C string
  // would end.
  std::string file;
  std::string expected;
};

class SettingsFileTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFileTest, AppliesEveryRecord) {
  const SettingsCase& c = GetParam();
  FakeConsoleDevice device;
  Console console(device);
  MemoryFileSystem files;
  files.files["PENTRACE.DEF"] = c.file;
  // Qualified because the test body is a member of a class derived from ::testing::Test, which has
  // a private member function Run; the bare name would find that function instead of the type.
  pentrace::Run run(console, files);
  readSettingsFile(run);
  EXPECT_EQ(describe(run), c.expected);
  EXPECT_EQ(run.state.openFileName, "PENTRACE.DEF");
  // Reading is silent: unknown keys, free text and unusable numbers are passed over without a word
  // on the console.
  EXPECT_EQ(device.transcript, "");
}

INSTANTIATE_TEST_SUITE_P(
    Records, SettingsFileTest,
    ::testing::Values(
        SettingsCase{"AllKeys",
                     "RESX 1016\r\nRESY 508\r\n1LAYER 101\r\nSCALE 1\r\nENDFIT S\r\n"
                     "ENDMASS 100\r\nASPRATIO 1.5\r\nTEXTRATIO 8\r\nPENRATIO 0.35\r\n"
                     "EAGLEFIT 1\r\nSETWIREB 4\r\n",
                     "RESX 1016 RESY 508 1LAYER 101 SCALE 1 ENDFIT 'S' ENDMASS 100 ASPRATIO 1.5 "
                     "TEXTRATIO 8 | pen 0.349999994 fit 1 size 100 | SET WIRE_BEND 2;"},
        SettingsCase{"KeysInLowerCase", "resx 1016\r\nendfit e\r\n",
                     "RESX 1016 RESY 0 1LAYER 0 SCALE 0 ENDFIT 'E' ENDMASS 0 ASPRATIO 0 TEXTRATIO "
                     "0 | pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"NoBlankAfterKey", "RESX=1016\r\nRESX\t1016\r\nRESY1016\r\n", kNothingSet},
        SettingsCase{"FreeTextAndEmptyLines", "Plotter settings\r\n\r\n   \r\nUNKNOWN 5\r\n",
                     kNothingSet},
        SettingsCase{"BlanksInsideANumber", "RESX 10 16\r\nRESY  1 0 1 6 \r\n",
                     "RESX 1016 RESY 1016 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 "
                     "TEXTRATIO 0 | pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"LettersAfterTheNumber", "RESX 1016DPI\r\nSCALE x\r\n",
                     "RESX 1016 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 "
                     "| pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"CommaSplitsALine", "; default, RESX 300\r\n",
                     "RESX 300 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 "
                     "| pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"LineFeedsAloneEndRecords", "RESX 1016\nRESY 508\nSCALE 2\n",
                     "RESX 1016 RESY 508 1LAYER 0 SCALE 2 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO "
                     "0 | pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"LineFeedAndCommaBothEndRecords", "X\nRESY 5,RESX 7\n",
                     "RESX 7 RESY 5 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | "
                     "pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"MixedLineEnds", "RESX 300\r\nRESY 200\nSCALE 3\r\n\nENDMASS 50",
                     "RESX 300 RESY 200 1LAYER 0 SCALE 3 ENDFIT '' ENDMASS 50 ASPRATIO 0 TEXTRATIO "
                     "0 | pen 0.5 fit 0 size 50 | SET WIRE_STYLE 2;"},
        SettingsCase{"CarriageReturnAfterALoneLineFeedIsAnEmptyRecord", "RESX 10\n\r16\r\n",
                     "RESX 10 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 "
                     "| pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"QuotedRecordEndedByALineFeed", "\"RESX 5\"\nRESY 6\n",
                     "RESX 5 RESY 6 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | "
                     "pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"ZeroBytesDropped", std::string("RE\0SX 10\0\x31\x36\r\n", 14),
                     "RESX 1016 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 "
                     "| pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"LeadingTabRemoved", "\tRESX 300\r\n  \tRESY 200\r\n",
                     "RESX 300 RESY 200 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO "
                     "0 | pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"QuotedRecords",
                     "\"RESX 3,00\"\r\n  \"RESY 2\n00\"  ,SCALE 4\r\n\" TEXTRATIO 9\"\r\n",
                     "RESX 3 RESY 200 1LAYER 0 SCALE 4 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 "
                     "| pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"TextAfterAClosingQuoteIsTheNextRecord", "\"X\"RESX 5\r\n",
                     "RESX 5 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | "
                     "pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"LastOccurrenceWins", "RESX 300\r\nRESX 600\r\n",
                     "RESX 600 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 "
                     "| pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"CtrlZEndsTheFile", "RESX 1016\r\n\x1aRESY 508\r\n",
                     "RESX 1016 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 "
                     "| pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"NoLineEndAtTheEnd", "RESY 2032",
                     "RESX 0 RESY 2032 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 "
                     "| pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"HexadecimalAndExponent", "RESX &H3F8\r\nRESY 1.016e3\r\nSCALE 25D-1\r\n",
                     "RESX 1016 RESY 1016 1LAYER 0 SCALE 2.5 ENDFIT '' ENDMASS 0 ASPRATIO 0 "
                     "TEXTRATIO 0 | pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"EndFitFirstCharacterInCapitals", "ENDFIT     scale\r\n",
                     "RESX 0 RESY 0 1LAYER 0 SCALE 0 ENDFIT 'S' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | "
                     "pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"WireStyleForThreeAndAHalf", "SETWIREB 4\r\nSETWIREB 3.50\r\n", kNothingSet},
        SettingsCase{"WireBendForFour", "SETWIREB 4.0\r\n",
                     "RESX 0 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | "
                     "pen 0.5 fit 0 size 0 | SET WIRE_BEND 2;"},
        SettingsCase{"OtherWireVersionChangesNothing",
                     "SETWIREB 4\r\nSETWIREB 4.1\r\nSETWIREB x\r\n",
                     "RESX 0 RESY 0 1LAYER 0 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | "
                     "pen 0.5 fit 0 size 0 | SET WIRE_BEND 2;"},
        SettingsCase{"LayerHalfDown", "1LAYER 2.5\r\n",
                     "RESX 0 RESY 0 1LAYER 2 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | "
                     "pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"LayerHalfUp", "1LAYER 3.5\r\n",
                     "RESX 0 RESY 0 1LAYER 4 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | "
                     "pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        // Rounded from the double: the single nearest 2.50000001 is 2.5 exactly.
        SettingsCase{"LayerRoundedFromTheDouble", "1LAYER 2.50000001\r\n",
                     "RESX 0 RESY 0 1LAYER 3 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO 0 | "
                     "pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"},
        SettingsCase{"LayerAtTheLowerLimit", "1LAYER -32768.5\r\n",
                     "RESX 0 RESY 0 1LAYER -32768 SCALE 0 ENDFIT '' ENDMASS 0 ASPRATIO 0 TEXTRATIO "
                     "0 | pen 0.5 fit 0 size 0 | SET WIRE_STYLE 2;"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

struct FailureCase {
  const char* name;
  std::string file;
  int code;
};

class SettingsFileFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SettingsFileFailureTest, FailsWithItsCode) {
  const FailureCase& c = GetParam();
  FakeConsoleDevice device;
  Console console(device);
  MemoryFileSystem files;
  // An empty text still creates the file, so the EmptyFile case meets the end of input and not a
  // missing file.
  files.files["PENTRACE.DEF"] = c.file;
  pentrace::Run run(console, files);
  try {
    readSettingsFile(run);
    // Reached only when nothing was thrown. Without it, a case that stopped failing would pass
    // unnoticed, since the code is compared only in the handler.
    ADD_FAILURE() << "no failure";
  } catch (const PentraceError& e) {
    EXPECT_EQ(e.code, c.code);
  }
  EXPECT_EQ(run.state.openFileName, "PENTRACE.DEF");
}

// The layer's range is checked after rounding: 32767.5 goes to the even 32768, one above the
// largest 16-bit value, and overflows. 1E39 fits a double but not a single, whose limit is about
// 3.4E38; 1D400 is beyond the double as well. A file whose first byte is Ctrl-Z counts as empty,
// whereas the end of input after at least one record is the normal finish.
INSTANTIATE_TEST_SUITE_P(
    Failures, SettingsFileFailureTest,
    ::testing::Values(FailureCase{"EmptyFile", "", kInputPastEnd},
                      FailureCase{"OnlyCtrlZ", "\x1a", kInputPastEnd},
                      FailureCase{"LayerAboveSixteenBits", "1LAYER 32768\r\n", kOverflow},
                      FailureCase{"LayerRoundedAboveSixteenBits", "1LAYER 32767.5\r\n", kOverflow},
                      FailureCase{"LayerBelowSixteenBits", "1LAYER -32769\r\n", kOverflow},
                      FailureCase{"ValueBeyondASingle", "RESX 1E39\r\n", kOverflow},
                      FailureCase{"ValueBeyondADouble", "SCALE 1D400\r\n", kOverflow}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(SettingsFile, MissingFileIsNotFoundUnderItsName) {
  FakeConsoleDevice device;
  Console console(device);
  MemoryFileSystem files;
  pentrace::Run run(console, files);
  try {
    readSettingsFile(run);
    ADD_FAILURE() << "no failure";
  } catch (const PentraceError& e) {
    EXPECT_EQ(e.code, kFileNotFound);
  }
  // The name must be recorded before the file is opened, because here the opening itself fails.
  EXPECT_EQ(run.state.openFileName, "PENTRACE.DEF");
}

TEST(SettingsFile, FoundRegardlessOfLetterCase) {
  FakeConsoleDevice device;
  Console console(device);
  MemoryFileSystem files;
  files.files["pentrace.def"] = "RESX 1016\r\n";
  pentrace::Run run(console, files);
  readSettingsFile(run);
  EXPECT_EQ(run.settings.resX, 1016.0f);
  // The file is opened under the spelling it has on disk, not under the capitals the program asks
  // for.
  EXPECT_EQ(files.opened, std::vector<std::string>{"pentrace.def"});
}

// The switches of later drawing modes are read like every numeric key, and on where it is not
// 0; absent, they are off.
TEST(SettingsFile, ReadsTheDrawingModeSwitches) {
  // The numbers are what the text reads as, and the test only compares whether they differ from 0.
  // &H10 is 16 and "1 2" closes up to 12, so both switch on; "x" reads as 0 and leaves the switch
  // off.
  struct SwitchCase {
    std::string file;
    float hpgl2;
    float preview;
  };
  const SwitchCase cases[] = {
      {"UNKNOWN 5\r\n", 0, 0},
      {"HPGL2 1\r\nPREVIEW 1\r\n", 1, 1},
      {"hpgl2 2.5\r\npreview &H10\r\n", 2.5f, 16},
      {"HPGL2 x\r\nPREVIEW 1 2\r\n", 0, 12},
  };
  for (const SwitchCase& c : cases) {
    // All cases share one test, so a failed check needs the file's text beside it to show which
    // case it belongs to.
    SCOPED_TRACE(c.file);
    FakeConsoleDevice device;
    Console console(device);
    MemoryFileSystem files;
    files.files["PENTRACE.DEF"] = c.file;
    pentrace::Run run(console, files);
    readSettingsFile(run);
    EXPECT_EQ(run.settings.hpgl2, c.hpgl2 != 0);
    EXPECT_EQ(run.settings.preview, c.preview != 0);
    // The second run is built on the same console and files but never reads the settings, so it
    // supplies the untouched defaults to compare with.
    EXPECT_EQ(describe(run), describe(pentrace::Run(console, files))) << "nothing else is set";
  }
}

}  // namespace
}  // namespace pentrace
