#include "grouping/cell_grid.h"

#include <cmath>

namespace plotsift {

namespace {

// Finite cells are clamped to +-k_edge; +-infinity sit one cell further out.
constexpr int64_t k_edge = int64_t{1} << 30;
constexpr int64_t k_key_offset = int64_t{1} << 31;
constexpr uint64_t k_no_key = ~uint64_t{0};

uint64_t key_of(int64_t cell_x, int64_t cell_y) {
  return (static_cast<uint64_t>(cell_x + k_key_offset) << 32) |
         static_cast<uint64_t>(cell_y + k_key_offset);
}

int64_t key_x(uint64_t key) { return static_cast<int64_t>(key >> 32) - k_key_offset; }
int64_t key_y(uint64_t key) { return static_cast<int64_t>(key & 0xFFFFFFFFu) - k_key_offset; }

bool is_clamped(double value, int64_t cell) {
  return std::isfinite(value) && (cell == k_edge || cell == -k_edge);
}

}  // namespace

Cell_grid::Cell_grid(const Coordinates& x_in, const Coordinates& y_in, double side_in)
    : x(x_in), y(y_in), side(side_in) {
  if (!(side > 0.0 && std::isfinite(side))) return;
  std::vector<uint64_t> keys;
  if (!bucket(keys)) return;
  build(keys);
  link_neighbours();
  is_usable = true;
}

// floor(value / side), monotone in value: a pixel between two bounds lies in a cell
// between theirs, whatever the rounding.
int64_t Cell_grid::cell_of(double value) const {
  if (std::isinf(value)) return value > 0 ? k_edge + 1 : -k_edge - 1;
  const double cell = std::floor(value / side);
  if (cell >= static_cast<double>(k_edge)) return k_edge;
  if (cell <= static_cast<double>(-k_edge)) return -k_edge;
  return static_cast<int64_t>(cell);
}

// The bounds are computed as Box_bubble computes them, so the test is exact for the
// boxes the queries will build.
bool Cell_grid::reaches_neighbours_only(double value, int64_t cell) const {
  return cell_of(value - 0.5 * side) >= cell - 1 && cell_of(value + 0.5 * side) <= cell + 1;
}

// One key per pixel (k_no_key for a pixel with a NaN coordinate, which no box holds).
// Declines when a box would reach past the neighbouring cells or when more than a
// small share of the coordinates is clamped into the edge cells, where the cells
// would stop separating pixels.
bool Cell_grid::bucket(std::vector<uint64_t>& keys) const {
  const std::size_t n = x.size();
  keys.resize(n);
  std::size_t clamped = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::isnan(x[i]) || std::isnan(y[i])) {
      keys[i] = k_no_key;
      continue;
    }
    const int64_t cell_x = cell_of(x[i]);
    const int64_t cell_y = cell_of(y[i]);
    if (!reaches_neighbours_only(x[i], cell_x) || !reaches_neighbours_only(y[i], cell_y))
      return false;
    if (is_clamped(x[i], cell_x) || is_clamped(y[i], cell_y)) ++clamped;
    keys[i] = key_of(cell_x, cell_y);
  }
  return clamped <= n / 64 + 16;
}

int32_t Cell_grid::find_cell(uint64_t key) const {
  for (uint64_t slot = (key * 0x9E3779B97F4A7C15u) >> slot_shift;; slot = (slot + 1) & slot_mask) {
    if (slot_keys[slot] == key) return slot_cells[slot];
    if (slot_keys[slot] == k_no_key) return -1;
  }
}

int32_t Cell_grid::add_cell(uint64_t key) {
  if (2 * (cell_keys.size() + 1) > slot_keys.size()) grow_slots();
  uint64_t slot = (key * 0x9E3779B97F4A7C15u) >> slot_shift;
  while (slot_keys[slot] != k_no_key) {
    if (slot_keys[slot] == key) return slot_cells[slot];
    slot = (slot + 1) & slot_mask;
  }
  const auto cell = static_cast<int32_t>(cell_keys.size());
  slot_keys[slot] = key;
  slot_cells[slot] = cell;
  cell_keys.push_back(key);
  return cell;
}

