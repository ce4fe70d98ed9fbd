// Some bytes of a plot file where chunks look for their places to cut, as every mode's
// finder of places reads them.
#pragma once

#include <cstdint>
#include <string_view>

namespace pentrace {

// The bytes of the plot from textAt on, and where this round of chunks began.
struct PlotBytes {
  std::string_view text;
  uint64_t textAt;
  uint64_t base;
};

}  // namespace pentrace
