#include "settings/step_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <unordered_set>

namespace plotsift::settings {

namespace {

// A stretch of a row is hidden by another series when every pixel of it is ink and most
// are coloured (at least this far from grey): gridlines are grey, and JPEG greys the
// pixels where two series meet.
constexpr int k_least_chroma = 48;
constexpr double k_colored_share = 0.8;
// Pieces under this share of the pixels and lower than a riser are strays.
constexpr double k_stray_share = 0.1;
// The nearest column of one run is looked for this many columns away, left first.
constexpr int k_level_reach = 3;

class Hidden_rows {
 public:
  explicit Hidden_rows(const Other_ink& ink) : ink(ink) {}

  // Whether pixels from..to of row y are other ink, most of them coloured.
  bool operator()(double from, double to, double y) const {
    const int row = static_cast<int>(y);
    double count = 0;
    for (int x = static_cast<int>(from); x <= static_cast<int>(to); ++x) {
      if (!ink.at(x, row)) return false;
      const std::uint8_t* p = ink.view().pixel(x, row);
      const int high = std::max({p[0], p[1], p[2]});
      const int low = std::min({p[0], p[1], p[2]});
      if (high - low >= k_least_chroma) ++count;
    }
    return count >= k_colored_share * (to - from + 1);
  }

 private:
  const Other_ink& ink;
};

// Per column low..high, the list's indices in their order (row-major input keeps each
// column's rows ascending).
struct Columns {
  double low = 0;
  std::vector<std::size_t> starts;
  std::vector<std::size_t> index;
  std::size_t count() const { return starts.empty() ? 0 : starts.size() - 1; }
  std::size_t size(std::size_t c) const { return starts[c + 1] - starts[c]; }
};

Columns columns_of(const Pixel_list& pixels) {
  Columns out;
  if (pixels.size() == 0) return out;
  out.low = *std::min_element(pixels.xs.begin(), pixels.xs.end());
  const double high = *std::max_element(pixels.xs.begin(), pixels.xs.end());
  out.starts.assign(static_cast<std::size_t>(high - out.low) + 2, 0);
  for (const double x : pixels.xs) ++out.starts[static_cast<std::size_t>(x - out.low) + 1];
  for (std::size_t c = 1; c < out.starts.size(); ++c) out.starts[c] += out.starts[c - 1];
  std::vector<std::size_t> fill(out.starts.begin(), out.starts.end() - 1);
  out.index.resize(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    out.index[fill[static_cast<std::size_t>(pixels.xs[i] - out.low)]++] = i;
  }
  return out;
}

Pixel_list kept(const Pixel_list& pixels, const std::vector<char>& keep) {
  Pixel_list out;
  for (std::size_t i = 0; i < keep.size(); ++i) {
    if (keep[i]) {
      out.xs.push_back(pixels.xs[i]);
      out.ys.push_back(pixels.ys[i]);
    }
  }
  return out;
}

struct Filled_rows {
  Pixel_list pixels;
  std::int64_t filled = 0;
};

// Row-major pixels with every gap along a row that other ink fills filled.
Filled_rows fill_hidden_rows(const Pixel_list& pixels, const Hidden_rows& hidden) {
  Filled_rows out;
  const std::vector<double>& xs = pixels.xs;
  const std::vector<double>& ys = pixels.ys;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    out.pixels.xs.push_back(xs[i]);
    out.pixels.ys.push_back(ys[i]);
    if (i + 1 == xs.size() || ys[i + 1] != ys[i] || xs[i + 1] <= xs[i] + 1) continue;
    if (!hidden(xs[i] + 1, xs[i + 1] - 1, ys[i])) continue;
    for (double x = xs[i] + 1; x < xs[i + 1]; ++x, ++out.filled) {
      out.pixels.xs.push_back(x);
      out.pixels.ys.push_back(ys[i]);
    }
  }
  return out;
}

// Runs of consecutive rows in one column, as offsets into the column's list.
struct Row_run {
  std::size_t first = 0;
  std::size_t last = 0;
};

std::vector<Row_run> runs_of(const Pixel_list& pixels, const Columns& columns, std::size_t c) {
  std::vector<Row_run> runs;
  for (std::size_t k = columns.starts[c]; k < columns.starts[c + 1]; ++k) {
    const double y = pixels.ys[columns.index[k]];
    if (!runs.empty() && y == pixels.ys[columns.index[runs.back().last]] + 1) {
      runs.back().last = k;
    } else {
      runs.push_back({k, k});
    }
  }
  return runs;
}

// Beside a riser a thick line's two levels share a column, whose mean then lies between
// them: a flat column holding several runs keeps the one at the level of the nearest
// flat column of one run. Marks the pixels to drop.
void split_levels(const Pixel_list& pixels, double flat_count, std::vector<char>& drop) {
  const Columns columns = columns_of(pixels);
  const auto count = static_cast<std::ptrdiff_t>(columns.count());
  const auto flat = [&](std::ptrdiff_t c) {
    return c >= 0 && c < count && columns.size(static_cast<std::size_t>(c)) > 0 &&
           static_cast<double>(columns.size(static_cast<std::size_t>(c))) <= flat_count;
  };
  const auto mid = [&](const Row_run& run) {
    return (pixels.ys[columns.index[run.first]] + pixels.ys[columns.index[run.last]]) / 2;
  };
  for (std::ptrdiff_t c = 0; c < count; ++c) {
    const auto column = static_cast<std::size_t>(c);
    if (static_cast<double>(columns.size(column)) > flat_count) continue;
    const std::vector<Row_run> runs = runs_of(pixels, columns, column);
    if (runs.size() < 2) continue;
    std::optional<double> at;
    for (int d = 1; d <= k_level_reach && !at; ++d) {
      for (const std::ptrdiff_t k : {c - d, c + d}) {
        if (at || !flat(k)) continue;
        const std::vector<Row_run> side = runs_of(pixels, columns, static_cast<std::size_t>(k));
        if (side.size() == 1) at = mid(side[0]);
      }
    }
    if (!at) continue;
    std::size_t best = 0;
    for (std::size_t r = 1; r < runs.size(); ++r) {
      if (std::fabs(mid(runs[r]) - *at) < std::fabs(mid(runs[best]) - *at)) best = r;
    }
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (r == best) continue;
      for (std::size_t k = runs[r].first; k <= runs[r].last; ++k) drop[columns.index[k]] = 1;
    }
  }
}

