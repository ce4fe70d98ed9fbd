// The classic conversion's part of the chunks: where a chunk starts and in what state, and
// a worker's records that convert it.
#include "classic/chunked_conversion.h"

#include <cstring>

#include "classic/character_source.h"
#include "classic/chunk_places.h"
#include "classic/dispatch.h"
#include "classic/handlers.h"
#include "classic/pen_motion.h"
#include "classic/plain_pairs.h"
#include "classic/readers.h"

namespace pentrace {

uint64_t ClassicChunks::enter(const PlotBytes& bytes, uint64_t from, uint64_t limit, State& entry,
                              const Base& base) {
  // Where there is a place to cut, the pen-down line before it tells where the pen is.
  uint64_t start = pentrace::placeToCut(bytes, from, limit, entry.plot);
  if (start != std::string_view::npos) {
    entry.script.tally.wireAwaitsFirstPoint = false;
    // The line's last pair ended its number with the semicolon, and took it.
    ReaderState& reading = entry.reader;
    reading.pushbackChar = kNoChar;
    reading.lastNumberEnd = ';';
    reading.digitsRead = true;
  } else {
    start = from;
  }
  entry.reader.charPosition =
      advancedPlotPosition(base.charPosition, static_cast<size_t>(start - bytes.base));
  return start;
}

uint64_t ClassicChunks::placeToCut(const PlotBytes& bytes, uint64_t from, uint64_t limit) {
  PlotState unused;
  return pentrace::placeToCut(bytes, from, limit, unused);
}

void ClassicChunks::carryOn(Main& in, const State& whole, const State& exit, const Findings&) {
  ConversionState sums = whole;
  addSums(sums, exit);
  ConversionState next = exit;
  takeSums(next, sums);
  setState(in, next);
}

// The records a worker converts a chunk with.
class ClassicChunks::Records {
 public:
  explicit Records(Console& console) : console_(console) {}

  PlotSource& source() { return reader_.source; }
  ScriptWriter& writer() { return script_.writer; }

  void start(const State& entry, uint64_t, bool, bool fastPaths) {
    Interpreter in = interpreter();
    ConversionState start = entry;
    startSums(start);
    setState(in, start);
    reader_.fastPaths = fastPaths;
    script_.pointsInPlace = fastPaths;
    report_ = PlotReport{};
  }

  // The plot loop's steps over exactly size bytes: it stops where they end, without looking
  // further (a look there shows in endsSeen, and the chunk is done again in order). Nor does it
  // carry out an instruction that must run in order (the instruction table says which), nor
  // keep a text of more than mostText, which bounds the memory of plots whose few bytes draw
  // much (ticks, circles). In order the data end at a Ctrl-Z.
  bool convertAll(std::string_view bytes, size_t mostText) {
    if (std::memchr(bytes.data(), kCtrlZ, bytes.size()) != nullptr) return false;
    const size_t size = bytes.size();
    Interpreter in = interpreter();
    PlotReader& reader = reader_;
    // A run of pairs that reaches the chunk's end stops there, without looking beyond it for
    // the next pair (in order the next byte is there; here it is the next chunk's).
    const auto pair = [&in, &reader, size](float x, float y) {
      return movePlainPair(in, x, y) && reader.source.consumed() < size;
    };
    while (reader.source.consumed() < size || reader.pushbackChar != kNoChar) {
      if (reader.fastPaths && takePlainPairs(reader, pair) > 0) continue;
      const Instruction next = readInstruction(reader);
      if (next.isPair) {
        handleCoordinatePair(in, next.x, next.y);
      } else if (!executeUnlessInOrder(in, reader.instructionText)) {
        return false;
      }
      if (reader.source.endsSeen() != 0 || script_.writer.position() > mostText) return false;
    }
    return true;
  }

  // Nothing that the conversion in order reports as it reads.
  bool cleanEnd(const State& entry) const {
    return report_.unknown.empty() && report_.otherUnknown == 0 &&
           report_.endingInstruction.empty() && reader_.invalidCount == entry.reader.invalidCount;
  }

  State state() { return pentrace::stateOf(interpreter()); }
  Findings findings() const { return {}; }

 private:
  Interpreter interpreter() {
    return {reader_, plot_, scale_, script_, console_, plotFileName_, report_};
  }

  Console& console_;
  PlotReader reader_{console_, 0};  // its source reads the chunks' bytes where they are
  PlotState plot_;
  ScaleChoice scale_;
  EagleScript script_;
  PlotReport report_;
  std::string plotFileName_;
};

template class ChunkEngine<ClassicChunks>;

}  // namespace pentrace
