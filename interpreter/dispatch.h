// The command dispatcher: one instruction text to its handler and the common exit.
#pragma once

#include <string_view>

#include "control/run.h"

namespace pentrace {

void executeInstruction(Run& run, std::string_view text);

}  // namespace pentrace
