// Puts the finds of one box query of the fission grouping back into input order, the
// order in which a group lists the pixels that one query takes in.
//
// In: the finds, at the end of a list, as they were read: runs each already in input
// order (the free pixels of one grid cell, of one lattice point, of one stretch of equal
// coordinates in the sorted index). Pixel indexes are distinct and below 2^31.
// Out: the same finds in increasing pixel index, in place.
// Cost: linear in the finds. One scan when they are in order already, as they nearly
// always are; otherwise the r runs that scan finds are merged pairwise, level by level,
// O(f log r) for f finds, which stays within 16 passes because 2^16 or more finds with
// more than a few runs are sorted by their index in two counting passes of 16 bits
// instead. Scratch lists as long as the longest query's finds, and 512 KiB of counts
// once the counting passes are used, are kept for the next query.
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
    if (count >= k_counted_finds && bounds.size() > k_merged_runs + 1)
      return count_sort(finds, count);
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
  // Beyond 2^16 finds a merge of many runs would take more than 16 passes; 8 runs take 3.
  static constexpr std::size_t k_counted_finds = std::size_t{1} << 16;
  static constexpr std::size_t k_merged_runs = 8;
  static constexpr std::size_t k_digit = std::size_t{1} << 16;

  // Two stable counting passes, by the low and then the high 16 bits of the index.
  void count_sort(Member* finds, std::size_t count) {
    scratch.resize(std::max(scratch.size(), count));
    counts.resize(k_digit);
    scatter(finds, scratch.data(), count, 0);
    scatter(scratch.data(), finds, count, 16);
  }

  void scatter(const Member* from, Member* to, std::size_t count, int shift) {
    std::fill(counts.begin(), counts.end(), 0);
    for (std::size_t i = 0; i < count; ++i) ++counts[digit(from[i], shift)];
    std::size_t start = 0;
    for (std::size_t& slot : counts) {
      const std::size_t here = slot;
      slot = start;
      start += here;
    }
    for (std::size_t i = 0; i < count; ++i) to[counts[digit(from[i], shift)]++] = from[i];
  }

  static std::size_t digit(const Member& member, int shift) {
    return (static_cast<std::size_t>(pixel_of(member)) >> shift) & (k_digit - 1);
  }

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
  std::vector<std::size_t> counts;
};

}  // namespace plotsift
