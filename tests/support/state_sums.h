// The check that a field of a conversion's state is a sum the chunks add up: a stretch that
// counted it from none adds it to the conversion's, which takeSums then copies. For either
// mode's state (its startSums, addSums and takeSums are found by the state's type).
#pragma once

#include <gtest/gtest.h>

namespace pentrace::testing {

// varyStretch(state) changes the field in a stretch's state.
template <class State, class VaryStretch>
void expectAddedUp(const State& base, VaryStretch&& varyStretch) {
  State stretch = base;
  startSums(stretch);
  const State none = stretch;
  varyStretch(stretch);
  State whole = base;
  addSums(whole, none);
  EXPECT_TRUE(whole == base) << "a stretch of nothing changes the sums";
  addSums(whole, stretch);
  EXPECT_FALSE(whole == base) << "a sum that addSums leaves out";
  State taken = base;
  takeSums(taken, whole);
  EXPECT_TRUE(taken == whole) << "a sum that takeSums leaves out";
}

}  // namespace pentrace::testing
