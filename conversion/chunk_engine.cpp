// The parts of the chunks' engine that are the same whatever the mode's records.
#include "conversion/chunk_engine.h"

namespace pentrace::chunks {

void RecordingDevice::write(std::string_view text) {
  if (written.size() + text.size() > kMostText) {
    used = true;
    return;
  }
  written += text;
}

bool readMore(ChunkBytes& chunk, uint64_t at, size_t size) {
  const size_t held = chunk.inputSize;
  chunk.inputSize += readFullyAt(*chunk.plot, at + held, chunk.input.get() + held, size - held);
  return chunk.inputSize == size;
}

void writeChunkText(ScriptWriter& writer, std::string_view text) {
  while (!text.empty()) {
    const size_t count = std::min(text.size(), ScriptWriter::kSlack);
    writer.write(text.substr(0, count));
    text.remove_prefix(count);
  }
}

bool readsAtPlaces(PlotSource& source) {
  size_t none = 0;
  char probe = 0;
  try {
    return source.file() != nullptr && source.file()->readAt(source.consumed(), &probe, 0, none);
  } catch (const PentraceError&) {
    // The conversion in order meets the failure where it belongs.
    return false;
  }
}

}  // namespace pentrace::chunks
