// The fields of a plain record, found without naming them: every leaf of an aggregate (a
// number, a single, a text, an array), each with its path of field indexes ("3.0.1"). Tests of
// a whole state use it, so that a field added to the state is in them without a list.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "base/single.h"

namespace pentrace::testing {

namespace fields {

// Converts to any field's type, in unevaluated braces only: counts the fields of an aggregate.
struct AnyField {
  // Has no body because it is only named inside a requires expression, where nothing is evaluated
  // or linked. As T is deduced from the field being initialised, a nested record takes one
  // AnyField whole and so counts as one field.
  template <class T>
  operator T() const;
};

// Counts by trying ever longer brace lists: Taken holds one AnyField for each field accepted so
// far, and starts empty. For a record of three fields, lists of one, two and three are accepted,
// four is refused, and the result is 3.
template <class T, class... Taken>
constexpr size_t count() {
  // Aggregate initialisation allows fewer values than fields but not more, so the first refused
  // list marks the end. This relies on the fields left out being ones that can start from empty
  // braces; a reference field, for instance, would end the count too early.
  if constexpr (requires { T{Taken{}..., AnyField{}}; }) {
    return count<T, Taken..., AnyField>();
  } else {
    // The refused list had one value more than Taken, so the size of Taken is the number of
    // fields.
    return sizeof...(Taken);
  }
}

// Matches the unqualified type only: a const std::array falls to this false case, which is why
// callers strip const first.
template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};

// The match below is for maps with the default order and allocator. A map with a comparator of its
// own is no leaf, and eachLeaf then refuses it at compile time.
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};

// The two number wrappers count as one leaf each, and vary and describe reach the number through
// their value member.
template <class T>
constexpr bool isExact = std::is_same_v<T, Single> || std::is_same_v<T, Double>;

// Decides where eachLeaf stops descending. std::array has to be listed since it is itself an
// aggregate and would otherwise be opened like a record. A kind added here needs its branch in
// both vary and describe, whose last branches take whatever is left: an array in vary, a plain
// number in describe.
template <class T>
constexpr bool isLeaf = std::is_arithmetic_v<T> || std::is_enum_v<T> || isExact<T> ||
                        std::is_same_v<T, std::string> || IsArray<T>::value || IsMap<T>::value;

