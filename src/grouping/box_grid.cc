#include "grouping/box_grid.h"

#include <algorithm>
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

uint64_t slot_of(uint64_t key, int shift) { return (key * 0x9E3779B97F4A7C15u) >> shift; }

bool is_clamped(double value, int64_t cell) {
  return std::isfinite(value) && (cell == k_edge || cell == -k_edge);
}

}  // namespace

Box_grid::Box_grid(const Coordinates& x_in, const Coordinates& y_in, double side_in)
    : x(x_in), y(y_in), side(side_in), cells_per_unit(1.0 / side_in) {
  if (!(side > 0.0 && std::isfinite(side) && std::isfinite(cells_per_unit))) return;
  std::vector<uint64_t> keys;
  if (!bucket(keys)) return;
  choose_lookup(x.size());
  build(keys);
  link_neighbours();
  taken.assign(x.size(), 0);
  growing.reserve(members.size());
  is_usable = true;
}

// value / side truncated toward zero. Only monotonicity matters: a pixel between two
// bounds lies in a cell between theirs, whatever the rounding. (The cell around zero
// is twice as wide, which costs nothing.)
int64_t Box_grid::cell_of(double value) const {
  if (std::isinf(value)) return value > 0 ? k_edge + 1 : -k_edge - 1;
  const double cell = value * cells_per_unit;
  if (cell >= static_cast<double>(k_edge)) return k_edge;
  if (cell <= static_cast<double>(-k_edge)) return -k_edge;
  return static_cast<int64_t>(cell);
}

// The bounds are computed as Query_box computes them, so this holds exactly for the
// boxes of the queries.
bool Box_grid::reaches_neighbours_only(double value, int64_t cell) const {
  return cell_of(value - 0.5 * side) >= cell - 1 && cell_of(value + 0.5 * side) <= cell + 1;
}

// One key per pixel (k_no_key for a pixel with a NaN coordinate, which no box holds).
// Declines when a box would reach past the neighbouring cells or when more than a
// small share of the coordinates is clamped into the edge cells, where the cells
// would stop separating pixels.
bool Box_grid::bucket(std::vector<uint64_t>& keys) {
  const std::size_t n = x.size();
  keys.resize(n);
  std::size_t clamped = 0;
  low_x = low_y = k_edge + 1;
  high_x = high_y = -k_edge - 1;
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
    low_x = std::min(low_x, cell_x);
    high_x = std::max(high_x, cell_x);
    low_y = std::min(low_y, cell_y);
    high_y = std::max(high_y, cell_y);
  }
  return clamped <= n / 64 + 16;
}

// The dense table costs at most 48 bytes per pixel; a wider box goes to the hash.
void Box_grid::choose_lookup(std::size_t pixels) {
  if (low_x > high_x) return;
  const int64_t width = high_x - low_x + 1;
  const int64_t height = high_y - low_y + 1;
  if (width * height <= static_cast<int64_t>(12 * pixels + 4096))
    dense.assign(static_cast<std::size_t>(width * height), -1);
}

int32_t Box_grid::find_cell(uint64_t key) const {
  if (!dense.empty()) {
    const int64_t cell_x = key_x(key);
    const int64_t cell_y = key_y(key);
    if (cell_x < low_x || cell_x > high_x || cell_y < low_y || cell_y > high_y) return -1;
    return dense[static_cast<std::size_t>((cell_y - low_y) * (high_x - low_x + 1) +
                                          (cell_x - low_x))];
  }
  for (uint64_t slot = slot_of(key, slot_shift);; slot = (slot + 1) & slot_mask) {
    if (slots[slot].key == key) return slots[slot].cell;
    if (slots[slot].key == k_no_key) return -1;
  }
}

int32_t Box_grid::add_cell(uint64_t key) {
  if (!dense.empty()) {
    int32_t& entry = dense[static_cast<std::size_t>((key_y(key) - low_y) * (high_x - low_x + 1) +
                                                    (key_x(key) - low_x))];
    if (entry < 0) {
      entry = static_cast<int32_t>(cell_keys.size());
      cell_keys.push_back(key);
    }
    return entry;
  }
  if (2 * (cell_keys.size() + 1) > slots.size()) grow_slots();
  uint64_t slot = slot_of(key, slot_shift);
  while (slots[slot].key != k_no_key) {
    if (slots[slot].key == key) return slots[slot].cell;
    slot = (slot + 1) & slot_mask;
  }
  const auto cell = static_cast<int32_t>(cell_keys.size());
  slots[slot] = {key, cell};
  cell_keys.push_back(key);
  return cell;
}

