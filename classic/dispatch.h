// The command dispatcher: one instruction text to its handler and the common exit.
#pragma once

#include <string_view>

#include "classic/interpreter.h"

namespace pentrace {

void executeInstruction(Interpreter& in, std::string_view text);
// The same for a stretch of the plot converted on its own: false, with nothing done, for an
// instruction that must be carried out in order.
bool executeUnlessInOrder(Interpreter& in, std::string_view text);

}  // namespace pentrace
