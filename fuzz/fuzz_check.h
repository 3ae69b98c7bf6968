// The verdicts of a fuzz target: a pair of the test registry that gives different output
// bits on the input (any NaN equals any NaN, -0 differs from +0), or a failed extra check,
// prints the input as pasteable C++ and traps, so libFuzzer stops and saves the crashing
// bytes. Reference compartment walks are held to a budget: each of their compartments
// scans every remaining pixel, so a longer walk runs the fast class alone.
#pragma once

#include <cstdio>
#include <string>

#include "fuzz_input.h"
#include "reference/vertical_compartments.h"
#include "support/class_pairs.h"

namespace plotsift::fuzz {

// Walks longer than this are not given to the reference classes.
constexpr int32_t k_compartment_budget = 4096;

inline const bool budget_set = (reference::limit_walks(k_compartment_budget), true);

[[noreturn]] inline void report(const std::string& what) {
  std::fprintf(stderr, "\n%s\n", what.c_str());
  __builtin_trap();
}

// The pair's verdict on the input: same, or unchecked past the walk budget.
inline Verdict require_agreement(const Class_pair& pair, const Fuzz_input& input) {
  const Comparison comparison = compare(pair, input);
  if (comparison.verdict == Verdict::differ) report(comparison.report);
  return comparison.verdict;
}

inline void require(bool holds, const char* what, const Fuzz_input& input) {
  if (!holds)
    report(std::string(what) + " fails on " + as_source(input.pixels, input.size, input.fraction));
}

}  // namespace plotsift::fuzz