// Marks pixels in runs of at least min_run along rows (in row-major order) or columns.
std::vector<char> in_axis_runs(const Pixel_list& pixels, double min_run) {
  const std::vector<double>& xs = pixels.xs;
  const std::vector<double>& ys = pixels.ys;
  const std::size_t n = xs.size();
  std::vector<char> keep(n, 0);
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    while (j < n && ys[j] == ys[i] && xs[j] == xs[j - 1] + 1) ++j;
    if (static_cast<double>(j - i) >= min_run) std::fill(keep.begin() + i, keep.begin() + j, 1);
    i = j;
  }
  const std::vector<std::size_t>& order = columns_of(pixels).index;
  for (std::size_t k = 0; k < n;) {
    std::size_t j = k + 1;
    while (j < n && xs[order[j]] == xs[order[k]] && ys[order[j]] == ys[order[j - 1]] + 1) ++j;
    if (static_cast<double>(j - k) >= min_run) {
      for (std::size_t m = k; m < j; ++m) keep[order[m]] = 1;
    }
    k = j;
  }
  return keep;
}

// A level hidden where another series runs along it leaves columns with no pixel at all;
// the level of the flat column beside the gap (left, else right) is filled across when
// the other series' ink covers it the whole way.
Pixel_list fill_empty_columns(const Pixel_list& pixels, const Hidden_rows& hidden,
                              double flat_count) {
  const Columns columns = columns_of(pixels);
  const std::size_t count = columns.count();
  Pixel_list fill;
  const auto level_rows = [&](std::size_t c, double a, double b) {
    if (static_cast<double>(columns.size(c)) > flat_count) return false;
    for (std::size_t k = columns.starts[c]; k < columns.starts[c + 1]; ++k) {
      if (!hidden(a, b, pixels.ys[columns.index[k]])) return false;
    }
    return true;
  };
  for (std::size_t i = 1; i < count; ++i) {
    if (columns.size(i) > 0 || columns.size(i - 1) == 0) continue;
    std::size_t j = i;
    while (j < count && columns.size(j) == 0) ++j;
    if (j == count) break;
    const double a = columns.low + static_cast<double>(i);
    const double b = columns.low + static_cast<double>(j) - 1;
    std::optional<std::size_t> level;
    if (level_rows(i - 1, a, b)) {
      level = i - 1;
    } else if (level_rows(j, a, b)) {
      level = j;
    }
    if (level) {
      for (double x = a; x <= b; ++x) {
        for (std::size_t k = columns.starts[*level]; k < columns.starts[*level + 1]; ++k) {
          fill.xs.push_back(x);
          fill.ys.push_back(pixels.ys[columns.index[k]]);
        }
      }
    }
    i = j;
  }
  return fill;
}

