#include "grouping/pixel_lattice.h"

#include <algorithm>
#include <cmath>

#include "grouping/box_bubble.h"

namespace plotsift {

namespace {

// 2^30: lattice offsets stay well inside 32 bits, and bounds within a side of 6 of a
// coordinate within this limit convert to 64 bits exactly.
constexpr double k_coordinate_limit = 1073741824.0;
constexpr double k_widest_side = 6.0;
constexpr int64_t k_block_shift = 3;
constexpr int64_t k_block_mask = 7;
constexpr uint64_t k_first_of_each_row = 0x0101010101010101u;

bool is_nan_pixel(double x, double y) { return std::isnan(x) || std::isnan(y); }

// Within the limit a conversion to 64 bits truncates exactly, so these are the library's
// floor and ceil without their calls.
bool is_lattice_value(double value) {
  return std::fabs(value) <= k_coordinate_limit &&
         static_cast<double>(static_cast<int64_t>(value)) == value;
}

int64_t ceil_in_reach(double value) {
  const auto whole = static_cast<int64_t>(value);
  return whole + (static_cast<double>(whole) < value);
}

int64_t floor_in_reach(double value) {
  const auto whole = static_cast<int64_t>(value);
  return whole - (static_cast<double>(whole) > value);
}

// The bit count of the portable build, inline: the library call would cost more than it.
int count_bits(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((bits * k_first_of_each_row) >> 56);
}

bool is_negative_zero(double value) { return value == 0.0 && std::signbit(value); }

int point_bit(int64_t lattice_x, int64_t lattice_y) {
  return static_cast<int>(((lattice_y & k_block_mask) << k_block_shift) +
                          (lattice_x & k_block_mask));
}

// The points of a block in columns first..last (0 to 7) of every row.
uint64_t column_bits(int64_t first, int64_t last) {
  return (uint64_t{0xFF} >> (k_block_mask - last + first)) << first;
}

// Bit 0 of every row first..last (0 to 7) of a block.
uint64_t row_bits(int64_t first, int64_t last) {
  return (k_first_of_each_row >> (8 * (k_block_mask - last + first))) << (8 * first);
}

}  // namespace

Pixel_lattice::Pixel_lattice(const Coordinates& x_in, const Coordinates& y_in, double side_in)
    : x(x_in), y(y_in), side(side_in) {
  if (!(side > 0.0 && side <= k_widest_side)) return;
  if (!on_lattice() || !lay_out_blocks()) return;
  chain_pixels();
  taken.assign(x.size(), 0);
  // Room for the largest group at once; only the pages it fills are ever touched.
  growing.reserve(x.size());
  is_usable = true;
}

// The lattice box of every pixel without NaN; false at the first coordinate that is not
// a whole number within the limit (infinities included).
bool Pixel_lattice::on_lattice() {
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (is_nan_pixel(x[i], y[i])) continue;
    if (!is_lattice_value(x[i]) || !is_lattice_value(y[i])) return false;
    if (is_negative_zero(x[i]) || is_negative_zero(y[i])) has_negative_zero = true;
    const auto lattice_x = static_cast<int64_t>(x[i]);
    const auto lattice_y = static_cast<int64_t>(y[i]);
    if (high_x < low_x) {
      low_x = high_x = lattice_x;
      low_y = high_y = lattice_y;
      continue;
    }
    low_x = std::min(low_x, lattice_x);
    high_x = std::max(high_x, lattice_x);
    low_y = std::min(low_y, lattice_y);
    high_y = std::max(high_y, lattice_y);
  }
  return true;
}

// Numbers the blocks that hold pixels from 1, in order of first appearance, and marks
// their occupied points; block 0 is the one empty block every other table entry points
// to, so a query reads without testing for a block. Declines when the table passes 4
// entries per pixel.
bool Pixel_lattice::lay_out_blocks() {
  if (high_x < low_x) return true;
  blocks_across = ((high_x - low_x) >> k_block_shift) + 1;
  const int64_t blocks_down = ((high_y - low_y) >> k_block_shift) + 1;
  if (blocks_across * blocks_down > static_cast<int64_t>(4 * x.size() + 8192)) return false;
  block_of.assign(static_cast<std::size_t>(blocks_across * blocks_down), 0);
  blocks.assign(1, Block{0, 0, 0});
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (is_nan_pixel(x[i], y[i])) continue;
    const int64_t lattice_x = static_cast<int64_t>(x[i]) - low_x;
    const int64_t lattice_y = static_cast<int64_t>(y[i]) - low_y;
    int32_t& block = block_of[static_cast<std::size_t>(
        (lattice_y >> k_block_shift) * blocks_across + (lattice_x >> k_block_shift))];
    if (block == 0) {
      block = static_cast<int32_t>(blocks.size());
      blocks.push_back(Block{0, 0, 0});
    }
    const uint64_t point = uint64_t{1} << point_bit(lattice_x, lattice_y);
    if (blocks[static_cast<std::size_t>(block)].occupied & point) has_duplicates = true;
    blocks[static_cast<std::size_t>(block)].occupied |= point;
  }
  int32_t points = 0;
  for (Block& block : blocks) {
    block.free = block.occupied;
    block.first = points;
    points += count_bits(block.occupied);
  }
  heads.assign(static_cast<std::size_t>(points), -1);
  return true;
}

