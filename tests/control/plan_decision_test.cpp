// The plan of a plot file from what it rests on: the settings with the options applied, the
// program's paths, the fitting before the questions, the answer, the plot file, placing.
#include "control/plan_decision.h"

#include <gtest/gtest.h>

#include <string>

#include "classic/chunked_conversion.h"
#include "control/conversion_modes.h"
#include "support/plot_harness.h"
#include "support/run_harness.h"

namespace pentrace::testing {
namespace {

std::string shown(const ConversionPlan& plan) {
  std::string text = plan.mode == ConversionMode::Hpgl2 ? "HP-GL/2" : "classic";
  const auto flag = [&text](const char* name, bool on) {
    text += std::string(" ") + (on ? "" : "no ") + name + ",";
  };
  text += ":";
  flag("two passes", plan.fitting.twoPasses);
  flag("quiet", plan.fitting.quiet);
  flag("fast paths", plan.fastPaths);
  flag("points in place", plan.pointsInPlace);
  text += " chunks of " + std::to_string(plan.chunkSize) + ",";
  flag("keep chunking", plan.keepChunking);
  flag("background writing", plan.backgroundWriting);
  flag("preview", plan.preview);
  return text;
}

constexpr Fitting kNoFitting{};
constexpr Fitting kFitQuietly{true, true};
constexpr Fitting kFitReporting{true, false};  // EAGLEFIT between 0 and 1
constexpr uint64_t kLarge = kBackgroundWritingFrom;
constexpr uint64_t kSmall = kBackgroundWritingFrom - 1;
// Large plots in the HP-GL/2 mode go in chunks where its row says it takes them.
const size_t kHpgl2Chunks = conversionMode(ConversionMode::Hpgl2).chunks ? kPlotChunkSize : 0;

ConversionPlan planOf(ConversionMode mode, Fitting fitting, size_t chunkSize = 0,
                      bool backgroundWriting = false) {
  ConversionPlan plan;
  plan.mode = mode;
  plan.fitting = fitting;
  plan.chunkSize = chunkSize;
  plan.backgroundWriting = backgroundWriting;
  return plan;
}

struct PlanCase {
  const char* name;
  PlanGrounds grounds;
  ConversionPlan plan;
};

Settings settingsWith(bool hpgl2, bool preview = false) {
  Settings settings;
  settings.hpgl2 = hpgl2;
  settings.preview = preview;
  return settings;
}
const Settings kClassic = settingsWith(false);
const Settings kHpgl2 = settingsWith(true);
constexpr auto kClassicMode = ConversionMode::Classic;
constexpr auto kHpgl2Mode = ConversionMode::Hpgl2;

PlanGrounds groundsOf(const Settings& settings, Fitting before, const char* choice,
                      PlotFileFacts plot = {}, ConversionPaths paths = {}, bool placing = false) {
  PlanGrounds grounds;
  grounds.settings = settings;
  grounds.fittingBefore = before;
  grounds.scaleChoice = choice;
  grounds.plot = plot;
  grounds.paths = paths;
  grounds.placing = placing;
  return grounds;
}

constexpr PlotFileFacts kSmallFile{kSmall, false};
constexpr PlotFileFacts kLargeFile{kLarge, false};
constexpr PlotFileFacts kMiddleFile{3'000'000, false};
constexpr PlotFileFacts kLargeDevice{kLarge, true};
constexpr ConversionPaths kUsualPaths{};
constexpr ConversionPaths kGeneralPaths{false, true, 0};
constexpr ConversionPaths kNoChunks{true, false, 0};
constexpr ConversionPaths kChunksOf61{true, true, 61};
constexpr bool kPlacing = true;

ConversionPlan with(ConversionPlan plan, void (*change)(ConversionPlan&)) {
  change(plan);
  return plan;
}

const PlanCase kCases[] = {
    {"ScalingFitsNothing", groundsOf(kClassic, kFitQuietly, "S"), planOf(kClassicMode, kNoFitting)},
    {"EnterScalesToo", groundsOf(kClassic, kFitQuietly, ""), planOf(kClassicMode, kNoFitting)},
    // The classic conversion fits in two passes only where the settings (or an earlier SC)
    // said so; E alone leaves it to the plot's SC.
    {"ClassicFitKeepsTheFittingBefore", groundsOf(kClassic, kFitReporting, "E"),
     planOf(kClassicMode, kFitReporting)},
    {"ClassicFitWithoutFittingBeforeIsOnePass", groundsOf(kClassic, kNoFitting, "E"),
     planOf(kClassicMode, kNoFitting)},
    {"OtherAnswerKeepsTheFittingBefore", groundsOf(kClassic, kFitQuietly, "X"),
     planOf(kClassicMode, kFitQuietly)},
    {"Hpgl2FitMeasuresFirst", groundsOf(kHpgl2, kNoFitting, "E"), planOf(kHpgl2Mode, kFitQuietly)},
    {"Hpgl2FitKeepsReportsTheSettingsAskFor", groundsOf(kHpgl2, kFitReporting, "E"),
     planOf(kHpgl2Mode, kFitReporting)},
    {"Hpgl2ScalingFitsNothing", groundsOf(kHpgl2, kFitQuietly, "S"),
     planOf(kHpgl2Mode, kNoFitting)},
    // From the size of a script written in the background, the plot goes in chunks too.
    {"SmallPlotInOrderAtOnce", groundsOf(kClassic, kNoFitting, "S", kSmallFile),
     planOf(kClassicMode, kNoFitting)},
    {"LargePlotInChunksInTheBackground", groundsOf(kClassic, kNoFitting, "S", kLargeFile),
     planOf(kClassicMode, kNoFitting, kPlotChunkSize, true)},
    {"LargePlotInTheHpgl2Mode", groundsOf(kHpgl2, kNoFitting, "S", kLargeFile),
     planOf(kHpgl2Mode, kNoFitting, kHpgl2Chunks, true)},
    // The HP-GL/2 mode's points cost more: its chunks pay from a smaller plot on.
    {"MiddlePlotInOrder", groundsOf(kClassic, kNoFitting, "S", kMiddleFile),
     planOf(kClassicMode, kNoFitting)},
    {"MiddlePlotInChunksInTheHpgl2Mode", groundsOf(kHpgl2, kNoFitting, "S", kMiddleFile),
     planOf(kHpgl2Mode, kNoFitting, kHpgl2Chunks, false)},
    {"DeviceInOrder", groundsOf(kClassic, kNoFitting, "S", kLargeDevice),
     planOf(kClassicMode, kNoFitting, 0, true)},
    {"WithoutChunksInOrder", groundsOf(kClassic, kNoFitting, "S", kLargeFile, kNoChunks),
     planOf(kClassicMode, kNoFitting, 0, true)},
    {"PreviewAsTheSettingsSay", groundsOf(settingsWith(false, true), kNoFitting, "S"),
     with(planOf(kClassicMode, kNoFitting), [](ConversionPlan& p) { p.preview = true; })},
    {"GeneralPathsEverywhere", groundsOf(kClassic, kNoFitting, "S", kSmallFile, kGeneralPaths),
     with(planOf(kClassicMode, kNoFitting),
          [](ConversionPlan& p) {
            p.fastPaths = false;
            p.pointsInPlace = false;
          })},
    // Placing measures in order and moves the points written by their pictures.
    {"PlacingLargePlotInOrderPointsByPicture",
     groundsOf(kClassic, kNoFitting, "S", kLargeFile, kUsualPaths, kPlacing),
     with(planOf(kClassicMode, kNoFitting, 0, true),
          [](ConversionPlan& p) { p.pointsInPlace = false; })},
    // A chunk size asked for takes chunks of any regular plot, tried to its end.
    {"ChunkSizeAskedForTakesSmallPlots",
     groundsOf(kClassic, kNoFitting, "S", kSmallFile, kChunksOf61),
     with(planOf(kClassicMode, kNoFitting, 61), [](ConversionPlan& p) { p.keepChunking = true; })},
    {"ChunkSizeAskedForButPlacing",
     groundsOf(kClassic, kNoFitting, "S", kSmallFile, kChunksOf61, kPlacing),
     with(planOf(kClassicMode, kNoFitting),
          [](ConversionPlan& p) {
            p.pointsInPlace = false;
            p.keepChunking = true;
          })},
};

class PlanDecision : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanDecision, GivesTheWholePlan) {
  EXPECT_EQ(shown(decidePlan(GetParam().grounds)), shown(GetParam().plan));
}

INSTANTIATE_TEST_SUITE_P(Grounds, PlanDecision, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second pass of a fit run opens the plot file again and reads it as the first did: in
// the HP-GL/2 mode a Ctrl-Z is a byte of the plot in both, and the drawing behind it is
// fitted and drawn.
TEST(PlanOfAFitRun, HoldsForTheSecondPassToo) {
  const std::string settings = kBoardSettings + "HPGL2 1\r\nENDMASS 50\r\nASPRATIO 1\r\n";
  RunHarness withCtrlZ(settings);
  withCtrlZ.files.files["BOARD.PLT"] = std::string("IN;PU0,0;PD400,0;\x1a;PD800,400;PU;");
  RunHarness without(settings);
  without.files.files["BOARD.PLT"] = "IN;PU0,0;PD400,0;;PD800,400;PU;";
  EXPECT_EQ(withCtrlZ.run("BOARD.PLT", "\ne\n\n\n"), 0);
  EXPECT_EQ(without.run("BOARD.PLT", "\ne\n\n\n"), 0);
  EXPECT_NE(without.script().find("  50.000000"), std::string::npos) << without.script();
  EXPECT_EQ(withCtrlZ.script(), without.script());
}

}  // namespace
}  // namespace pentrace::testing
