/*
 * Turns a layer number into a name or a colour by way of two constant tables: the layer table
 * gives a palette number, and the palette gives the colour string. Both public functions share one
 * linear search, so a layer outside the table gets an empty name from one and a colour computed
 * from its number by the other. The views returned point at string literals and stay valid for the
 * whole run.
 */
#include "preview/layers.h"

#include <array>

namespace pentrace {

namespace {

// EAGLE's default palette for the black background, by colour number.
constexpr std::array<std::string_view, 16> kPalette{
    "#000000", "#3232c8", "#32c832", "#32c8c8", "#c83232", "#c832c8", "#c8c832", "#c8c8c8",
    "#646464", "#0000ff", "#00ff00", "#00ffff", "#ff0000", "#ff00ff", "#ffff00", "#ffffff",
};
static_assert(kPalette.size() == 16, "EAGLE's palette has 16 colours");

struct Layer {
  int number;
  std::string_view name;
  // Indexes kPalette with no range check, so it has to stay within 0 to 15.
  int colour;  // palette number
};

// The numbers have gaps (49 to 51, 52 to 91), so an entry's position does not give its layer and a
// lookup has to compare numbers.
constexpr std::array kPredefined{
    Layer{1, "Top", 4},        Layer{2, "Route2", 1},      Layer{3, "Route3", 4},
    Layer{4, "Route4", 1},     Layer{5, "Route5", 4},      Layer{6, "Route6", 1},
    Layer{7, "Route7", 4},     Layer{8, "Route8", 1},      Layer{9, "Route9", 4},
    Layer{10, "Route10", 1},   Layer{11, "Route11", 4},    Layer{12, "Route12", 1},
    Layer{13, "Route13", 4},   Layer{14, "Route14", 1},    Layer{15, "Route15", 4},
    Layer{16, "Bottom", 1},    Layer{17, "Pads", 2},       Layer{18, "Vias", 2},
    Layer{19, "Unrouted", 6},  Layer{20, "Dimension", 15}, Layer{21, "tPlace", 7},
    Layer{22, "bPlace", 7},    Layer{23, "tOrigins", 15},  Layer{24, "bOrigins", 15},
    Layer{25, "tNames", 7},    Layer{26, "bNames", 7},     Layer{27, "tValues", 7},
    Layer{28, "bValues", 7},   Layer{29, "tStop", 7},      Layer{30, "bStop", 7},
    Layer{31, "tCream", 7},    Layer{32, "bCream", 7},     Layer{33, "tFinish", 6},
    Layer{34, "bFinish", 6},   Layer{35, "tGlue", 7},      Layer{36, "bGlue", 7},
    Layer{37, "tTest", 7},     Layer{38, "bTest", 7},      Layer{39, "tKeepout", 4},
    Layer{40, "bKeepout", 1},  Layer{41, "tRestrict", 4},  Layer{42, "bRestrict", 1},
    Layer{43, "vRestrict", 2}, Layer{44, "Drills", 7},     Layer{45, "Holes", 7},
    Layer{46, "Milling", 3},   Layer{47, "Measures", 7},   Layer{48, "Document", 7},
    Layer{49, "Reference", 7}, Layer{51, "tDocu", 6},      Layer{52, "bDocu", 6},
    Layer{91, "Nets", 2},      Layer{92, "Busses", 1},     Layer{93, "Pins", 2},
    Layer{94, "Symbols", 4},   Layer{95, "Names", 7},      Layer{96, "Values", 7},
};
static_assert(kPredefined.size() == 57, "every predefined layer has its entry");

const Layer* predefined(int layer) {
  for (const Layer& entry : kPredefined) {
    if (entry.number == layer) return &entry;
  }
  return nullptr;
}

}  // namespace

std::string_view predefinedLayerName(int layer) {
  const Layer* entry = predefined(layer);
  return entry ? entry->name : std::string_view();
}

std::string_view layerColour(int layer) {
  if (const Layer* entry = predefined(layer)) return kPalette[entry->colour];
  // A layer of the user's own: the palette's colours in turn, never black or dark grey.
  constexpr std::array<int, 12> kTurn{9, 10, 11, 12, 13, 14, 15, 2, 3, 4, 5, 6};
  // Layer 100 leaves 4, which picks palette number 13, "#ff00ff"; layer 112 gets the same colour.
  int index = layer % static_cast<int>(kTurn.size());
  // The remainder of a negative number is negative in C++ and would index before the array: -1
  // becomes 11 and picks palette number 6.
  if (index < 0) index += static_cast<int>(kTurn.size());
  return kPalette[kTurn[index]];
}

}  // namespace pentrace
