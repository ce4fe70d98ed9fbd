// A single held in a state that is compared as a whole: its == compares bits, so that a state
// holding -0 is not the state holding 0, and a NaN is itself. Everywhere else it reads and
// writes as the float it holds; a comparison with a number is the usual one.
#pragma once

#include <bit>
#include <cstdint>

namespace pentrace {

struct Single {
  float value = 0;

  constexpr Single() = default;
  // Explicit: a comparison of a Single with a number stays the comparison of two numbers.
  constexpr explicit Single(float v) : value(v) {}
  constexpr Single& operator=(float v) {
    value = v;
    return *this;
  }
  constexpr operator float() const { return value; }
  constexpr Single& operator+=(float v) {
    value += v;
    return *this;
  }

  constexpr bool operator==(const Single& other) const {
    return std::bit_cast<uint32_t>(value) == std::bit_cast<uint32_t>(other.value);
  }
};

}  // namespace pentrace
