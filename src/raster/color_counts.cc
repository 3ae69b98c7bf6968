#include "raster/color_counts.h"

#include <algorithm>
#include <queue>

namespace plotsift::raster {

namespace {

// The count and first pixel of every colour seen. An open-addressing table while the
// colours are few (charts have a few thousand, shades included); past k_most_in_table
// colours (a photograph, noise) one slot for each of the 2^24 colours, 128 MB, so memory
// stays bounded whatever the image.
class Color_tally {
 public:
  Color_tally() : slots_(1024) {}

  // A pixel of the colour at row-major index `index` of the box. Runs of one colour
  // are counted on the slot of the last colour, which moves only when a new colour
  // grows the table, and then the last colour is that new one.
  void add(std::uint32_t rgb, std::uint32_t index) {
    if (last_ != nullptr && rgb == last_rgb_) {
      ++*last_;
      return;
    }
    last_rgb_ = rgb;
    last_ = dense_counts_.empty() ? &table_slot(rgb, index) : &dense_slot(rgb, index);
    ++*last_;
  }

  // Calls visit(rgb, pixels, first index) for every colour seen.
  template <class Visit>
  void each(Visit visit) const {
    if (!dense_counts_.empty()) {
      for (std::uint32_t rgb = 0; rgb < k_colors; ++rgb) {
        if (dense_counts_[rgb] != 0) visit(rgb, dense_counts_[rgb], dense_firsts_[rgb]);
      }
      return;
    }
    for (const Slot& slot : slots_) {
      if (slot.key != 0) visit(slot.key - 1, slot.pixels, slot.first);
    }
  }

 private:
  static constexpr std::uint32_t k_colors = 1u << 24;
  static constexpr std::size_t k_most_in_table = 1u << 20;

  // key is the colour plus one, so that 0 marks a free slot.
  struct Slot {
    std::uint32_t key = 0;
    std::uint32_t pixels = 0;
    std::uint32_t first = 0;
  };

  std::uint32_t& table_slot(std::uint32_t rgb, std::uint32_t index) {
    std::size_t at = slot_of(rgb);
    if (slots_[at].key != 0) return slots_[at].pixels;
    if (used_ + 1 > k_most_in_table) {
      go_dense();
      return dense_slot(rgb, index);
    }
    if (2 * (used_ + 1) > slots_.size()) {
      grow();
      at = slot_of(rgb);
    }
    slots_[at] = {rgb + 1, 0, index};
    ++used_;
    return slots_[at].pixels;
  }

  std::uint32_t& dense_slot(std::uint32_t rgb, std::uint32_t index) {
    if (dense_counts_[rgb] == 0) dense_firsts_[rgb] = index;
    return dense_counts_[rgb];
  }

  // Fibonacci hashing spreads neighbouring colours (anti-aliasing shades) over the table.
  std::size_t slot_of(std::uint32_t rgb) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = ((static_cast<std::uint64_t>(rgb + 1) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots_[at].key != 0 && slots_[at].key != rgb + 1) at = (at + 1) & mask;
    return at;
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.key != 0) slots_[slot_of(slot.key - 1)] = slot;
    }
  }

  void go_dense() {
    dense_counts_.assign(k_colors, 0);
    dense_firsts_.assign(k_colors, 0);
    for (const Slot& slot : slots_) {
      if (slot.key == 0) continue;
      dense_counts_[slot.key - 1] = slot.pixels;
      dense_firsts_[slot.key - 1] = slot.first;
    }
    std::vector<Slot>().swap(slots_);
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  std::vector<std::uint32_t> dense_counts_;
  std::vector<std::uint32_t> dense_firsts_;
  std::uint32_t last_rgb_ = 0;
  std::uint32_t* last_ = nullptr;
};

// The target's channels are whole (the binding reads them so), so the distance is too.
int squared_distance(std::uint32_t rgb, const Rgb& target) {
  const int dr = static_cast<int>(rgb >> 16) - static_cast<int>(target.r);
  const int dg = static_cast<int>((rgb >> 8) & 255) - static_cast<int>(target.g);
  const int db = static_cast<int>(rgb & 255) - static_cast<int>(target.b);
  return dr * dr + dg * dg + db * db;
}

struct Entry {
  std::uint32_t rgb;
  std::uint32_t pixels;
  std::uint32_t first;  // row-major index in the box: first appearance breaks every tie
};

}  // namespace

std::vector<Color_count> count_colors(const Rgba_view& image, Pixel_box box, std::size_t top,
                                      std::optional<Rgb> nearest_to) {
  box = box.clipped(image.width, image.height);
  if (box.empty() || top == 0) return {};
  const auto box_width = static_cast<std::uint32_t>(box.x1 - box.x0 + 1);
  Color_tally tally;
  std::uint32_t index = 0;
  for (int y = box.y0; y <= box.y1; ++y) {
    const std::uint8_t* at = image.pixel(box.x0, y);
    for (int x = box.x0; x <= box.x1; ++x, at += 4, ++index) {
      if (at[3] == 0) continue;
      tally.add((static_cast<std::uint32_t>(at[0]) << 16) |
                    (static_cast<std::uint32_t>(at[1]) << 8) | at[2],
                index);
    }
  }
  // `before(a, b)`: a is listed before b. A heap of the `top` best so far, the worst on
  // top, keeps the listing in O(colours log top) time and O(top) memory.
  const auto before = [&](const Entry& a, const Entry& b) {
    if (nearest_to) {
      const int da = squared_distance(a.rgb, *nearest_to);
      const int db = squared_distance(b.rgb, *nearest_to);
      if (da != db) return da < db;
    }
    return a.pixels != b.pixels ? a.pixels > b.pixels : a.first < b.first;
  };
  std::priority_queue<Entry, std::vector<Entry>, decltype(before)> best(before);
  tally.each([&](std::uint32_t rgb, std::uint32_t pixels, std::uint32_t first) {
    const Entry entry{rgb, pixels, first};
    if (best.size() < top) {
      best.push(entry);
    } else if (before(entry, best.top())) {
      best.pop();
      best.push(entry);
    }
  });
  std::vector<Color_count> listed(best.size());
  for (std::size_t i = listed.size(); i-- > 0; best.pop()) {
    const Entry& entry = best.top();
    listed[i] = {entry.rgb, entry.pixels, static_cast<int>(box.x0 + entry.first % box_width),
                 static_cast<int>(box.y0 + entry.first / box_width)};
  }
  return listed;
}

}  // namespace plotsift::raster