// Calls f(field, index) for each field of t, which has n of them.
template <size_t n, class T, class F>
void eachOf(T& t, F&& f) {
  // clang-format off
  if constexpr (n == 1) { auto& [a0] = t; f(a0, 0); }
  else if constexpr (n == 2) { auto& [a0, a1] = t; f(a0, 0); f(a1, 1); }
  else if constexpr (n == 3) { auto& [a0, a1, a2] = t; f(a0, 0); f(a1, 1); f(a2, 2); }
  else if constexpr (n == 4) { auto& [a0, a1, a2, a3] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); }
  else if constexpr (n == 5) { auto& [a0, a1, a2, a3, a4] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); }
  else if constexpr (n == 6) { auto& [a0, a1, a2, a3, a4, a5] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); }
  else if constexpr (n == 7) { auto& [a0, a1, a2, a3, a4, a5, a6] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); }
  else if constexpr (n == 8) { auto& [a0, a1, a2, a3, a4, a5, a6, a7] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); }
  else if constexpr (n == 9) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); }
  else if constexpr (n == 10) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); }
  else if constexpr (n == 11) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); }
  else if constexpr (n == 12) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); }
  else if constexpr (n == 13) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); }
  else if constexpr (n == 14) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); }
  else if constexpr (n == 15) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); }
  else if constexpr (n == 16) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); }
  else if constexpr (n == 17) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); }
  else if constexpr (n == 18) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); }
  else if constexpr (n == 19) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); }
  else if constexpr (n == 20) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); }
  else if constexpr (n == 21) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); }
  else if constexpr (n == 22) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); }
  else if constexpr (n == 23) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); }
  else if constexpr (n == 24) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); f(a23, 23); }
  else if constexpr (n == 25) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); f(a23, 23); f(a24, 24); }
  else if constexpr (n == 26) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); f(a23, 23); f(a24, 24); f(a25, 25); }
  else if constexpr (n == 27) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); f(a23, 23); f(a24, 24); f(a25, 25); f(a26, 26); }
  else if constexpr (n == 28) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); f(a23, 23); f(a24, 24); f(a25, 25); f(a26, 26); f(a27, 27); }
  else if constexpr (n == 29) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); f(a23, 23); f(a24, 24); f(a25, 25); f(a26, 26); f(a27, 27); f(a28, 28); }
  else if constexpr (n == 30) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); f(a23, 23); f(a24, 24); f(a25, 25); f(a26, 26); f(a27, 27); f(a28, 28); f(a29, 29); }
  else if constexpr (n == 31) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); f(a23, 23); f(a24, 24); f(a25, 25); f(a26, 26); f(a27, 27); f(a28, 28); f(a29, 29); f(a30, 30); }
  else if constexpr (n == 32) { auto& [a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31] = t; f(a0, 0); f(a1, 1); f(a2, 2); f(a3, 3); f(a4, 4); f(a5, 5); f(a6, 6); f(a7, 7); f(a8, 8); f(a9, 9); f(a10, 10); f(a11, 11); f(a12, 12); f(a13, 13); f(a14, 14); f(a15, 15); f(a16, 16); f(a17, 17); f(a18, 18); f(a19, 19); f(a20, 20); f(a21, 21); f(a22, 22); f(a23, 23); f(a24, 24); f(a25, 25); f(a26, 26); f(a27, 27); f(a28, 28); f(a29, 29); f(a30, 30); f(a31, 31); }
  else static_assert(n == 0, "a record of more fields than eachOf spells out: add a line");
  // clang-format on
}

}  // namespace fields

// Calls f(leaf, path) for every leaf of t, in the order of its fields.
template <class T, class F>
void eachLeaf(T& t, F&& f, const std::string& path = "") {
  using Plain = std::remove_const_t<T>;
  // The test uses the type without const because describe walks a const record, and the leaf
  // traits match unqualified types.
  if constexpr (fields::isLeaf<Plain>) {
    // The leaf goes to f by reference, so f can change it in place, as varyAt does. If t is itself
    // a leaf, f gets the path the caller gave, by default the empty one.
    f(t, path);
  } else {
    // A pointer, a vector or a class with private fields stops the build here, so such a field
    // cannot drop out of the walk unnoticed.
    static_assert(std::is_aggregate_v<Plain>, "a field that is neither a leaf nor a plain record");
    // The count is a template argument because it picks the line of eachOf at compile time; the
    // bindings there are references, so field is the record's own field and no copy. A record
    // without fields yields no calls.
    fields::eachOf<fields::count<Plain>()>(t, [&](auto& field, size_t index) {
      // The path grows by one index a level: the leaf that is field 1 of field 0 of field 3 is
      // reached through "3", "3.0" and "3.0.1". The test for an empty path keeps a dot from the
      // front.
      eachLeaf(field, f, path.empty() ? std::to_string(index) : path + "." + std::to_string(index));
    });
  }
}

