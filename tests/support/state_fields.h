// The fields of a plain record, found without naming them: every leaf of an aggregate (a
// number, a single, a text, an array), each with its path of field indexes ("3.0.1"). Tests of
// a whole state use it, so that a field added to the state is in them without a list.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "base/single.h"

namespace pentrace::testing {

namespace fields {

// Converts to any field's type, in unevaluated braces only: counts the fields of an aggregate.
struct AnyField {
  template <class T>
  operator T() const;
};

template <class T, class... Taken>
constexpr size_t count() {
  if constexpr (requires { T{Taken{}..., AnyField{}}; }) {
    return count<T, Taken..., AnyField>();
  } else {
    return sizeof...(Taken);
  }
}

template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};

template <class T>
constexpr bool isLeaf = std::is_arithmetic_v<T> || std::is_same_v<T, Single> ||
                        std::is_same_v<T, std::string> || IsArray<T>::value;

// Calls f(field, index) for each field of t, which has n of them.
template <size_t n, class T, class F>
void eachOf(T& t, F&& f) {
  // clang-format off
  if constexpr (n == 1) { auto& [a] = t; f(a, 0); }
  else if constexpr (n == 2) { auto& [a, b] = t; f(a, 0); f(b, 1); }
  else if constexpr (n == 3) { auto& [a, b, c] = t; f(a, 0); f(b, 1); f(c, 2); }
  else if constexpr (n == 4) { auto& [a, b, c, d] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); }
  else if constexpr (n == 5) { auto& [a, b, c, d, e] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); }
  else if constexpr (n == 6) { auto& [a, b, c, d, e, g] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); }
  else if constexpr (n == 7) { auto& [a, b, c, d, e, g, h] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); }
  else if constexpr (n == 8) { auto& [a, b, c, d, e, g, h, i] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); f(i, 7); }
  else if constexpr (n == 9) { auto& [a, b, c, d, e, g, h, i, j] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); f(i, 7); f(j, 8); }
  else if constexpr (n == 10) { auto& [a, b, c, d, e, g, h, i, j, k] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); f(i, 7); f(j, 8); f(k, 9); }
  else if constexpr (n == 11) { auto& [a, b, c, d, e, g, h, i, j, k, l] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); f(i, 7); f(j, 8); f(k, 9); f(l, 10); }
  else if constexpr (n == 12) { auto& [a, b, c, d, e, g, h, i, j, k, l, m] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); f(i, 7); f(j, 8); f(k, 9); f(l, 10); f(m, 11); }
  else if constexpr (n == 13) { auto& [a, b, c, d, e, g, h, i, j, k, l, m, o] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); f(i, 7); f(j, 8); f(k, 9); f(l, 10); f(m, 11); f(o, 12); }
  else if constexpr (n == 14) { auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); f(i, 7); f(j, 8); f(k, 9); f(l, 10); f(m, 11); f(o, 12); f(p, 13); }
  else if constexpr (n == 15) { auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); f(i, 7); f(j, 8); f(k, 9); f(l, 10); f(m, 11); f(o, 12); f(p, 13); f(q, 14); }
  else if constexpr (n == 16) { auto& [a, b, c, d, e, g, h, i, j, k, l, m, o, p, q, r] = t; f(a, 0); f(b, 1); f(c, 2); f(d, 3); f(e, 4); f(g, 5); f(h, 6); f(i, 7); f(j, 8); f(k, 9); f(l, 10); f(m, 11); f(o, 12); f(p, 13); f(q, 14); f(r, 15); }
  else static_assert(n == 0, "a record of more fields than eachOf spells out: add a line");
  // clang-format on
}

}  // namespace fields

// Calls f(leaf, path) for every leaf of t, in the order of its fields.
template <class T, class F>
void eachLeaf(T& t, F&& f, const std::string& path = "") {
  using Plain = std::remove_const_t<T>;
  if constexpr (fields::isLeaf<Plain>) {
    f(t, path);
  } else {
    static_assert(std::is_aggregate_v<Plain>, "a field that is neither a leaf nor a plain record");
    fields::eachOf<fields::count<Plain>()>(t, [&](auto& field, size_t index) {
      eachLeaf(field, f, path.empty() ? std::to_string(index) : path + "." + std::to_string(index));
    });
  }
}

// The leaf made different from what it was.
template <class T>
void vary(T& leaf) {
  if constexpr (std::is_same_v<T, Single>) {
    leaf.value = std::bit_cast<float>(std::bit_cast<uint32_t>(leaf.value) ^ 0x80000000u);
  } else if constexpr (std::is_floating_point_v<T>) {
    leaf = -leaf;  // 0 becomes -0
  } else if constexpr (std::is_same_v<T, bool>) {
    leaf = !leaf;
  } else if constexpr (std::is_integral_v<T>) {
    leaf = static_cast<T>(leaf + 1);
  } else if constexpr (std::is_same_v<T, std::string>) {
    leaf.append(1, 'x');  // (+= of a literal trips a false -Wrestrict)
  } else {
    vary(leaf.back());
  }
}

// The leaf at path of t varied.
template <class T>
void varyAt(T& t, const std::string& path) {
  eachLeaf(t, [&path](auto& leaf, const std::string& at) {
    if (at == path) vary(leaf);
  });
}

// Each leaf as "path=value", one a line; an array by its elements that are not 0.
template <class T>
std::string describe(const T& t) {
  std::string text;
  eachLeaf(t, [&text](const auto& leaf, const std::string& path) {
    using Leaf = std::remove_cvref_t<decltype(leaf)>;
    text += path + "=";
    if constexpr (std::is_same_v<Leaf, std::string>) {
      text.append(1, '"').append(leaf).append(1, '"');
    } else if constexpr (fields::IsArray<Leaf>::value) {
      for (size_t i = 0; i < leaf.size(); ++i)
        if (leaf[i] != 0) {
          text.append(1, '[').append(std::to_string(i)).append(1, ']');
          text.append(std::to_string(leaf[i])).append(1, ' ');
        }
    } else if constexpr (std::is_same_v<Leaf, Single>) {
      text += std::to_string(leaf.value);
      if (std::signbit(leaf.value) && leaf.value == 0) text += "(-0)";
    } else {
      text += std::to_string(leaf);
    }
    text += "\n";
  });
  return text;
}

}  // namespace pentrace::testing
