// The conversion's state: its parts gathered from the records and set back, and its sums.
#include "classic/conversion_state.h"

#include <algorithm>

namespace pentrace {

ConversionState stateOf(const Interpreter& in) { return {in.plot, in.scale, in.reader, in.script}; }

void setState(Interpreter& in, const ConversionState& state) {
  in.plot = state.plot;
  in.scale = state.scale;
  // The casts pick out the ReaderState and ScriptFormState parts, so only these are assigned,
  // while the reader's source and the script's writer stay with the interpreter.
  static_cast<ReaderState&>(in.reader) = state.reader;
  static_cast<ScriptFormState&>(in.script) = state.script;
}

void startSums(ConversionState& state) {
  startExtents(state.plot);
  startScriptSums(state.script);
}

void addSums(ConversionState& whole, const ConversionState& stretch) {
  addExtents(whole.plot, stretch.plot);
  addScriptSums(whole.script, stretch.script);
}

void takeSums(ConversionState& state, const ConversionState& whole) {
  takeExtents(state.plot, whole.plot);
  takeScriptSums(state.script, whole.script);
}

bool sameButSums(const ConversionState& a, const ConversionState& b) {
  // The sums are restarted in copies, so the caller's states keep theirs, and the memberwise ==
  // then finds differences in the carried fields alone.
  ConversionState first = a;
  ConversionState second = b;
  startSums(first);
  startSums(second);
  return first == second;
}

}  // namespace pentrace
