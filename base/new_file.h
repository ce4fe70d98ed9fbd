// A file written only when nothing of that name is there yet.
#pragma once

#include <string>
#include <string_view>

namespace pentrace {

// Creates path holding content; false, and nothing touched, when path exists already.
// Other failures throw PentraceError with their code.
bool writeNewFile(const std::string& path, std::string_view content);

}  // namespace pentrace
