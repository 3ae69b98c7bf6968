// Bit-level comparison of two lists of groups: the same number of groups, and group k
// of both holding the same values in the same order (NaN equal to NaN, -0 not +0).
#pragma once

#include "kernel/group_of_arrays.h"
#include "support/bits.h"

namespace plotsift {

inline bool same_groups(const Groups& a, const Groups& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!same_list(a[k].array(), b[k].array())) return false;
  return true;
}

}  // namespace plotsift
