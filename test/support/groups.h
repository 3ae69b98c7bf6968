// Groups as plain lists for tests: bit-level comparison (the same number of groups,
// group k of both holding the same values in the same order; NaN equal to NaN, -0 not
// +0) and printing as pasteable C++.
#pragma once

#include <string>
#include <vector>

#include "kernel/group_of_arrays.h"
#include "support/bits.h"

namespace plotsift {

using Lists = std::vector<Coordinates>;

inline Lists lists_of(const Groups& groups) {
  Lists lists;
  for (const Group_of_arrays& group : groups) lists.push_back(group.array());
  return lists;
}

inline bool same_lists(const Lists& a, const Lists& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!same_list(a[k], b[k])) return false;
  return true;
}

inline std::string as_source(const Lists& lists) {
  std::string text = "{";
  for (const Coordinates& list : lists) text += as_source(list) + " ";
  return text + "}";
}

}  // namespace plotsift
