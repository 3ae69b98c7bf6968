// The registry's comparison as a GoogleTest assertion: `EXPECT_TRUE(agrees(pair, input))`
// fails with the input and the first differing list as pasteable C++. Tests set no walk
// budget, so every input is compared.
#pragma once

#include <gtest/gtest.h>

#include "support/class_pairs.h"

namespace plotsift {

inline ::testing::AssertionResult agrees(const Class_pair& pair, const Trace_input& input) {
  const Comparison comparison = compare(pair, input);
  if (comparison.verdict == Verdict::same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << comparison.report;
}

}  // namespace plotsift
