// The differential test's one comparison: an input converted plainly and in each way of a
// table (fast paths off, the writer thread, chunks of some size) must leave every byte the same.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "fuzz/fuzz_case.h"

namespace pentrace::testing {

// The ways that write the script at once: a failing write shows at the same block.
inline bool writesAtOnce(const RunVariant& variant) { return !variant.backgroundWriting; }

// Each variant that runs (all where runs is null) against the plain run of input.
inline void expectSameInEveryVariant(const FuzzInput& input, const std::string& name,
                                     std::span<const RunVariant> variants,
                                     bool (*runs)(const RunVariant&) = nullptr) {
  SCOPED_TRACE(name);
  FuzzOutcome plain = runFuzzInput(input);
  for (const RunVariant& variant : variants) {
    if (runs != nullptr && !runs(variant)) continue;
    FuzzOutcome other = runFuzzInput(input, variant);
    EXPECT_EQ(outcomeDifference(plain, other), "")
        << "background writing " << variant.backgroundWriting << ", general paths "
        << variant.generalPaths << ", chunks of " << variant.chunkSize;
  }
}

}  // namespace pentrace::testing
