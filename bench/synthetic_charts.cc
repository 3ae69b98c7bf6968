#include "synthetic_charts.h"

#include <algorithm>
#include <vector>

namespace plotsift::bench {

namespace {

// Room above the highest mark, so that no chart touches row 0.
constexpr int32_t k_top = 10;
constexpr int32_t k_baseline = 310;

// A 32-bit linear congruential generator: plain enough to be written bit for bit
// the same in JavaScript.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state(seed) {}

  // A whole number in [low, high], from the upper 24 bits of the state.
  int32_t between(int32_t low, int32_t high) {
    state = state * 1664525u + 1013904223u;
    return low + static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(high - low + 1));
  }

 private:
  uint32_t state;
};

// Painted pixels kept by row; paint that overlaps is merged when the scan is read.
class Canvas {
 public:
  void fill_rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (rows.size() <= static_cast<std::size_t>(bottom)) rows.resize(bottom + 1);
    for (int32_t row = top; row <= bottom; ++row)
      for (int32_t column = left; column <= right; ++column) rows[row].push_back(column);
    painted += int64_t{right - left + 1} * (bottom - top + 1);
  }

  int64_t painted_pixels() const { return painted; }

  Chart scan() {
    Chart chart;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      std::vector<int32_t>& columns = rows[row];
      std::sort(columns.begin(), columns.end());
      columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
      for (const int32_t column : columns) {
        chart.x.push_back(column);
        chart.y.push_back(static_cast<double>(row));
      }
    }
    return chart;
  }

 private:
  std::vector<std::vector<int32_t>> rows;
  int64_t painted = 0;
};

int32_t grid_columns(int64_t count) {
  int32_t columns = 1;
  while (int64_t{columns} * columns < count) ++columns;
  return columns;
}

Chart markers(int64_t pixels) {
  Lcg rng(1);
  Canvas canvas;
  const int64_t count = (pixels + 24) / 25;
  const int32_t columns = grid_columns(count);
  for (int64_t i = 0; i < count; ++i) {
    const int32_t left = static_cast<int32_t>(i % columns) * 14 + rng.between(0, 3);
    const int32_t top = k_top + static_cast<int32_t>(i / columns) * 14 + rng.between(0, 3);
    canvas.fill_rect(left, top, left + 4, top + 4);
  }
  return canvas.scan();
}

// A line 3 pixels thick through vertices `step` pixels apart whose heights walk at
// random; each column spans the line from here to the next column, so steep
// segments stay connected. With markers, a 7 x 7 square sits on every vertex.
Chart walk_line(uint32_t seed, int32_t step, bool with_markers, int64_t pixels) {
  Lcg rng(seed);
  Canvas canvas;
  int32_t level = 200;
  for (int32_t vertex_x = 3; canvas.painted_pixels() < pixels; vertex_x += step) {
    const int32_t next = std::clamp(level + rng.between(-40, 40), 0, 400);
    for (int32_t t = 0; t < step; ++t) {
      const int32_t here = k_top + 4 + (level * (step - t) + next * t) / step;
      const int32_t there = k_top + 4 + (level * (step - t - 1) + next * (t + 1)) / step;
      canvas.fill_rect(vertex_x + t, std::min(here, there) - 1, vertex_x + t,
                       std::max(here, there) + 1);
    }
    if (with_markers)
      canvas.fill_rect(vertex_x - 3, k_top + 1 + level, vertex_x + 3, k_top + 7 + level);
    level = next;
  }
  return canvas.scan();
}

Chart vertical_bars(int64_t pixels) {
  Lcg rng(4);
  Canvas canvas;
  for (int32_t left = 0; canvas.painted_pixels() < pixels; left += 24)
    canvas.fill_rect(left, k_baseline - rng.between(20, 300), left + 15, k_baseline);
  return canvas.scan();
}

Chart horizontal_bars(int64_t pixels) {
  Lcg rng(5);
  Canvas canvas;
  for (int32_t top = k_top; canvas.painted_pixels() < pixels; top += 24)
    canvas.fill_rect(0, top, rng.between(20, 300) - 1, top + 15);
  return canvas.scan();
}

