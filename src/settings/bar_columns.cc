#include "settings/bar_columns.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace plotsift::settings {

namespace {

// A line reaches the baseline when its end lies within this many pixels of it.
constexpr double k_base_reach = 2;
// Runs of one end level (within a pixel) at most this many lines wide are a bar's side.
constexpr std::size_t k_narrow_run = 2;
constexpr double k_level = 1;

// The positions across each line, ascending, lines low..high along.
struct Lines {
  double low = 0;
  std::vector<std::size_t> starts;  // line i holds values[starts[i]..starts[i + 1])
  std::vector<double> values;
};

Lines lines_of(const Pixel_list& pixels, bool vertical) {
  const std::vector<double>& along = vertical ? pixels.xs : pixels.ys;
  const std::vector<double>& across = vertical ? pixels.ys : pixels.xs;
  Lines out;
  out.low = *std::min_element(along.begin(), along.end());
  const double high = *std::max_element(along.begin(), along.end());
  out.starts.assign(static_cast<std::size_t>(high - out.low) + 2, 0);
  for (const double v : along) ++out.starts[static_cast<std::size_t>(v - out.low) + 1];
  for (std::size_t i = 1; i < out.starts.size(); ++i) out.starts[i] += out.starts[i - 1];
  std::vector<std::size_t> fill(out.starts.begin(), out.starts.end() - 1);
  out.values.resize(along.size());
  // Row-major input lists each column's ys, and each row's xs, in ascending order.
  for (std::size_t i = 0; i < along.size(); ++i) {
    out.values[fill[static_cast<std::size_t>(along[i] - out.low)]++] = across[i];
  }
  return out;
}

// The value whose count first passes every other's.
double most_common(const std::vector<double>& values) {
  std::unordered_map<double, int> counts;
  double best = values.front();
  for (const double v : values) {
    if (++counts[v] > counts[best]) best = v;
  }
  return best;
}

struct Run {
  double base = 0;
  double end = 0;
  int inside = 1;
};

// From the baseline end of a line, the far end of its run, stepping over gaps of at most
// max_gap pixels and over longer gaps that other ink fills; none when the line does not
// reach the baseline.
std::optional<Run> run_from_base(const std::vector<double>& values, std::size_t from,
                                 std::size_t to, int line, const Column_rule& rule,
                                 double baseline) {
  if (from == to) return std::nullopt;
  const double base = rule.vertical ? values[to - 1] : values[from];
  if (std::fabs(base - baseline) > k_base_reach) return std::nullopt;
  const auto bridges = [&](double a, double b) {
    return b - a <= rule.max_gap + 1 ||
           (rule.occluded && rule.occluded(line, static_cast<int>(a) + 1, static_cast<int>(b) - 1));
  };
  Run run{base, base, 1};
  if (rule.vertical) {
    for (std::size_t i = to - 1; i-- > from && bridges(values[i], run.end); ++run.inside) {
      run.end = values[i];
    }
  } else {
    for (std::size_t i = from + 1; i < to && bridges(run.end, values[i]); ++i, ++run.inside) {
      run.end = values[i];
    }
  }
  return run;
}

struct Level_run {
  std::size_t start = 0;
  std::size_t end = 0;
  bool touches_left = false;
  std::size_t width() const { return end - start + 1; }
};

std::vector<Level_run> level_runs(const std::vector<Bar_span>& spans, bool vertical) {
  const auto end_of = [&](const Bar_span& s) { return vertical ? s.first : s.last; };
  std::vector<Level_run> runs;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const bool adjacent = i > 0 && spans[i].at == spans[i - 1].at + 1;
    if (adjacent && !runs.empty() &&
        std::fabs(end_of(spans[i]) - end_of(spans[i - 1])) <= k_level) {
      runs.back().end = i;
    } else {
      runs.push_back({i, i, adjacent});
    }
  }
  return runs;
}

