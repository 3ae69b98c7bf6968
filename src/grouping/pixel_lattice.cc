#include "grouping/pixel_lattice.h"

#include <algorithm>
#include <cmath>

#include "grouping/query_box.h"

namespace plotsift {

namespace {

// 2^30: lattice offsets stay well inside 32 bits, and bounds within the widest side of
// a coordinate within this limit convert to 64 bits exactly.
constexpr double k_coordinate_limit = 1073741824.0;
// A box at most 127 points wide spans at most 17 block rows and 17 block columns, so a
// query costs a word of the free-block bits per row besides the blocks it takes from.
constexpr double k_widest_side = 126.0;
// A box of at most 8 points spans at most two blocks a row, which a query reads
// directly; wider ones read the free-block bits.
constexpr double k_narrow_box = 8.0;
// Coordinates on a grid of 1/16 pixel at the finest: sub-pixel centroids and rescaled
// charts land on halves and quarters, finer grids would spread a chart too thin.
constexpr int k_finest_grid_shift = 4;
// Below this a side's half, or its scaled copy, could be subnormal and round differently.
constexpr double k_smallest_scaled_side = 0x1p-1000;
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

// The grid shift g (0 to the finest) that puts a value on the lattice of 2^-g, at least
// `from`, or -1. Scaling by a power of two is exact, so the test is exact.
int grid_shift_of(double value, int from) {
  for (int shift = from; shift <= k_finest_grid_shift; ++shift)
    if (is_lattice_value(value * static_cast<double>(1 << shift))) return shift;
  return -1;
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

// Bits first..63 and 0..last of a word (0 to 63).
uint64_t bits_from(int64_t first) { return ~uint64_t{0} << first; }
uint64_t bits_to(int64_t last) { return ~uint64_t{0} >> (63 - last); }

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
  if (!(side > 0.0) || !on_lattice()) return;
  if (grid_shift > 0 && side < k_smallest_scaled_side) return;
  lattice_side = std::ldexp(side, grid_shift);
  if (!(lattice_side <= k_widest_side) || !lay_out_blocks()) return;
  chain_pixels();
  taken.assign(x.size(), 0);
  // Room for the largest group at once; only the pages it fills are ever touched.
  growing.reserve(x.size());
  is_usable = true;
}

// The coarsest grid that holds every pixel without NaN, and its lattice box; false at
// the first coordinate on no grid within the limit (infinities included).
bool Pixel_lattice::on_lattice() {
  bool any = false;
  double least_x = 0.0, most_x = 0.0, least_y = 0.0, most_y = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (is_nan_pixel(x[i], y[i])) continue;
    grid_shift = grid_shift_of(x[i], grid_shift);
    if (grid_shift >= 0) grid_shift = grid_shift_of(y[i], grid_shift);
    if (grid_shift < 0) return false;
    if (is_negative_zero(x[i]) || is_negative_zero(y[i])) has_negative_zero = true;
    least_x = any ? std::min(least_x, x[i]) : x[i];
    most_x = any ? std::max(most_x, x[i]) : x[i];
    least_y = any ? std::min(least_y, y[i]) : y[i];
    most_y = any ? std::max(most_y, y[i]) : y[i];
    any = true;
  }
  grid_scale = static_cast<double>(1 << grid_shift);
  // Scaling is monotone, so the extremes' lattice points bound every pixel's.
  if (any) {
    low_x = lattice_of(least_x);
    high_x = lattice_of(most_x);
    low_y = lattice_of(least_y);
    high_y = lattice_of(most_y);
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
    const int64_t lattice_x = lattice_of(x[i]) - low_x;
    const int64_t lattice_y = lattice_of(y[i]) - low_y;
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
  reads_free_blocks = lattice_side >= k_narrow_box;
  if (reads_free_blocks) mark_free_blocks(blocks_down);
  return true;
}

void Pixel_lattice::mark_free_blocks(int64_t blocks_down) {
  words_across = (blocks_across + 63) >> 6;
  free_blocks.assign(static_cast<std::size_t>(words_across * blocks_down), 0);
  for (int64_t block_y = 0; block_y < blocks_down; ++block_y)
    for (int64_t block_x = 0; block_x < blocks_across; ++block_x)
      if (block_of[static_cast<std::size_t>(block_y * blocks_across + block_x)] != 0)
        free_blocks[static_cast<std::size_t>(block_y * words_across + (block_x >> 6))] |=
            uint64_t{1} << (block_x & 63);
}

// The free points of block (block_x, block_y) in the given rows of its own and the
// lattice columns from_x..to_x.
void Pixel_lattice::take_in_rows(int32_t block_index, int64_t block_x, int64_t block_y,
                                 uint64_t rows, int64_t from_x, int64_t to_x) {
  const int64_t left = block_x << k_block_shift;
  Block& block = blocks[static_cast<std::size_t>(block_index)];
  const uint64_t found =
      block.free &
      rows * column_bits(std::max(from_x, left) - left, std::min(to_x, left + k_block_mask) - left);
  if (found != 0) take_from_block(block, found, block_x, block_y);
}

void Pixel_lattice::take_from_block(Block& block, uint64_t points, int64_t block_x,
                                    int64_t block_y) {
  block.free &= ~points;
  if (reads_free_blocks && block.free == 0)
    free_blocks[static_cast<std::size_t>(block_y * words_across + (block_x >> 6))] &=
        ~(uint64_t{1} << (block_x & 63));
  take_points(block, points, block_x, block_y);
}

// Backwards, so that each point's chain starts at its earliest pixel and runs in input
// order; without duplicates every point has one pixel and no chain.
void Pixel_lattice::chain_pixels() {
  if (has_duplicates) next_at.assign(x.size(), -1);
  for (std::size_t i = x.size(); i-- > 0;) {
    if (is_nan_pixel(x[i], y[i])) continue;
    const int64_t lattice_x = lattice_of(x[i]) - low_x;
    const int64_t lattice_y = lattice_of(y[i]) - low_y;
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
  const int32_t at = block.first + count_bits(block.occupied & before);
  return heads[static_cast<std::size_t>(at)];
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
  const int64_t lattice_x = lattice_of(x[seed]) - low_x;
  const int64_t lattice_y = lattice_of(y[seed]) - low_y;
  Block& block = blocks[static_cast<std::size_t>(block_at(lattice_x, lattice_y))];
  const uint64_t seed_point = uint64_t{1} << point_bit(lattice_x, lattice_y);
  take_from_block(block, seed_point, lattice_x >> k_block_shift, lattice_y >> k_block_shift);
  for (std::size_t next = 0; next < growing.size(); ++next) {
    const std::size_t first_found = next == 0 ? 1 : growing.size();
    take_neighbours(growing[next]);
    merge_finds(growing, first_found);
  }
  group_x.resize(growing.size());
  group_y.resize(growing.size());
  for (std::size_t k = 0; k < growing.size(); ++k) {
    const Member& member = growing[k];
    group_x[k] = has_negative_zero ? x[member.pixel] : coordinate_of(member.lattice_x + low_x);
    group_y[k] = has_negative_zero ? y[member.pixel] : coordinate_of(member.lattice_y + low_y);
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
// them. A member's coordinates are its lattice point's times the grid step, -0 aside,
// which gives the same bounds for a positive side; on the lattice the box is the pixel
// box scaled by a power of two, which rounds exactly alike.
void Pixel_lattice::take_neighbours(Member from) {
  const Query_box box(static_cast<double>(from.lattice_x + low_x),
                      static_cast<double>(from.lattice_y + low_y), lattice_side);
  const int64_t from_x = std::max<int64_t>(ceil_in_reach(box.x_low) - low_x, 0);
  const int64_t to_x = std::min(floor_in_reach(box.x_high) - low_x, high_x - low_x);
  const int64_t from_y = std::max<int64_t>(ceil_in_reach(box.y_low) - low_y, 0);
  const int64_t to_y = std::min(floor_in_reach(box.y_high) - low_y, high_y - low_y);
  const int64_t first_block = from_x >> k_block_shift;
  const int64_t last_block = to_x >> k_block_shift;
  const int64_t first_word = first_block >> 6;
  const int64_t last_word = last_block >> 6;
  const uint64_t first_mask = bits_from(first_block & 63);
  const uint64_t last_mask = bits_to(last_block & 63);
  for (int64_t block_y = from_y >> k_block_shift; block_y <= to_y >> k_block_shift; ++block_y) {
    const int64_t top = block_y << k_block_shift;
    const uint64_t rows =
        row_bits(std::max(from_y, top) - top, std::min(to_y, top + k_block_mask) - top);
    const int32_t* block_row = block_of.data() + block_y * blocks_across;
    if (!reads_free_blocks) {
      for (int64_t block_x = first_block; block_x <= last_block; ++block_x) {
        take_in_rows(block_row[block_x], block_x, block_y, rows, from_x, to_x);
      }
      continue;
    }
    const uint64_t* free_row = free_blocks.data() + block_y * words_across;
    for (int64_t word = first_word; word <= last_word; ++word) {
      uint64_t candidates = free_row[word];
      if (word == first_word) candidates &= first_mask;
      if (word == last_word) candidates &= last_mask;
      for (; candidates != 0; candidates &= candidates - 1) {
        const int64_t block_x = (word << 6) + __builtin_ctzll(candidates);
        take_in_rows(block_row[block_x], block_x, block_y, rows, from_x, to_x);
      }
    }
  }
}

}  // namespace plotsift