// Histogram bars and steps are told apart by height changes measured against the
// total variation along the series, so these two charts keep about the same number of
// marks at every size and grow finer instead: every length is `unit` pixels, the
// largest whole unit for which about `marks` marks still reach the pixel count.
int32_t drawing_unit(int64_t pixels, int64_t pixels_per_mark, int64_t marks) {
  int32_t unit = 1;
  while (int64_t{unit + 1} * (unit + 1) * pixels_per_mark * marks <= pixels) ++unit;
  return unit;
}

// Touching bars 12 units wide whose heights walk at random from 10 to 300 units.
Chart histogram(int64_t pixels) {
  Lcg rng(6);
  Canvas canvas;
  const int32_t unit = drawing_unit(pixels, 1800, 40);
  int32_t height = 150;
  for (int32_t left = 0; canvas.painted_pixels() < pixels; left += 12 * unit) {
    height = std::clamp(height + rng.between(-60, 60), 10, 300);
    canvas.fill_rect(left, k_baseline * unit - height * unit, left + 12 * unit - 1,
                     k_baseline * unit);
  }
  return canvas.scan();
}

// Steps 30 units wide and 3 thick; a riser 3 wide joins each step to the one before.
Chart step_line(int64_t pixels) {
  Lcg rng(7);
  Canvas canvas;
  const int32_t unit = drawing_unit(pixels, 390, 40);
  int32_t previous = 0;
  for (int32_t left = 0; canvas.painted_pixels() < pixels; left += 30 * unit) {
    const int32_t level = (k_top + rng.between(0, 300)) * unit;
    if (left > 0)
      canvas.fill_rect(left, std::min(previous, level), left + 3 * unit - 1,
                       std::max(previous, level) + 3 * unit - 1);
    canvas.fill_rect(left, level, left + 30 * unit - 1, level + 3 * unit - 1);
    previous = level;
  }
  return canvas.scan();
}

// Discs of radius 4 (49 pixels) on a jittered grid 16 pixels apart.
Chart blobs(int64_t pixels) {
  Lcg rng(8);
  Canvas canvas;
  const int64_t count = (pixels + 48) / 49;
  const int32_t columns = grid_columns(count);
  for (int64_t i = 0; i < count; ++i) {
    const int32_t centre_x = 4 + static_cast<int32_t>(i % columns) * 16 + rng.between(0, 5);
    const int32_t centre_y = k_top + 4 + static_cast<int32_t>(i / columns) * 16 + rng.between(0, 5);
    for (int32_t dy = -4; dy <= 4; ++dy) {
      int32_t half = 0;
      while ((half + 1) * (half + 1) + dy * dy <= 16) ++half;
      canvas.fill_rect(centre_x - half, centre_y + dy, centre_x + half, centre_y + dy);
    }
  }
  return canvas.scan();
}

}  // namespace

Chart paint_chart(Chart_kind kind, int64_t pixels) {
  switch (kind) {
    case Chart_kind::markers: return markers(pixels);
    case Chart_kind::polyline: return walk_line(2, 16, false, pixels);
    case Chart_kind::markers_line: return walk_line(3, 24, true, pixels);
    case Chart_kind::vertical_bars: return vertical_bars(pixels);
    case Chart_kind::horizontal_bars: return horizontal_bars(pixels);
    case Chart_kind::histogram: return histogram(pixels);
    case Chart_kind::step_line: return step_line(pixels);
    case Chart_kind::blobs: return blobs(pixels);
  }
  return {};
}

// Paint that overlaps (markers on a line, risers on steps) counts once: a chart that
// falls short is painted again for proportionally more.
Chart make_chart(Chart_kind kind, int64_t pixels) {
  Chart chart = paint_chart(kind, pixels);
  const auto drawn = static_cast<int64_t>(chart.x.size());
  if (drawn > 0 && drawn < pixels - pixels / 100)
    chart = paint_chart(kind, pixels * pixels / drawn);
  return chart;
}

std::string_view chart_name(Chart_kind kind) {
  switch (kind) {
    case Chart_kind::markers: return "markers";
    case Chart_kind::polyline: return "polyline";
    case Chart_kind::markers_line: return "markers_line";
    case Chart_kind::vertical_bars: return "vertical_bars";
    case Chart_kind::horizontal_bars: return "horizontal_bars";
    case Chart_kind::histogram: return "histogram";
    case Chart_kind::step_line: return "step_line";
    case Chart_kind::blobs: return "blobs";
  }
  return "";
}

}  // namespace plotsift::bench
