/*
 * Checks how option arguments become an Options record and how that record then prevails over the
 * settings file. The table cases go through parsed(), which calls parseOptions and writes the
 * outcome as one line of text, so that a case compares the values, switches and plots together.
 * The settings tests take the next step: settingsOverOptions turns a record into overrides, which
 * are put into the run before readSettingsFile reads PENTRACE.DEF. Two smaller tests cover the
 * choice of the option mode and the list of options shown to the user.
 */
#include "control/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/option_run.h"
#include "control/settings_file.h"
#include "support/fakes.h"

namespace pentrace {
namespace {

// Every field of the record in one line, or the usage message.
std::string parsed(std::vector<std::string_view> args) {
  Options o;
  std::string error;
  if (!parseOptions(args, o, error)) return "error: " + error;
  // Values are kept as typed, not as numbers, so "1.6e1" appears here unchanged. The first five
  // names are written even when empty, so a value that landed in the wrong field shows up in the
  // comparison.
  std::string text = "l=" + o.layer + " s=" + o.scale + " f=" + o.fitSize + " a=" + o.aspect +
                     " o=" + o.output + (o.penLayers.empty() ? "" : " pen-layer=" + o.penLayers) +
                     " |";
  // The words come out in this order whatever the order of the arguments. Only the first pair
  // spells out its type; the list takes its element type from it, so an entry put in front must
  // spell it out too.
  for (auto [set, name] : {std::pair{o.quiet, "quiet"},
                           {o.init, "init"},
                           {o.help, "help"},
                           {o.version, "version"},
                           {o.hpgl2, "hpgl2"},
                           {o.preview, "preview"},
                           {o.classic, "classic"}})
    if (set) text += std::string(" ") + name;
  // The switch and its point are separate fields: --origin alone sets the switch and leaves the
  // point empty.
  if (o.origin) text += o.originPoint.empty() ? " origin" : " origin=" + o.originPoint;
  text += " |";
  // Brackets mark where each plot begins and ends, so an argument after "--" can be seen to have
  // become a plot, as in [--scale].
  for (const std::string& plot : o.plots) text += " [" + plot + "]";
  return text;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// args holds views that own no text: string literals last for the whole program, a temporary
// string would not.
struct OptionCase {
  const char* name;
  std::vector<std::string_view> args;
  std::string expected;
};

class OptionsTest : public ::testing::TestWithParam<OptionCase> {};

// Cases differ in how a value reaches its option: in -ql16 the switch q is followed by l, which
// takes the rest, 16, as its value; in "-a -1" the next argument is taken although it begins with
// a dash. A long name may be shortened while it fits one option only: --vers does, but --h fits
// both --help and --hpgl2 and is refused.
TEST_P(OptionsTest, ParsesIntoTheRecord) {
  EXPECT_EQ(parsed(GetParam().args), GetParam().expected);
}

// Limits apply to the value, not its form: layer 1.6e1 is 16 and passes, 1.5 is not whole and
// fails. 1e300 can be read but exceeds a single, while 1e999 cannot be read as a number at all,
// hence the two messages. A fit is limited in both directions: 9999 passes, -10000 does not.
// Messages about a bad value name the short option even where the long one was typed. With several
// plots, -o is accepted for a directory such as eagle/, but not for a file.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsTest,
    ::testing::Values(
        OptionCase{"ShortWithSeparateValues",
                   {"-l", "16", "-s", "2.5", "-a", "1.5", "B.PLT"},
                   "l=16 s=2.5 f= a=1.5 o= | | [B.PLT]"},
        OptionCase{"ShortWithAttachedValueAndBundled",
                   {"-ql16", "-f250", "x.plt", "y.plt"},
                   "l=16 s= f=250 a= o= | quiet | [x.plt] [y.plt]"},
        OptionCase{"LongWithEqualsOrSeparate",
                   {"--layer=20", "--scale", "3", "--output=-", "--quiet", "P"},
                   "l=20 s=3 f= a= o=- | quiet | [P]"},
        OptionCase{"LongNameAbbreviated", {"--asp", "2", "--vers"}, "l= s= f= a=2 o= | version |"},
        OptionCase{"SwitchesOnly",
                   {"--init", "--hpgl2", "--preview", "--check", "-h", "-V"},
                   "l= s= f= a= o= | init help version hpgl2 preview |"},
        OptionCase{"LoneDashIsStandardInput", {"-s", "2", "-"}, "l= s=2 f= a= o= | | [-]"},
        OptionCase{"DoubleDashEndsTheOptions",
                   {"-q", "--", "-odd.plt", "--scale"},
                   "l= s= f= a= o= | quiet | [-odd.plt] [--scale]"},
        OptionCase{"NegativeValueTaken", {"-a", "-1", "P"}, "l= s= f= a=-1 o= | | [P]"},
        OptionCase{"BlanksInANumberAsInTheDialogue", {"-s", " 1 0 "}, "l= s= 1 0  f= a= o= | |"},
        OptionCase{"UnknownShort", {"-x", "P"}, "error: unknown option '-x'"},
        OptionCase{"UnknownLong", {"--colour"}, "error: unknown option '--colour'"},
        OptionCase{"AmbiguousLong", {"--h"}, "error: ambiguous option '--h'"},
        OptionCase{"MissingValue", {"P", "-s"}, "error: option -s needs a value"},
        OptionCase{"NotANumber", {"-s", "2x"}, "error: bad value '2x' for -s (a number)"},
        OptionCase{
            "GermanDecimalComma", {"--fit=12,5"}, "error: bad value '12,5' for -f (a number)"},
        OptionCase{"EmptyValue", {"--scale="}, "error: bad value '' for -s (a number)"},
        OptionCase{"LayerOutOfRange",
                   {"-l", "256"},
                   "error: bad value '256' for -l (a layer from 1 to 255)"},
        OptionCase{"LayerNotWhole",
                   {"-l", "1.5e9"},
                   "error: bad value '1.5e9' for -l (a layer from 1 to 255)"},
        OptionCase{"LayerWithAFraction",
                   {"-l", "1.5"},
                   "error: bad value '1.5' for -l (a layer from 1 to 255)"},
        OptionCase{"WholeLayerInAnyForm", {"-l", "1.6e1", "P"}, "l=1.6e1 s= f= a= o= | | [P]"},
        OptionCase{"ScaleBeyondASingle",
                   {"-s", "1e300"},
                   "error: bad value '1e300' for -s (a number within 3.4E+38)"},
        OptionCase{"AspectBeyondASingle",
                   {"-a", "-1e39"},
                   "error: bad value '-1e39' for -a (a number within 3.4E+38)"},
        OptionCase{
            "ScaleBeyondEveryRange", {"-s", "1e999"}, "error: bad value '1e999' for -s (a number)"},
        OptionCase{"FitThatWouldOverflow",
                   {"-f", "1e30"},
                   "error: bad value '1e30' for -f (a width of at most 9999 mm)"},
        OptionCase{"FitBeyondTheOtherEdge",
                   {"-f", "-10000"},
                   "error: bad value '-10000' for -f (a width of at most 9999 mm)"},
        OptionCase{"FitAtTheEdge", {"-f", "9999", "P"}, "l= s= f=9999 a= o= | | [P]"},
        OptionCase{"StandardInputTwice",
                   {"-", "-q", "-"},
                   "error: - (standard input) can be named once only"},
        OptionCase{"ValueOnASwitch", {"--quiet=1"}, "error: option --quiet takes no value"},
        OptionCase{
            "ScaleAndFitTogether", {"-s", "2", "-f", "100"}, "error: -s and -f exclude each other"},
        OptionCase{"OutputWithSeveralPlots",
                   {"-o", "A.SCR", "A.PLT", "B.PLT"},
                   "error: -o takes one plot only"},
        OptionCase{"OutputDirectoryTakesSeveralPlots",
                   {"-o", "eagle/", "A.PLT", "B.PLT"},
                   "l= s= f= a= o=eagle/ | | [A.PLT] [B.PLT]"},
        OptionCase{"Classic", {"--classic", "P"}, "l= s= f= a= o= | classic | [P]"},
        OptionCase{"OriginAlone", {"--origin", "P"}, "l= s= f= a= o= | origin | [P]"},
        // A value only after "=": the next argument is a plot.
        OptionCase{"OriginAtAPoint",
                   {"--origin=10,-2.5", "12,5"},
                   "l= s= f= a= o= | origin=10,-2.5 | [12,5]"},
        OptionCase{"PenLayers",
                   {"--pen-layer", "1=1,2=21", "P"},
                   "l= s= f= a= o= pen-layer=1=1,2=21 | | [P]"},
        OptionCase{"Hpgl2AndClassicTogether",
                   {"--hpgl2", "--classic", "P"},
                   "error: --hpgl2 and --classic exclude each other"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

// The dash may stand in any argument, not just the first, and a lone "-" counts. Without one, even
// with no arguments at all, the option mode is off.
TEST(OptionMode, BeginsWithTheFirstArgumentThatBeginsWithADash) {
  EXPECT_FALSE(isOptionMode({}));
  EXPECT_FALSE(isOptionMode({"BOARD", "PLT"}));
  EXPECT_TRUE(isOptionMode({"BOARD.PLT", "-q"}));
  EXPECT_TRUE(isOptionMode({"-"}));
}

TEST(OptionList, NamesEveryOptionOnItsOwnLine) {
  std::string list = optionList();
  // If the list had no line end, npos + 1 would wrap round to 0 and the empty text would fail the
  // comparison.
  EXPECT_EQ(list.substr(0, list.find('\n') + 1),
            "  -l, --layer N         EAGLE layer of pen 1 (1 to 255)\n");
  // The blanks in "    --init" are part of the search: at least four must stand before the name.
  for (const char* name :
       {"--scale F", "--fit MM", "--aspect R", "--pen-layer MAP", "--output FILE", "--eagle V",
        "--quiet", "    --init", "--hpgl2", "--classic", "--origin[=X,Y]", "--preview", "--check",
        "--help", "--version"})
    EXPECT_NE(list.find(name), std::string::npos) << name;
  // The layer line checked first and the fifteen names above make sixteen, so a new option needs
  // an entry there and a higher count here.
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 16);
}

// The switches and the second pass of a fit stand over what PENTRACE.DEF says.
TEST(SettingsOverOptions, OverrideTheFile) {
  testing::FakeConsoleDevice device;
  Console console(device);
  testing::MemoryFileSystem files;
  // EAGLEFIT, HPGL2 and EAGLEVERSION contradict the options set below; RESX has no option against
  // it and must come through as 1016.
  files.files["PENTRACE.DEF"] = "RESX 1016\r\nEAGLEFIT 0\r\nHPGL2 0\r\nEAGLEVERSION 5\r\n";
  pentrace::Run run(console, files);
  Options options;
  options.fitSize = "100";
  options.hpgl2 = true;
  options.preview = true;
  options.eagleVersion = "9";
  // The overrides must be in the run before the file is read, as nothing after readSettingsFile
  // applies them.
  run.overrides = settingsOverOptions(options);
  readSettingsFile(run);
  // No option names EAGLEFIT; the fit size of 100 alone turns the file's 0 into 1.
  EXPECT_EQ(run.settings.eagleFit, 1);
  EXPECT_EQ(run.settings.hpgl2, 1);
  EXPECT_EQ(run.settings.preview, 1);
  EXPECT_EQ(run.script.eagleVersion, 9);
  EXPECT_EQ(run.settings.resX, 1016);
  // A record without options overrides nothing, so the file's values stand.
  EXPECT_TRUE(settingsOverOptions(Options{}) == SettingsOverride{});

  // The reverse case, in a new run so that no setting is left from the first: --classic has to
  // turn the file's 1 into 0. An override must therefore tell "set to 0" from "not given".
  files.files["PENTRACE.DEF"] = "RESX 1016\r\nHPGL2 1\r\n";
  pentrace::Run classic(console, files);
  Options classicOptions;
  classicOptions.classic = true;
  classic.overrides = settingsOverOptions(classicOptions);
  readSettingsFile(classic);
  EXPECT_EQ(classic.settings.hpgl2, 0);
}

}  // namespace
}  // namespace pentrace
