// The table of comparisons that drawing_compare prints and the notes keep.
#pragma once

#include <string>
#include <vector>

#include "drawing/comparison.h"

namespace pentrace::drawing {

std::string reportTable(const std::vector<Comparison>& rows);
// Where the misses of each row lie, for rows that miss anything.
std::string reportDetails(const std::vector<Comparison>& rows);

}  // namespace pentrace::drawing
