// A map of pens to EAGLE layers, as the PENLAYER key and --pen-layer give it: entries
// "pen=layer" separated by blanks or commas ("1=1 2=21 3=20"), each pen and layer a whole
// number from 1 to 255.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "script/eagle_script.h"

namespace pentrace {

using PenLayers = std::array<int16_t, kPenLayerSlots>;

// Sets the layer of each pen the text names and leaves the others; false, with layers as it
// was, where an entry is not of that form or a number lies outside 1 to 255. No entry at all
// is no error.
bool readPenLayers(std::string_view text, PenLayers& layers);

}  // namespace pentrace
