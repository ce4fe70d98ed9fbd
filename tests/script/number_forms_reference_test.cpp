// The real formatters against the slow string-based reference over many values: random bit
// patterns, magnitudes near powers of ten, exact halves, subnormals and the values on the
// rounding and overflow borders of every field width.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "script/exact_decimal.h"
#include "script/number_forms.h"

namespace pentrace {
namespace {

struct Picture {
  const char* text;
  int a;
  int b;
  bool point;
};

constexpr Picture kPictures[] = {
    {"####.######", 4, 6, true}, {"###.#####", 3, 5, true}, {"#####.######", 5, 6, true},
    {"###", 3, 0, false},        {"###.###", 3, 3, true},   {"###.##", 3, 2, true},
};

// Values counted per kind: enough for a million comparisons between them.
constexpr int kRandomSingles = 100000;
constexpr int kRandomDoubles = 60000;

class Comparison {
 public:
  // Compares every picture and the list form of the value's kind.
  void check(double value, bool isSingle) {
    reference::DecimalString sixteen = reference::sixteenDigits(value);
    if (isSingle) {
      compare(singleList(static_cast<float>(value)), reference::listOf(sixteen, 7, 'E'), value,
              "single list");
    } else {
      compare(doubleList(value), reference::listOf(sixteen, 16, 'D'), value, "double list");
    }
    for (const Picture& p : kPictures) {
      compare(pictureText(p.text, {value}), reference::numericFieldOf(sixteen, p.a, p.b, p.point),
              value, p.text);
    }
  }

  long comparisons() const { return comparisons_; }

 private:
  void compare(const std::string& actual, const std::string& expected, double value,
               const char* form) {
    ++comparisons_;
    if (actual == expected || ++failures_ > 20) return;
    std::ostringstream shown;
    shown.precision(17);
    shown << value << " (" << std::hexfloat << value << ") in " << form;
    EXPECT_EQ(actual, expected) << shown.str();
  }

