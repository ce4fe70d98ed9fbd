// The loop over the plot file: the reader hands out each instruction, a pair goes to pen
// motion, every text to the dispatcher.
#include "interpreter/plot_loop.h"

#include "interpreter/dispatch.h"
#include "interpreter/handlers.h"
#include "reader/character_source.h"
#include "reader/readers.h"

namespace pentrace {

void interpretPlotFile(Interpreter& in) {
  do {
    const Instruction next = readInstruction(in.reader);
    if (next.isPair) {
      handleCoordinatePair(in, next.x, next.y);
    } else {
      executeInstruction(in, in.reader.instructionText);
    }
  } while (!atPlotEnd(in.reader));
}

}  // namespace pentrace