// Backwards, so that each point's chain starts at its earliest pixel and runs in input
// order; without duplicates every point has one pixel and no chain.
void Pixel_lattice::chain_pixels() {
  if (has_duplicates) next_at.assign(x.size(), -1);
  for (std::size_t i = x.size(); i-- > 0;) {
    if (is_nan_pixel(x[i], y[i])) continue;
    const int64_t lattice_x = static_cast<int64_t>(x[i]) - low_x;
    const int64_t lattice_y = static_cast<int64_t>(y[i]) - low_y;
    int32_t& head = head_of(blocks[static_cast<std::size_t>(block_at(lattice_x, lattice_y))],
                            point_bit(lattice_x, lattice_y));
    if (has_duplicates) next_at[i] = head;
    head = static_cast<int32_t>(i);
  }
}

int32_t Pixel_lattice::block_at(int64_t lattice_x, int64_t lattice_y) const {
  return block_of[static_cast<std::size_t>((lattice_y >> k_block_shift) * blocks_across +
                                           (lattice_x >> k_block_shift))];
}

int32_t& Pixel_lattice::head_of(const Block& block, int bit) {
  const uint64_t before = (uint64_t{1} << bit) - 1;
  return heads[static_cast<std::size_t>(block.first + count_bits(block.occupied & before))];
}

// A point's pixels are free together or taken together, and the earliest pixel heads
// its point, so a free seed heads its point; a pixel with a NaN is in no box and stays
// free until it seeds its own group. The seed's own point gives its box its first
// finds, its later duplicates.
bool Pixel_lattice::take_group(int32_t seed, Coordinates& group_x, Coordinates& group_y) {
  if (taken[seed]) return false;
  growing.clear();
  if (is_nan_pixel(x[seed], y[seed])) {
    group_x.assign(1, x[seed]);
    group_y.assign(1, y[seed]);
    return true;
  }
  const int64_t lattice_x = static_cast<int64_t>(x[seed]) - low_x;
  const int64_t lattice_y = static_cast<int64_t>(y[seed]) - low_y;
  Block& block = blocks[static_cast<std::size_t>(block_at(lattice_x, lattice_y))];
  const uint64_t seed_point = uint64_t{1} << point_bit(lattice_x, lattice_y);
  block.free &= ~seed_point;
  take_points(block, seed_point, lattice_x >> k_block_shift, lattice_y >> k_block_shift);
  for (std::size_t next = 0; next < growing.size(); ++next) {
    const std::size_t first_found = next == 0 ? 1 : growing.size();
    take_neighbours(growing[next]);
    merge_finds(growing, first_found);
  }
  group_x.resize(growing.size());
  group_y.resize(growing.size());
  for (std::size_t k = 0; k < growing.size(); ++k) {
    const Member& member = growing[k];
    group_x[k] =
        has_negative_zero ? x[member.pixel] : static_cast<double>(member.lattice_x + low_x);
    group_y[k] =
        has_negative_zero ? y[member.pixel] : static_cast<double>(member.lattice_y + low_y);
  }
  return true;
}

// Every pixel of the given points of one block, whose bits the caller has cleared.
void Pixel_lattice::take_points(const Block& block, uint64_t points, int64_t block_x,
                                int64_t block_y) {
  for (; points != 0; points &= points - 1) {
    const int bit = __builtin_ctzll(points);
    const auto member_x = static_cast<int32_t>((block_x << k_block_shift) + (bit & k_block_mask));
    const auto member_y = static_cast<int32_t>((block_y << k_block_shift) + (bit >> k_block_shift));
    for (int32_t pixel = head_of(block, bit); pixel >= 0;
         pixel = has_duplicates ? next_at[pixel] : -1) {
      taken[pixel] = 1;
      growing.push_back({member_x, member_y, pixel});
    }
  }
}

// For whole coordinates, lo <= c <= hi exactly when ceil(lo) <= c <= floor(hi), so the
// points read are the box's inclusive test itself, on bounds rounded as the box rounds
// them. A member's coordinates equal its lattice point's, -0 aside, which gives the same
// bounds for a positive side.
void Pixel_lattice::take_neighbours(Member from) {
  const Box_bubble box(static_cast<double>(from.lattice_x + low_x),
                       static_cast<double>(from.lattice_y + low_y), side);
  const int64_t from_x = std::max<int64_t>(ceil_in_reach(box.x_low) - low_x, 0);
  const int64_t to_x = std::min(floor_in_reach(box.x_high) - low_x, high_x - low_x);
  const int64_t from_y = std::max<int64_t>(ceil_in_reach(box.y_low) - low_y, 0);
  const int64_t to_y = std::min(floor_in_reach(box.y_high) - low_y, high_y - low_y);
  for (int64_t block_y = from_y >> k_block_shift; block_y <= to_y >> k_block_shift; ++block_y) {
    const int64_t top = block_y << k_block_shift;
    const uint64_t rows =
        row_bits(std::max(from_y, top) - top, std::min(to_y, top + k_block_mask) - top);
    const int32_t* block_row = block_of.data() + block_y * blocks_across;
    for (int64_t block_x = from_x >> k_block_shift; block_x <= to_x >> k_block_shift; ++block_x) {
      const int64_t left = block_x << k_block_shift;
      Block& block = blocks[static_cast<std::size_t>(block_row[block_x])];
      const uint64_t found =
          block.free & rows * column_bits(std::max(from_x, left) - left,
                                          std::min(to_x, left + k_block_mask) - left);
      if (found == 0) continue;
      block.free &= ~found;
      take_points(block, found, block_x, block_y);
    }
  }
}

}  // namespace plotsift
