// Plot-file bytes are code page 437; the console speaks UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace pentrace {

// Bytes 0x80 to 0xFF become their code page 437 characters in UTF-8; the rest stay as they are.
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace pentrace
