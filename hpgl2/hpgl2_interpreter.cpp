// The loop of the HP-GL/2 mode and its dispatch table: one row per instruction it carries
// out. An instruction without a row is skipped to its end and counted for the report.
#include "hpgl2/hpgl2_interpreter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "hpgl2/hpgl2_chunks.h"
#include "hpgl2/hpgl2_drawing.h"
#include "hpgl2/hpgl2_handlers.h"
#include "reader/mnemonic_index.h"

namespace pentrace {
namespace {

// Ties a mnemonic to the function that carries it out. The flag defaults to false, so a row sets
// it only where its handler needs points collected earlier: EP and FP.
struct Hpgl2Row {
  std::string_view mnemonic;
  void (*handler)(Hpgl2Pass&);
  bool readsPolygonBuffer = false;  // also outside polygon mode: what was collected last
};

// The alphabetical order is for the eye only, as lookup goes through kHpgl2Index. A new row also
// needs the count asserted below raised.
constexpr Hpgl2Row kHpgl2Rows[] = {
    {"AA", hpgl2AA}, {"AC", hpgl2AC}, {"AR", hpgl2AR}, {"AT", hpgl2AT},       {"BR", hpgl2BR},
    {"BZ", hpgl2BZ}, {"CI", hpgl2CI}, {"CO", hpgl2CO}, {"CP", hpgl2CP},       {"DF", hpgl2DF},
    {"DI", hpgl2DI}, {"DR", hpgl2DR}, {"DT", hpgl2DT}, {"EA", hpgl2EA},       {"EP", hpgl2EP, true},
    {"ER", hpgl2ER}, {"ES", hpgl2ES}, {"EW", hpgl2EW}, {"FP", hpgl2FP, true}, {"FT", hpgl2FT},
    {"IN", hpgl2IN}, {"IP", hpgl2IP}, {"IR", hpgl2IR}, {"IW", hpgl2IW},       {"LB", hpgl2LB},
    {"LO", hpgl2LO}, {"LT", hpgl2LT}, {"PA", hpgl2PA}, {"PC", hpgl2PC},       {"PD", hpgl2PD},
    {"PE", hpgl2PE}, {"PG", hpgl2PG}, {"PM", hpgl2PM}, {"PR", hpgl2PR},       {"PS", hpgl2PS},
    {"PT", hpgl2PT}, {"PU", hpgl2PU}, {"PW", hpgl2PW}, {"RA", hpgl2RA},       {"RO", hpgl2RO},
    {"RR", hpgl2RR}, {"RT", hpgl2RT}, {"SC", hpgl2SC}, {"SI", hpgl2SI},       {"SM", hpgl2SM},
    {"SP", hpgl2SP}, {"SR", hpgl2SR}, {"TL", hpgl2TL}, {"WG", hpgl2WG},       {"WU", hpgl2WU},
    {"XT", hpgl2XT}, {"YT", hpgl2YT},
};
static_assert(std::size(kHpgl2Rows) == 52, "one row per instruction the mode carries out");

// Lies outside the row numbers, which start at 0, so it can fill the index before the rows are
// placed.
constexpr int kNoRow = -1;

// Maps each mnemonic to its row's position in the table. The positions are stored as int8_t, which
// leaves room for rows 0 to 127.
constexpr MnemonicIndex<int8_t> buildIndex() {
  MnemonicIndex<int8_t> index(kNoRow);
  for (size_t i = 0; i < std::size(kHpgl2Rows); ++i)
    index.place(kHpgl2Rows[i].mnemonic, static_cast<int8_t>(i));
  return index;
}

// Built at compile time, so a malformed or repeated mnemonic stops the build instead of
// misdirecting an instruction in a plot.
constexpr MnemonicIndex<int8_t> kHpgl2Index = buildIndex();
static_assert(kHpgl2Index.everyTextMnemonic, "every row names two capital letters");
static_assert(kHpgl2Index.everyMnemonicOnce, "no mnemonic selects two rows");

constexpr size_t kListWidth = 72;

}  // namespace

Hpgl2Step stepHpgl2(Hpgl2Pass& pass, bool polygonBufferUnknown) {
  Hpgl2Reader& reader = pass.reader;
  if (!reader.nextInstruction()) return Hpgl2Step::End;
  const std::string_view m = reader.mnemonic();
  // The same slot number serves the row index and the notDrawn counters, and hpgl2NotDrawnList
  // turns it back into two letters.
  const size_t slot = static_cast<size_t>(mnemonicIndex(m[0], m[1]));
  const int row = kHpgl2Index.row[slot];
  if (row == kNoRow) {
    ++pass.state.counts.notDrawn[slot];
    return Hpgl2Step::Done;  // the reader skips its parameters
  }
  // Tested before the handler runs, so neither the parameters nor the drawing state have been
  // touched when the caller learns of it.
  if (polygonBufferUnknown && kHpgl2Rows[row].readsPolygonBuffer)
    return Hpgl2Step::ReadsPolygonBuffer;
  kHpgl2Rows[row].handler(pass);
  return Hpgl2Step::Done;
}

void interpretHpgl2Plot(const Hpgl2Records& in, const ConversionPlan& plan, Hpgl2Report& report,
                        ChunkStats* stats) {
  Hpgl2Reader reader(in.source);
  reader.useFastPaths(plan.fastPaths);
  Hpgl2State state;
  resetFrame(state.frame);
  // These two counters belong to the script, which outlives the pass. They start at zero here so
  // that the report holds this pass alone.
  in.script.pointsBeyondArea = 0;
  in.script.textHeightsCut = 0;
  // Stays false until the last statement, so a pass left early does not pass for a finished one.
  report.complete = false;
  Hpgl2Pass pass{reader, state, in.script, in.plot, in.console};
  // A large plot goes in chunks wherever they can be taken, the usual way between them.
  std::optional<Hpgl2ChunkedConversion> chunks;
  // The highest position keeps the loop from reaching for chunks, which stays empty when the plan
  // has no chunk size.
  uint64_t chunksFrom = UINT64_MAX;
  if (plan.chunkSize != 0) {
    chunks.emplace(plan.chunkSize, !plan.keepChunking, stats);
    // Position 0 lets the chunks have the first try, before a single instruction is stepped.
    chunksFrom = 0;
  }
  for (;;) {
    // run returns the position from which chunks are to be tried again; up to there the loop goes
    // instruction by instruction.
    if (in.source.consumed() >= chunksFrom) chunksFrom = chunks->run(pass);
    if (stepHpgl2(pass) == Hpgl2Step::End) break;
  }
  // The data may end with the pen still down, so a wire left open is closed before the totals are
  // taken.
  endOpenWire(pass);
  // Polygon mode still open at the end of the data counts as one more unbalanced polygon.
  if (state.polygon.collecting) ++state.counts.unbalancedPolygons;
  // The polygon keeps its own tally of dropped points, which reaches the report only by this
  // addition.
  state.counts.polygonPointsDropped += state.polygon.pointsDropped;
  report.counts = state.counts;
  report.read = reader.counts();
  report.pointsBeyondArea = in.script.pointsBeyondArea;
  report.textHeightsCut = in.script.textHeightsCut;
  report.complete = true;
}

// Gathers counts from three places: the drawing state, the reader and the script. Zero counts stay
// in so that the array keeps its fixed size; showHpgl2Report passes over them.
std::array<Hpgl2ReportCount, kHpgl2ReportCounts> hpgl2ReportCounts(const Hpgl2Report& report) {
  const Hpgl2Counts& c = report.counts;
  return {{
      {"PE-Daten abgebrochen", "encoded polylines cut short", c.truncatedEncodings},
      {"Polygonmodus unvollstaendig", "polygon mode unbalanced", c.unbalancedPolygons},
      {"Polygonpunkte verworfen", "polygon points dropped", c.polygonPointsDropped},
      {"SC ohne Wirkung", "scalings refused", c.refusedScalings},
      {"Fuellungen ausgelassen", "fills left out", c.fillsLeftOut},
      {"Fuelltypen voll gezeichnet", "fill types drawn solid", c.fillTypesDrawnSolid},
      {"Bytes ausserhalb von Befehlen", "bytes outside instructions", report.read.strayBytes},
      {"Labeltext gekuerzt", "label bytes cut", report.read.labelBytesCut},
      {"Texthoehen auf 50.8 mm gesetzt (bitte verkleinern)",
       "text heights set to 50.8 mm (please scale down)", report.textHeightsCut},
      {"Stifte ausserhalb der Layer 1-255 (auf dem naechsten)",
       "pens beyond EAGLE's layers 1-255 (on the nearest)", c.pensBeyondLayers},
      {"ohne Stift nicht gezeichnet (SP0)", "not drawn without a pen (SP0)", c.drawnWithoutPen},
      {"Stifte in Weiss gezeichnet", "pens in white drawn", c.whitePens},
      {"Kurven groeber gezeichnet", "curves drawn coarser", c.coarseCurves},
  }};
}

std::string hpgl2NotDrawnList(const Hpgl2Report& report) {
  std::string skipped;
  for (size_t i = 0; i < report.counts.notDrawn.size(); ++i) {
    const uint32_t count = report.counts.notDrawn[i];
    if (count == 0) continue;
    if (!skipped.empty()) skipped += ", ";
    // Slots run through the second letter fastest: slot 149 gives 149 / 26 = 5, F, and 149 % 26 =
    // 19, T, so "FT".
    skipped += static_cast<char>('A' + i / 26);
    skipped += static_cast<char>('A' + i % 26);
    skipped += ' ';
    skipped += std::to_string(count);
  }
  return skipped;
}

void showHpgl2Report(Console& console, const Hpgl2Report& report) {
  const std::string skipped = hpgl2NotDrawnList(report);
  if (!skipped.empty()) console.line("Nicht gezeichnet | not drawn:");
  // The list in lines short enough for the console's width.
  for (size_t start = 0; start < skipped.size();) {
    size_t end = std::min(skipped.size(), start + kListWidth);
    // Breaks after the last comma at or before the limit, so no entry is split; a comma exactly at
    // the limit makes the piece 73 characters. An entry has at most 13 characters (two letters, a
    // blank, ten digits), so a comma is always found beyond start. A list width close to that
    // length would break this.
    if (end < skipped.size()) end = skipped.rfind(", ", end) + 1;
    console.line("  " + skipped.substr(start, end - start));
    // Steps over the blank after the comma, which would otherwise indent the next line by one
    // more.
    start = end + (end < skipped.size() && skipped[end] == ' ' ? 1 : 0);
  }
  for (const Hpgl2ReportCount& line : hpgl2ReportCounts(report)) {
    if (line.count == 0) continue;
    console.text(std::string(line.german) + " | " + std::string(line.english) + ": ");
    console.text(std::to_string(line.count));
    console.lineEnd();
  }
  // Kept apart from the counted lines because it brings a second line of advice with it.
  if (report.pointsBeyondArea != 0) {
    console.text("Punkte ausserhalb der EAGLE-Flaeche | points beyond EAGLE's area: ");
    console.text(std::to_string(report.pointsBeyondArea));
    console.lineEnd();
    console.line("  an den Rand gesetzt: bitte einpassen (E) | moved to its edge: please fit (E)");
  }
}

}  // namespace pentrace