  long comparisons_ = 0;
  int failures_ = 0;
};

template <typename T>
T fromBits(uint64_t bits) {
  T value;
  if constexpr (sizeof(T) == 4) {
    uint32_t b = static_cast<uint32_t>(bits);
    std::memcpy(&value, &b, sizeof value);
  } else {
    std::memcpy(&value, &bits, sizeof value);
  }
  return value;
}

// The value of a decimal text, nearest in type T, and its neighbours a few steps away.
template <typename T>
void addNeighbours(std::vector<T>& out, T center, int steps) {
  T up = center;
  T down = center;
  out.push_back(center);
  out.push_back(-center);
  for (int i = 0; i < steps; ++i) {
    up = std::nextafter(up, std::numeric_limits<T>::infinity());
    down = std::nextafter(down, -std::numeric_limits<T>::infinity());
    for (T v : {up, down, -up, -down}) {
      if (std::isfinite(v)) out.push_back(v);
    }
  }
}

template <typename T>
T parsed(const std::string& text) {
  if constexpr (sizeof(T) == 4) {
    return std::strtof(text.c_str(), nullptr);
  } else {
    return std::strtod(text.c_str(), nullptr);
  }
}

// Values that sit where a rule switches: powers of ten, the halves of every rounding place,
// the overflow borders of the fields and the list forms' switch to the exponent form.
template <typename T>
std::vector<T> borderValues() {
  std::vector<T> values;
  const int lowest = sizeof(T) == 4 ? -45 : -324;
  const int highest = sizeof(T) == 4 ? 38 : 308;
  for (int k = lowest; k <= highest; ++k)
    addNeighbours(values, parsed<T>("1e" + std::to_string(k)), 3);
  for (int whole = 0; whole <= 9; ++whole) {
    for (int decimals = 0; decimals <= 8; ++decimals) {
      // 10^whole - half a unit of the last decimal: rounds up into one more integer digit
      std::string nines = std::string(static_cast<size_t>(whole), '9') + "." +
                          std::string(static_cast<size_t>(decimals), '9') + "5";
      addNeighbours(values, parsed<T>(nines), 3);
      std::string power = "1";
      power.append(static_cast<size_t>(whole), '0');
      addNeighbours(values, parsed<T>(power), 3);
    }
  }
  for (int digits = 1; digits <= 12; ++digits) {
    std::string threshold = "1";
    threshold.append(static_cast<size_t>(digits), '0');
    addNeighbours(values, parsed<T>(threshold) - static_cast<T>(0.5), 2);
  }
  addNeighbours(values, std::numeric_limits<T>::denorm_min(), 5);
  addNeighbours(values, std::numeric_limits<T>::min(), 5);
  addNeighbours(values, std::numeric_limits<T>::max(), 5);
  values.push_back(static_cast<T>(0));
  values.push_back(-static_cast<T>(0));
  return values;
}

uint64_t powerOfTenFor(int n) {
  uint64_t v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

template <typename T>
std::vector<T> randomValues(int count, uint64_t seed) {
  std::mt19937_64 random(seed);
  constexpr int kMantissaBits = sizeof(T) == 4 ? 24 : 53;
  std::vector<T> values;
  values.reserve(static_cast<size_t>(count));
  while (static_cast<int>(values.size()) < count) {
    uint64_t r = random();
    T v;
    switch (values.size() % 6) {
      case 0:  // any bit pattern
        v = fromBits<T>(r);
        break;
      case 1: {  // the magnitudes of coordinates and sizes
        uint64_t m = r >> (64 - kMantissaBits);
        int e = static_cast<int>(random() % 80) - 40 - kMantissaBits;
        v = static_cast<T>(std::ldexp(static_cast<double>(m), e));
        if (r & 1) v = -v;
        break;
      }
      case 2: {  // exact halves: an odd count of 2^-k has its last decimal 5 at place k
        int k = 1 + static_cast<int>(random() % 24);
        uint64_t odd = (r >> (64 - kMantissaBits + 4)) | 1;
        v = static_cast<T>(std::ldexp(static_cast<double>(odd), -k));
        break;
      }
      case 3: {  // 17 significant digits ending in 5: the halves of the 16-digit rounding
        int k = 2 + static_cast<int>(random() % 15);
        uint64_t whole = powerOfTenFor(16 - k) + r % (9 * powerOfTenFor(16 - k));
        uint64_t odd = (random() % (1ull << std::min(k, 20))) | 1;
        v = static_cast<T>(static_cast<double>(whole) + std::ldexp(static_cast<double>(odd), -k));
        break;
      }
      case 4:  // subnormals and the smallest normals
        v = fromBits<T>(r >> (sizeof(T) == 4 ? 40 : 11));
        break;
      default: {  // near a power of ten, a few steps away
        int k = static_cast<int>(random() % 24) - 10;
        v = static_cast<T>(std::pow(10.0, k));
        for (int steps = static_cast<int>(r % 7); steps > 0; --steps) {
          v = std::nextafter(v, (r & 8) ? std::numeric_limits<T>::infinity() : static_cast<T>(0));
        }
        if (r & 16) v = -v;
        break;
      }
    }
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

TEST(NumberFormsAgainstReference, SinglesInTheListFormAndEveryPicture) {
  Comparison comparison;
  for (float v : borderValues<float>()) comparison.check(v, true);
  for (float v : randomValues<float>(kRandomSingles, 20240611)) comparison.check(v, true);
  EXPECT_GT(comparison.comparisons(), 7 * kRandomSingles);
}

TEST(NumberFormsAgainstReference, DoublesInTheListFormAndEveryPicture) {
  Comparison comparison;
  for (double v : borderValues<double>()) comparison.check(v, false);
  for (double v : randomValues<double>(kRandomDoubles, 19830101)) comparison.check(v, false);
  EXPECT_GT(comparison.comparisons(), 7 * kRandomDoubles);
}

}  // namespace
}  // namespace pentrace