// One empty column stops the step reading from telling any steps apart, so a column that
// the cleaning emptied and no fill covers gets its pixels back.
void keep_every_column(const Pixel_list& pixels, std::vector<char>& keep, const Pixel_list& fill) {
  const Columns columns = columns_of(pixels);
  const std::unordered_set<double> covered(fill.xs.begin(), fill.xs.end());
  for (std::size_t c = 0; c < columns.count(); ++c) {
    const auto first = columns.index.begin() + static_cast<std::ptrdiff_t>(columns.starts[c]);
    const auto last = columns.index.begin() + static_cast<std::ptrdiff_t>(columns.starts[c + 1]);
    if (first == last || std::any_of(first, last, [&](std::size_t i) { return keep[i] != 0; })) {
      continue;
    }
    if (covered.count(columns.low + static_cast<double>(c)) > 0) continue;
    for (auto it = first; it != last; ++it) keep[*it] = 1;
  }
}

// Row-major order of the pixels, by stable counting sorts on x and then y.
Pixel_list row_major_of(const Pixel_list& pixels) {
  const Columns by_x = columns_of(pixels);
  Pixel_list along_x;
  for (const std::size_t i : by_x.index) {
    along_x.xs.push_back(pixels.ys[i]);
    along_x.ys.push_back(pixels.xs[i]);
  }
  // Columns of the swapped list are the rows, each in x order.
  const Columns by_y = columns_of(along_x);
  Pixel_list out;
  for (const std::size_t i : by_y.index) {
    out.xs.push_back(along_x.ys[i]);
    out.ys.push_back(along_x.xs[i]);
  }
  return out;
}

Pixel_list merged(const Pixel_list& a, const Pixel_list& b) {
  if (b.size() == 0) return a;
  Pixel_list both = a;
  both.xs.insert(both.xs.end(), b.xs.begin(), b.xs.end());
  both.ys.insert(both.ys.end(), b.ys.begin(), b.ys.end());
  return row_major_of(both);
}

}  // namespace

Step_pixels step_pixels(const Pixel_list& pixels, const std::vector<Blob_shape>& blobs,
                        const Other_ink& ink, double riser, double width) {
  const double flat_count = 2 * width + 2;
  std::vector<Pixel_box> strays;
  for (const Blob_shape& b : blobs) {
    if (static_cast<double>(b.pixels) < k_stray_share * static_cast<double>(pixels.size()) &&
        b.box.y1 - b.box.y0 + 1 < riser) {
      strays.push_back(b.box);
    }
  }
  const Hidden_rows hidden(ink);
  const Filled_rows rows =
      fill_hidden_rows(strays.empty() ? pixels : pixels_outside(pixels, strays), hidden);
  const Pixel_list& whole = rows.pixels;
  // A speck is shorter than the line is wide twice over; every level and riser is longer.
  std::vector<char> keep = in_axis_runs(whole, flat_count);
  // A column beside a riser holds a level and a few fringe pixels of the riser.
  std::vector<char> drop(whole.size(), 0);
  split_levels(whole, 2 * flat_count, drop);
  for (std::size_t i = 0; i < keep.size(); ++i) {
    if (drop[i]) keep[i] = 0;
  }
  const Pixel_list gaps = fill_empty_columns(kept(whole, keep), hidden, flat_count);
  keep_every_column(whole, keep, gaps);
  const Pixel_list cleaned = kept(whole, keep);
  Step_pixels out;
  out.strays = static_cast<std::int64_t>(strays.size());
  out.filled = rows.filled + static_cast<std::int64_t>(gaps.size());
  out.specks = static_cast<std::int64_t>(whole.size() - cleaned.size());
  out.pixels = merged(cleaned, gaps);
  return out;
}

}  // namespace plotsift::settings
