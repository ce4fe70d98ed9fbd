// EAGLE's layers as the preview shows them: the predefined names and colours, and the
// colour a layer of the user's own gets.
#pragma once

#include <string_view>

namespace pentrace {

// The name EAGLE gives a predefined layer; empty for the others.
std::string_view predefinedLayerName(int layer);

// The layer's colour as "#rrggbb", from EAGLE's palette of 16 on a black background.
std::string_view layerColour(int layer);

}  // namespace pentrace
