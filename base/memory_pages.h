// Room a long-lived buffer took for a rare large use, given back to the host without giving
// up the buffer: its pages are touched again only where a later use reaches them.
#pragma once

#include <cstddef>

namespace pentrace {

// The host may take back the whole pages inside [at, at + size): what they held is lost (they
// read as anything, zeros on Linux), the memory stays the caller's to use. Where the host has
// no such call, nothing happens.
void givePagesBack(void* at, size_t size);

}  // namespace pentrace
