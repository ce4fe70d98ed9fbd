// Exact scaling of a binary value by a power of ten with multi-word integers, for the values
// whose products do not fit in 128 bits (very small and very large magnitudes).
#pragma once

#include <cstdint>

namespace pentrace {

// floor(mantissa * 2^binaryExponent * 10^decimalExponent); the caller makes sure the result
// fits in 64 bits.
uint64_t exactScaledFloor(uint64_t mantissa, int binaryExponent, int decimalExponent);

}  // namespace pentrace
