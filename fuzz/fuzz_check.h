// The verdicts of a fuzz target: any difference in output bits between the fast class
// and its literal reference (any NaN equals any NaN, -0 differs from +0) prints the
// input as pasteable C++ and traps, so libFuzzer stops and saves the crashing bytes.
#pragma once

#include <cstdio>
#include <string>

#include "fuzz_input.h"
#include "kernel/group_of_arrays.h"
#include "support/bits.h"

namespace plotsift::fuzz {

[[noreturn]] inline void report_difference(const char* what, const std::string& fast,
                                           const std::string& literal,
                                           const Fuzz_input& input) {
  std::fprintf(stderr, "\n%s differs\n  input:   %s\n  fast:    %s\n  literal: %s\n", what,
               as_source(input.pixels, input.size, input.fraction).c_str(), fast.c_str(),
               literal.c_str());
  __builtin_trap();
}

inline void require_same_list(const char* what, const Coordinates& fast,
                              const Coordinates& literal, const Fuzz_input& input) {
  if (!same_list(fast, literal)) report_difference(what, as_source(fast), as_source(literal), input);
}

inline std::string groups_source(const Groups& groups) {
  std::string text = "{";
  for (const Group_of_arrays& group : groups) {
    if (text.size() > 1) text += ", ";
    text += as_source(group.array());
  }
  return text + "}";
}

inline void require_same_groups(const char* what, const Groups& fast, const Groups& literal,
                                const Fuzz_input& input) {
  bool same = fast.size() == literal.size();
  for (std::size_t k = 0; same && k < fast.size(); ++k)
    same = same_list(fast[k].array(), literal[k].array());
  if (!same) report_difference(what, groups_source(fast), groups_source(literal), input);
}

inline void require(bool holds, const char* what, const Fuzz_input& input) {
  if (!holds) report_difference(what, "", "", input);
}

}  // namespace plotsift::fuzz