// Doubles the table (at least 1024 slots) and re-inserts the cells in their order.
void Cell_grid::grow_slots() {
  const std::size_t count = slot_keys.empty() ? 1024 : 2 * slot_keys.size();
  slot_keys.assign(count, k_no_key);
  slot_cells.assign(count, -1);
  slot_mask = count - 1;
  slot_shift = 64;
  for (std::size_t c = count; c > 1; c >>= 1) --slot_shift;
  for (std::size_t cell = 0; cell < cell_keys.size(); ++cell) {
    uint64_t slot = (cell_keys[cell] * 0x9E3779B97F4A7C15u) >> slot_shift;
    while (slot_keys[slot] != k_no_key) slot = (slot + 1) & slot_mask;
    slot_keys[slot] = cell_keys[cell];
    slot_cells[slot] = static_cast<int32_t>(cell);
  }
}

// Cells numbered in order of first appearance; a counting sort lays each cell's
// pixels out in input order. Pixels of a row-major scan mostly repeat the last key.
void Cell_grid::build(const std::vector<uint64_t>& keys) {
  const std::size_t n = keys.size();
  pixel_cell.assign(n, -1);
  uint64_t last_key = k_no_key;
  int32_t last_cell = -1;
  for (std::size_t i = 0; i < n; ++i) {
    if (keys[i] == k_no_key) continue;
    if (keys[i] != last_key) {
      last_key = keys[i];
      last_cell = add_cell(last_key);
    }
    pixel_cell[i] = last_cell;
  }
  const std::size_t cells = cell_keys.size();
  cell_begin.assign(cells + 1, 0);
  for (const int32_t cell : pixel_cell)
    if (cell >= 0) ++cell_begin[cell + 1];
  for (std::size_t c = 0; c < cells; ++c) cell_begin[c + 1] += cell_begin[c];
  cell_end.assign(cell_begin.begin(), cell_begin.end() - 1);
  members.resize(cell_begin[cells]);
  for (std::size_t i = 0; i < n; ++i)
    if (pixel_cell[i] >= 0) members[cell_end[pixel_cell[i]]++] = static_cast<int32_t>(i);
}

void Cell_grid::link_neighbours() {
  neighbours.resize(9 * cell_keys.size());
  for (std::size_t cell = 0; cell < cell_keys.size(); ++cell) {
    const int64_t cell_x = key_x(cell_keys[cell]);
    const int64_t cell_y = key_y(cell_keys[cell]);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        neighbours[9 * cell + 3 * (dy + 1) + (dx + 1)] =
            dx == 0 && dy == 0 ? static_cast<int32_t>(cell)
                               : find_cell(key_of(cell_x + dx, cell_y + dy));
  }
}

void Cell_grid::take_neighbours(int32_t pixel, std::vector<char>& taken,
                                std::vector<int32_t>& found) {
  const Box_bubble box(x[pixel], y[pixel], side);
  if (!box.can_hold_points()) return;
  const int32_t home = pixel_cell[pixel];
  const int64_t home_x = key_x(cell_keys[home]);
  const int64_t home_y = key_y(cell_keys[home]);
  const int64_t dx_from = cell_of(box.x_low) - home_x;
  const int64_t dx_to = cell_of(box.x_high) - home_x;
  const int64_t dy_from = cell_of(box.y_low) - home_y;
  const int64_t dy_to = cell_of(box.y_high) - home_y;
  for (int64_t dy = dy_from; dy <= dy_to; ++dy) {
    for (int64_t dx = dx_from; dx <= dx_to; ++dx) {
      const int32_t cell = neighbours[9 * home + 3 * (dy + 1) + (dx + 1)];
      if (cell >= 0) scan_cell(cell, box, taken, found);
    }
  }
}

// Takes the free pixels of one cell that pass the exact box test and compacts the
// rest in place, so taken pixels are read at most once more.
void Cell_grid::scan_cell(int32_t cell, const Box_bubble& box, std::vector<char>& taken,
                          std::vector<int32_t>& found) {
  int32_t kept = cell_begin[cell];
  for (int32_t at = cell_begin[cell]; at < cell_end[cell]; ++at) {
    const int32_t pixel = members[at];
    if (taken[pixel]) continue;
    if (box.contains(x[pixel], y[pixel])) {
      taken[pixel] = 1;
      found.push_back(pixel);
    } else {
      members[kept++] = pixel;
    }
  }
  cell_end[cell] = kept;
}

}  // namespace plotsift
