// The state of the classic conversion as one value: everything an instruction handler reads or
// writes that lasts past the instruction. The reader and the script each hold their part (and
// keep their buffers and sinks beside it); the pen and the scale choice are records of their
// own. States are copied with = and compared with ==, their singles by their bits, so a field
// added to a part is carried and compared wherever states are.
#pragma once

#include "classic/interpreter.h"
#include "classic/plot_reader.h"
#include "conversion/plot_state.h"
#include "script/eagle_script.h"

namespace pentrace {

struct ConversionState {
  PlotState plot;
  ScaleChoice scale;
  ReaderState reader;
  ScriptFormState script;

  bool operator==(const ConversionState&) const = default;
};

// The state of the records the interpreter works on, and those records set to a state.
ConversionState stateOf(const Interpreter& in);
void setState(Interpreter& in, const ConversionState& state);

// The sums: what the conversion adds up rather than carries (the extents, and the counts of
// what the script draws). A stretch of the plot converted on its own starts them from none;
// taken, they are added to the conversion's. Every other field is carried.
void startSums(ConversionState& state);
void addSums(ConversionState& whole, const ConversionState& stretch);
// Whole's sums into state.
void takeSums(ConversionState& state, const ConversionState& whole);
// The same state but for the sums.
bool sameButSums(const ConversionState& a, const ConversionState& b);

}  // namespace pentrace
