// The root of element i in a union-find forest (parent[i] == i at a root), halving the
// path on the way so that later finds are shorter.
// In: the parent list, an index into it. Out: the root. Cost: amortised near constant.
#pragma once

#include <vector>

namespace plotsift::kernel {

inline int root_of(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace plotsift::kernel
