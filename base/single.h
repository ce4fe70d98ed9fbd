// A number held in a state that is compared as a whole: its == compares bits, so that a state
// holding -0 is not the state holding 0, and a NaN is itself. Everywhere else it reads and
// writes as the number it holds; a comparison with a number is the usual one. The classic
// conversion's states hold singles, the preview's reading state doubles.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace pentrace {

template <class Number>
struct ExactNumber {
  using Bits = std::conditional_t<sizeof(Number) == 4, uint32_t, uint64_t>;
  static_assert(std::is_floating_point_v<Number> && sizeof(Number) == sizeof(Bits));

  Number value = 0;

  constexpr ExactNumber() = default;
  // Explicit: a comparison with a number stays the comparison of two numbers.
  constexpr explicit ExactNumber(Number v) : value(v) {}
  constexpr ExactNumber& operator=(Number v) {
    value = v;
    return *this;
  }
  constexpr operator Number() const { return value; }
  constexpr ExactNumber& operator+=(Number v) {
    value += v;
    return *this;
  }

  constexpr bool operator==(const ExactNumber& other) const {
    return std::bit_cast<Bits>(value) == std::bit_cast<Bits>(other.value);
  }
};

using Single = ExactNumber<float>;
using Double = ExactNumber<double>;

}  // namespace pentrace
