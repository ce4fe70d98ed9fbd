// Where the chunks of a large plot may be cut: before a "PU" at a line start, or right after
// the semicolon, that follows a pen-down line of plain pairs, whose last pair tells where the
// pen is. Whether a place
// qualifies depends on the plot's bytes alone (and on where the round of chunks began), so the
// chunk that ends there and the one that starts there find the same places.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion/plot_bytes.h"
#include "conversion/plot_state.h"

namespace pentrace {

// The most bytes of a pen-down line read back from a place to cut at.
inline constexpr size_t kLookBack = 256;

// The first place in [from, limit) where a chunk may start: before a "PU" at a line start or
// right after a semicolon, that follows a pen-down line (an even count of numbers) that ends
// within kLookBack bytes and after base. pen gets where that line leaves the pen (its other
// fields, and all where there is no place, stay as they are). npos where there is none among
// the bytes held.
uint64_t placeToCut(const PlotBytes& bytes, uint64_t from, uint64_t limit, PlotState& pen);

}  // namespace pentrace