// The leaf made different from what it was.
template <class T>
void vary(T& leaf) {
  // The branches cover the kinds that isLeaf accepts. For numbers that can be zero the change may
  // lie in the sign alone, and since 0 == -0, a test that relies on it needs a comparison that
  // looks at the bits.
  if constexpr (fields::isExact<T>) {
    leaf.value = -leaf.value;  // 0 becomes -0, which the bits tell apart
  } else if constexpr (std::is_floating_point_v<T>) {
    leaf = -leaf;  // 0 becomes -0
  } else if constexpr (std::is_same_v<T, bool>) {
    leaf = !leaf;
  } else if constexpr (std::is_integral_v<T>) {
    // Flips the lowest bit: 6 becomes 7, 7 becomes 6, and varying twice gives the first value
    // back. The cast returns from int, to which the narrower types are promoted.
    leaf = static_cast<T>(leaf ^ 1);  // never overflows, as +1 would at the largest value
  } else if constexpr (std::is_enum_v<T>) {
    // Goes through the underlying number, as a scoped enum has no arithmetic. The result may be a
    // value that no enumerator names, so it serves for comparing and copying.
    leaf = static_cast<T>(static_cast<std::underlying_type_t<T>>(leaf) + 1);
  } else if constexpr (fields::IsMap<T>::value) {
    // The index operator inserts an empty value when the default key is missing, and vary then
    // changes that value. With number keys and text values, an empty map becomes {0: "x"}, while
    // an entry 0 of "ab" becomes "abx".
    vary(leaf[typename T::key_type{}]);  // an entry more, or the first one changed
  } else if constexpr (std::is_same_v<T, std::string>) {
    leaf.append(1, 'x');  // (+= of a literal trips a false -Wrestrict)
  } else {
    // Only the last element changes, so a copy or comparison that stops short of the end shows up.
    // The array must have at least one element.
    vary(leaf.back());
  }
}

// The leaf at path of t varied.
template <class T>
void varyAt(T& t, const std::string& path) {
  // The lambda is compiled for each leaf type in the record, though at run time only the leaf
  // whose path is equal is changed. A path that names a nested record or nothing at all leaves t
  // as it was, without an error.
  eachLeaf(t, [&path](auto& leaf, const std::string& at) {
    if (at == path) vary(leaf);
  });
}

// Each leaf as "path=value", one a line; an array by its elements that are not 0, a map by its
// entries.
template <class T>
std::string describe(const T& t) {
  // Stays empty for a record without fields.
  std::string text;
  eachLeaf(t, [&text](const auto& leaf, const std::string& path) {
    using Leaf = std::remove_cvref_t<decltype(leaf)>;
    // Written before the kind is looked at, so an array of zeros or an empty map still has its
    // line, with nothing after the "=".
    text += path + "=";
    if constexpr (std::is_same_v<Leaf, std::string>) {
      // The quotes make an empty text and spaces at its ends visible.
      text.append(1, '"').append(leaf).append(1, '"');
    } else if constexpr (fields::IsArray<Leaf>::value) {
      // Elements are compared with 0 and printed as numbers. {0, 0, 7} gives "[2]7 ", so a long
      // array that is mostly zero stays short.
      for (size_t i = 0; i < leaf.size(); ++i)
        if (leaf[i] != 0) {
          text.append(1, '[').append(std::to_string(i)).append(1, ']');
          text.append(std::to_string(leaf[i])).append(1, ' ');
        }
    } else if constexpr (fields::IsMap<Leaf>::value) {
      // A map runs in key order, so equal maps give equal text whatever the order of insertion.
      // Keys are printed as numbers and values appended as text: {3: "ab"} gives "[3]ab ".
      for (const auto& [key, value] : leaf) {
        text.append(1, '[').append(std::to_string(key)).append(1, ']');
        text.append(value).append(1, ' ');
      }
    } else if constexpr (fields::isExact<Leaf>) {
      text += std::to_string(leaf.value);
      // The comparison with 0 holds for both zeros, so the sign bit has to tell them apart. A tiny
      // negative number may print the same digits as -0 but gets no mark, not being equal to 0.
      if (std::signbit(leaf.value) && leaf.value == 0) text += "(-0)";
    } else if constexpr (std::is_enum_v<Leaf>) {
      // Prints the number of the enumerator, not its name; std::to_string does not take a scoped
      // enum directly.
      text += std::to_string(static_cast<std::underlying_type_t<Leaf>>(leaf));
    } else {
      // Plain numbers are left for this branch; a bool comes out as 0 or 1.
      text += std::to_string(leaf);
    }
    text += "\n";
  });
  return text;
}

}  // namespace pentrace::testing