// Doubles the table (at least 1024 slots) and re-inserts the cells in their order.
void Box_grid::grow_slots() {
  const std::size_t count = slots.empty() ? 1024 : 2 * slots.size();
  slots.assign(count, Slot{k_no_key, -1});
  slot_mask = count - 1;
  slot_shift = 64;
  for (std::size_t c = count; c > 1; c >>= 1) --slot_shift;
  for (std::size_t cell = 0; cell < cell_keys.size(); ++cell) {
    uint64_t slot = slot_of(cell_keys[cell], slot_shift);
    while (slots[slot].key != k_no_key) slot = (slot + 1) & slot_mask;
    slots[slot] = {cell_keys[cell], static_cast<int32_t>(cell)};
  }
}

// Cells numbered in order of first appearance; a counting sort lays each cell's
// pixels out in input order. Pixels of a row-major scan mostly repeat the last key.
void Box_grid::build(const std::vector<uint64_t>& keys) {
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
  cells.assign(cell_keys.size(), Cell{0, 0, 0, 0, {}});
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    cells[cell].x = static_cast<int32_t>(key_x(cell_keys[cell]));
    cells[cell].y = static_cast<int32_t>(key_y(cell_keys[cell]));
  }
  for (const int32_t cell : pixel_cell)
    if (cell >= 0) ++cells[cell].end;
  int32_t start = 0;
  for (Cell& cell : cells) {
    cell.begin = start;
    start += cell.end;
    cell.end = cell.begin;
  }
  members.resize(static_cast<std::size_t>(start));
  for (std::size_t i = 0; i < n; ++i) {
    const int32_t cell = pixel_cell[i];
    if (cell >= 0) members[cells[cell].end++] = {x[i], y[i], static_cast<int32_t>(i), cell};
  }
}

// Neighbourhood is symmetric: one probe per pair of cells, in the four directions
// ahead, fills both cells' entries.
void Box_grid::link_neighbours() {
  constexpr int k_ahead[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    std::fill(std::begin(cells[cell].around), std::end(cells[cell].around), -1);
    cells[cell].around[4] = static_cast<int32_t>(cell);
  }
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    for (const auto& step : k_ahead) {
      const int32_t other =
          find_cell(key_of(int64_t{cells[cell].x} + step[0], int64_t{cells[cell].y} + step[1]));
      if (other < 0) continue;
      cells[cell].around[3 * (step[1] + 1) + (step[0] + 1)] = other;
      cells[other].around[3 * (1 - step[1]) + (1 - step[0])] = static_cast<int32_t>(cell);
    }
  }
}

// Breadth first: members are queried in the order they joined, which is the order of
// the waves and of the frontier inside each wave. Each cell keeps its free pixels in
// input order, so a query's finds are at most nine such runs, merged back into input
// order.
bool Box_grid::take_group(int32_t seed, Coordinates& group_x, Coordinates& group_y) {
  if (taken[seed]) return false;
  taken[seed] = 1;
  growing.assign(1, Member{x[seed], y[seed], seed, pixel_cell[seed]});
  if (growing[0].cell >= 0) {
    for (std::size_t next = 0; next < growing.size(); ++next) {
      const std::size_t first_found = growing.size();
      take_neighbours(growing[next]);
      merge_finds(growing, first_found);
    }
  }
  group_x.resize(growing.size());
  group_y.resize(growing.size());
  for (std::size_t k = 0; k < growing.size(); ++k) {
    group_x[k] = growing[k].x;
    group_y[k] = growing[k].y;
  }
  return true;
}

// The box of a pixel reaches the neighbouring cell on a side exactly when the cell of
// its bound there differs from the pixel's own.
void Box_grid::take_neighbours(Member from) {
  const Query_box box(from.x, from.y, side);
  const Cell& home = cells[from.cell];
  const int64_t dx_from = cell_of(box.x_low) - home.x;
  const int64_t dx_to = cell_of(box.x_high) - home.x;
  const int64_t dy_from = cell_of(box.y_low) - home.y;
  const int64_t dy_to = cell_of(box.y_high) - home.y;
  for (int64_t dy = dy_from; dy <= dy_to; ++dy) {
    for (int64_t dx = dx_from; dx <= dx_to; ++dx) {
      const int32_t cell = home.around[3 * (dy + 1) + (dx + 1)];
      if (cell >= 0) scan_cell(cell, box);
    }
  }
}

// Takes the pixels of one cell that pass the exact box test and compacts the rest in
// place. The only taken pixel a cell can still hold is the seed, during its own
// query: every other pixel left its cell when a scan found it.
void Box_grid::scan_cell(int32_t cell, const Query_box& box) {
  const int32_t seed = growing[0].pixel;
  int32_t kept = cells[cell].begin;
  for (int32_t at = cells[cell].begin; at < cells[cell].end; ++at) {
    const Member member = members[at];
    if (member.pixel == seed) continue;
    if (box.contains(member.x, member.y)) {
      taken[member.pixel] = 1;
      growing.push_back(member);
    } else {
      members[kept++] = member;
    }
  }
  cells[cell].end = kept;
}

}  // namespace plotsift
