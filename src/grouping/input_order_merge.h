// Puts the finds of one box query of the fission grouping back into input order, the
// order in which a group lists the pixels that one query takes in.
//
// In: the finds, at the end of a list, as they were read: a few runs each already in
// input order (the free pixels of one grid cell, of one lattice point, of one stretch of
// equal coordinates in the sorted index). Pixel indexes are distinct.
// Out: the same finds in increasing pixel index, in place.
// Cost: one scan when the finds are in order already, as they nearly always are;
// otherwise the runs found by that scan are merged pairwise, level by level, which is
// O(f log r) for f finds in r runs: linear in the finds for the at most 9 cells of a
// grid query and 49 points of a lattice query, and never more than a sort. A scratch
// list as long as the longest merge is kept for the next query.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plotsift {

// The pixel index of a find: the find itself, or its `pixel` member.
inline int32_t pixel_of(int32_t pixel) { return pixel; }
template <class Member>
int32_t pixel_of(const Member& member) {
  return member.pixel;
}

template <class Member>
class Input_order_merge {
 public:
  void operator()(std::vector<Member>& members, std::size_t first) {
    Member* const finds = members.data() + first;
    const std::size_t count = members.size() - first;
    bounds.assign(1, 0);
    for (std::size_t at = 1; at < count; ++at)
      if (pixel_of(finds[at]) < pixel_of(finds[at - 1])) bounds.push_back(at);
    if (bounds.size() == 1) return;
    bounds.push_back(count);
    scratch.resize(std::max(scratch.size(), count));
    Member* from = finds;
    Member* to = scratch.data();
    while (bounds.size() > 2) {
      merge_level(from, to);
      std::swap(from, to);
    }
    if (from != finds) std::copy(from, from + count, finds);
  }

 private:
  // Merges runs 0 and 1, 2 and 3, ... of `from` into the same places of `to` and keeps
  // every other bound.
  void merge_level(Member* from, Member* to) {
    const auto earlier = [](const Member& a, const Member& b) { return pixel_of(a) < pixel_of(b); };
    std::size_t kept = 0;
    std::size_t run = 0;
    for (; run + 2 < bounds.size(); run += 2) {
      std::merge(from + bounds[run], from + bounds[run + 1], from + bounds[run + 1],
                 from + bounds[run + 2], to + bounds[run], earlier);
      bounds[kept++] = bounds[run];
    }
    if (run + 1 < bounds.size()) {
      std::copy(from + bounds[run], from + bounds[run + 1], to + bounds[run]);
      bounds[kept++] = bounds[run];
    }
    bounds[kept++] = bounds.back();
    bounds.resize(kept);
  }

  std::vector<std::size_t> bounds;
  std::vector<Member> scratch;
};

}  // namespace plotsift