std::vector<Bar_span> without_narrow_ends(const std::vector<Bar_span>& spans, bool vertical) {
  const std::vector<Level_run> runs = level_runs(spans, vertical);
  std::vector<char> keep(spans.size(), 1);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    if (runs[k].width() > k_narrow_run) continue;
    const bool narrow_left = runs[k].touches_left && runs[k - 1].width() <= k_narrow_run;
    const bool narrow_right =
        k + 1 < runs.size() && runs[k + 1].touches_left && runs[k + 1].width() <= k_narrow_run;
    if (narrow_left || narrow_right) continue;
    std::fill(keep.begin() + static_cast<std::ptrdiff_t>(runs[k].start),
              keep.begin() + static_cast<std::ptrdiff_t>(runs[k].end + 1), 0);
  }
  std::vector<Bar_span> out;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (keep[i]) out.push_back(spans[i]);
  }
  return out;
}

}  // namespace

Pixel_list row_major(const std::vector<Bar_span>& spans, bool vertical) {
  Pixel_list out;
  if (!vertical) {
    for (const Bar_span& s : spans) {
      for (double x = s.first; x <= s.last; ++x) {
        out.xs.push_back(x);
        out.ys.push_back(s.at);
      }
    }
    return out;
  }
  if (spans.empty()) return out;
  double top = spans[0].first;
  double bottom = spans[0].last;
  for (const Bar_span& s : spans) {
    top = std::min(top, s.first);
    bottom = std::max(bottom, s.last);
  }
  // Counting sort by row; columns come in ascending x, so each row stays in x order.
  const std::size_t rows = static_cast<std::size_t>(bottom - top) + 1;
  std::vector<std::ptrdiff_t> opened(rows + 1, 0);
  for (const Bar_span& s : spans) {
    ++opened[static_cast<std::size_t>(s.first - top)];
    --opened[static_cast<std::size_t>(s.last - top) + 1];
  }
  std::vector<std::size_t> at(rows, 0);
  std::ptrdiff_t open = 0;
  std::size_t total = 0;
  for (std::size_t y = 0; y < rows; ++y) {
    open += opened[y];
    at[y] = total;
    total += static_cast<std::size_t>(open);
  }
  out.xs.resize(total);
  out.ys.resize(total);
  for (const Bar_span& s : spans) {
    for (double y = s.first; y <= s.last; ++y) {
      const std::size_t k = at[static_cast<std::size_t>(y - top)]++;
      out.xs[k] = s.at;
      out.ys[k] = y;
    }
  }
  return out;
}

std::optional<Baseline_columns> baseline_columns(const Pixel_list& pixels,
                                                 const Column_rule& rule) {
  const std::size_t n = pixels.size();
  if (n == 0) return std::nullopt;
  const Lines lines = lines_of(pixels, rule.vertical);
  const std::size_t count = lines.starts.size() - 1;
  std::vector<double> bases;
  for (std::size_t i = 0; i < count; ++i) {
    if (lines.starts[i] < lines.starts[i + 1]) {
      bases.push_back(rule.vertical ? lines.values[lines.starts[i + 1] - 1]
                                    : lines.values[lines.starts[i]]);
    }
  }
  const double baseline = most_common(bases);
  std::vector<Bar_span> spans;
  double inside = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double at = lines.low + static_cast<double>(i);
    const std::optional<Run> run = run_from_base(lines.values, lines.starts[i], lines.starts[i + 1],
                                                 static_cast<int>(at), rule, baseline);
    if (!run) continue;
    inside += run->inside;
    // A line one pixel long is the blended seam between the axis and another ink.
    if (run->end == run->base) continue;
    spans.push_back(rule.vertical ? Bar_span{at, run->end, run->base}
                                  : Bar_span{at, run->base, run->end});
  }
  std::vector<Bar_span> bars = without_narrow_ends(spans, rule.vertical);
  if (bars.empty()) return std::nullopt;
  Baseline_columns out;
  out.pixels = row_major(bars, rule.vertical);
  out.baseline = baseline;
  out.share = inside / static_cast<double>(n);
  out.spans = std::move(bars);
  return out;
}

}  // namespace plotsift::settings
