// The listing of names that helps the operator after a file error.
#pragma once

#include <string_view>

#include "control/run.h"

namespace pentrace {

// "*.*" lists every name; "??????~?.*" the names whose seventh character is a tilde.
bool matchesListPattern(std::string_view pattern, std::string_view name);
// The current directory line, the 18-character cells, the free space line.
void listNames(Run& run, std::string_view pattern);

}  // namespace pentrace
