#include "raster/color_counts.h"

#include <algorithm>

namespace plotsift::raster {

namespace {

// Slots keyed by colour; a slot's key is the colour plus one, so 0 marks a free slot.
class Color_table {
 public:
  Color_table() : slots_(1024) {}

  // The slot of the colour, claimed with its first pixel when the colour is new.
  Color_count& at(std::uint32_t rgb, int x, int y) {
    std::size_t index = slot_of(rgb);
    if (slots_[index].key == 0) {
      if (2 * (used_ + 1) > slots_.size()) {
        grow();
        index = slot_of(rgb);
      }
      slots_[index].key = rgb + 1;
      slots_[index].count = {rgb, 0, x, y};
      ++used_;
    }
    return slots_[index].count;
  }

  std::vector<Color_count> counts() const {
    std::vector<Color_count> all;
    all.reserve(used_);
    for (const Slot& slot : slots_) {
      if (slot.key != 0) all.push_back(slot.count);
    }
    return all;
  }

 private:
  struct Slot {
    std::uint32_t key = 0;
    Color_count count;
  };

  // Fibonacci hashing spreads neighbouring colours (anti-aliasing shades) over the table.
  std::size_t slot_of(std::uint32_t rgb) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t index = (static_cast<std::uint64_t>(rgb + 1) * 0x9E3779B97F4A7C15ull) >> 32;
    index &= mask;
    while (slots_[index].key != 0 && slots_[index].key != rgb + 1) index = (index + 1) & mask;
    return index;
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.key != 0) slots_[slot_of(slot.key - 1)] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

int squared_distance(std::uint32_t rgb, Rgb target) {
  const int dr = static_cast<int>(rgb >> 16) - target.r;
  const int dg = static_cast<int>((rgb >> 8) & 255) - target.g;
  const int db = static_cast<int>(rgb & 255) - target.b;
  return dr * dr + dg * dg + db * db;
}

// First appearance in row-major order breaks every tie.
bool appears_first(const Color_count& a, const Color_count& b) {
  return a.first_y != b.first_y ? a.first_y < b.first_y : a.first_x < b.first_x;
}

}  // namespace

std::vector<Color_count> count_colors(const Rgba_view& image, Pixel_box box, std::size_t top,
                                      std::optional<Rgb> nearest_to) {
  box = clipped(box, image);
  if (box.empty() || top == 0) return {};
  Color_table table;
  // Charts are mostly runs of one colour: the slot of the last colour is kept at hand.
  // A slot moves only when a new colour grows the table, and then `last` is that colour.
  Color_count* last = nullptr;
  for (int y = box.y0; y <= box.y1; ++y) {
    const std::uint8_t* at = image.pixel(box.x0, y);
    for (int x = box.x0; x <= box.x1; ++x, at += 4) {
      if (at[3] == 0) continue;
      const std::uint32_t rgb = (static_cast<std::uint32_t>(at[0]) << 16) |
                                (static_cast<std::uint32_t>(at[1]) << 8) | at[2];
      if (last == nullptr || last->rgb != rgb) last = &table.at(rgb, x, y);
      ++last->pixels;
    }
  }
  std::vector<Color_count> all = table.counts();
  const auto order = [&](const Color_count& a, const Color_count& b) {
    if (nearest_to) {
      const int da = squared_distance(a.rgb, *nearest_to);
      const int db = squared_distance(b.rgb, *nearest_to);
      if (da != db) return da < db;
    }
    return a.pixels != b.pixels ? a.pixels > b.pixels : appears_first(a, b);
  };
  const std::size_t kept = std::min(top, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(), order);
  all.resize(kept);
  return all;
}

}  // namespace plotsift::raster
