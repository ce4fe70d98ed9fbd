// The reader's record, built empty or on a plot text.
#include "classic/plot_reader.h"

namespace pentrace {
namespace {

// Room for the tokens of ordinary plot files, so that the per-byte path does not allocate.
constexpr size_t kTokenRoom = 256;

}  // namespace

PlotReader::PlotReader(Console& console) : PlotReader(console, PlotSource::kBufferSize) {}

PlotReader::PlotReader(Console& console, size_t bufferSize) : console(console), source(bufferSize) {
  numberText.reserve(kTokenRoom);
  mnemonicText.reserve(kTokenRoom);
  instructionText.reserve(kTokenRoom);
}

PlotReader::PlotReader(Console& console, std::string text, bool characterDevice)
    : PlotReader(console) {
  source.open(std::make_unique<TextInput>(std::move(text), characterDevice));
}

}  // namespace pentrace
