// The command dispatcher: one instruction text to its handler and the common exit.
#pragma once

#include <string_view>

#include "interpreter/interpreter.h"

namespace pentrace {

void executeInstruction(Interpreter& in, std::string_view text);

}  // namespace pentrace
