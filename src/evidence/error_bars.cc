#include "evidence/error_bars.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "evidence/ink_probe.h"
#include "evidence/point_pixel.h"

namespace plotsift::evidence {

namespace {

using raster::Pixel_box;
using raster::Rgb;
using raster::Rgba_view;

constexpr double k_none = std::numeric_limits<double>::quiet_NaN();
// A whisker pixel shows at least this much of its ink: a 1 px stroke between two pixel
// rows still covers one of them by half.
constexpr double k_stroke_coverage = 0.4;

// Steps along one of the four directions from a centre pixel; `across` is the offset at
// right angles to it.
struct Walker {
  const Rgba_view& image;
  const Pixel_box& box;
  int cx;
  int cy;
  int dx;
  int dy;

  int x(int step, int across) const { return cx + dx * step + (dx == 0 ? across : 0); }
  int y(int step, int across) const { return cy + dy * step + (dy == 0 ? across : 0); }
  bool inside(int step, int across) const { return box.contains(x(step, across), y(step, across)); }
  const std::uint8_t* at(int step, int across) const {
    return image.pixel(x(step, across), y(step, across));
  }
};

// How many pixels of the series colour run across the walk at one step, through it.
int across_run(const Walker& w, const Ink_probe& series, int step, int limit) {
  int run = 0;
  for (const int side : {-1, 1}) {
    for (int a = side < 0 ? 0 : 1; std::abs(a) <= limit && w.inside(step, a); a += side) {
      if (series.coverage(w.at(step, a)) < 0.5) break;
      ++run;
    }
  }
  return run;
}

// The first step past the marker: where the series colour across the walk narrows to a
// stroke. A marker is wider than two line widths, a whisker is not.
// An open marker shows background at its centre: its edge is past its outline, which the
// walk crosses within a marker's reach (four stroke runs, the widest across_run reads).
int marker_edge(const Walker& w, const Ink_probe& series, double stroke) {
  const int stroke_run = static_cast<int>(std::ceil(2 * stroke)) + 2;
  int step = 0;
  if (w.inside(0, 0) && across_run(w, series, 0, 0) == 0) {
    const int reach = 4 * stroke_run;
    while (step <= reach && w.inside(step, 0) && across_run(w, series, step, 0) == 0) ++step;
    if (step > reach || !w.inside(step, 0)) return 0;
    while (w.inside(step, 0) && across_run(w, series, step, 0) > 0) ++step;
    return step;
  }
  while (w.inside(step, 0) && across_run(w, series, step, 4 * stroke_run) > stroke_run) ++step;
  return step;
}

// The ink just past the marker: the pixel of the band that differs most from the colour under.
const std::uint8_t* probe_pixel(const Walker& w, int edge, const Rgb& under) {
  const std::uint8_t* best = nullptr;
  double best_distance = k_background_distance;
  for (int step = edge + 1; step <= edge + 2; ++step) {
    for (int a = -1; a <= 1; ++a) {
      if (!w.inside(step, a)) continue;
      const double d = raster::distance(raster::rgb_of(w.at(step, a)), under);
      if (d > best_distance) best_distance = d, best = w.at(step, a);
    }
  }
  return best;
}

// The last step whose band shows the ink, or -1. Background ends the stroke past half a
// line width (at least a pixel): the anti-aliased seam between a whisker and its cap
// grows with the line; other ink may hide up to occluded steps.
int walk(const Walker& w, const Ink_probe& ink, const Rgb& under, int start, int occluded,
         double stroke) {
  const int seam = std::max(1, static_cast<int>(stroke / 2));
  int last = -1;
  int background_gap = 0;
  int occluded_gap = 0;
  for (int step = start; w.inside(step, 0); ++step) {
    bool matched = false;
    bool background = true;
    for (int a = -1; a <= 1; ++a) {
      if (!w.inside(step, a)) continue;
      matched = matched || ink.coverage(w.at(step, a)) >= k_stroke_coverage;
      background = background && near_color(w.at(step, a), under);
    }
    if (matched) {
      last = step;
      background_gap = occluded_gap = 0;
    } else if (background ? ++background_gap > seam : ++occluded_gap > occluded) {
      break;
    }
  }
  return last;
}

// A line through a marker leaves the band sideways where the walk stops; a whisker ends.
bool goes_on_sideways(const Walker& w, const Ink_probe& ink, int last, double stroke) {
  const int reach = static_cast<int>(std::ceil(3 * stroke)) + 2;
  for (int step = last + 2; step <= last + 3; ++step) {
    for (int a = 2; a <= reach; ++a) {
      for (const int side : {-1, 1}) {
        if (w.inside(step, side * a) && ink.coverage(w.at(step, side * a)) >= 0.5) {
          return true;
        }
      }
    }
  }
  return false;
}

// A whisker is a stroke: half way along, its ink is no wider than two line widths (a bar
// of another colour stacked on this one is wider).
bool thin_at(const Walker& w, const Ink_probe& ink, int step, double stroke) {
  const int limit = static_cast<int>(std::ceil(2 * stroke)) + 2;
  int run = 0;
  for (int a = -limit - 1; a <= limit + 1; ++a) {
    run += w.inside(step, a) && ink.coverage(w.at(step, a)) >= k_stroke_coverage ? 1 : 0;
  }
  return run <= limit;
}

// The line width of the upper whiskers, where the caller does not know it (bars): the
// median run of their ink across the walk two pixels past the mark.
double whisker_width(const std::vector<Walker>& walkers, const std::vector<int>& edges,
                     const Rgb& color, const Rgb& background) {
  const Ink_probe ink(color, background);
  std::vector<int> runs;
  for (std::size_t i = 1; i < walkers.size(); i += 4) {
    int run = 0;
    for (int a = -8; a <= 8; ++a) {
      const bool on = walkers[i].inside(edges[i] + 2, a) &&
                      ink.coverage(walkers[i].at(edges[i] + 2, a)) >= k_stroke_coverage;
      run += on ? 1 : 0;
    }
    if (run > 0) runs.push_back(run);
  }
  if (runs.empty()) return 1;
  std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
  return runs[runs.size() / 2];
}

// Where the ink lies across the walk at one step: the coverage-weighted mean offset over
// a window of two line widths each side (the window holds a whole whisker and its cap).
double across_centre(const Walker& w, const Ink_probe& ink, int step, double stroke) {
  const int reach = static_cast<int>(std::ceil(2 * stroke)) + 1;
  double sum = 0;
  double weight = 0;
  for (int a = -reach; a <= reach; ++a) {
    if (!w.inside(step, a)) continue;
    const double t = ink.coverage(w.at(step, a));
    sum += t * a;
    weight += t;
  }
  return weight > 0 ? sum / weight : 0;
}

// A whisker is straight along its column: its ink keeps its place across from the mark
// to the end, where a steep line through the mark drifts aside.
bool straight(const Walker& w, const Ink_probe& ink, int edge, int last, double stroke) {
  const double drift =
      across_centre(w, ink, last - 1, stroke) - across_centre(w, ink, edge + 2, stroke);
  return std::abs(drift) <= std::max(1.0, stroke / 2);
}

struct Whisker {
  int last = -1;      // the step of its end, -1 for none
  double across = 0;  // where its ink lies across the walk (offset, pixels)
};

// The whisker walked from a mark's edge, if the stroke found is one: it leaves the mark by
// two line widths, ends rather than going on sideways, is thin and straight.
Whisker whisker(const Walker& w, const Ink_probe& ink, const Rgb& under, int edge, double stroke) {
  // An occluder may hide as much of a whisker as a marker is wide.
  const int occluded = std::max(2 * edge, static_cast<int>(std::ceil(4 * stroke)));
  const int last = walk(w, ink, under, edge + 1, occluded, stroke);
  if (last < 0 || last - edge < 2 * stroke || goes_on_sideways(w, ink, last, stroke) ||
      !thin_at(w, ink, (edge + 1 + last) / 2, stroke) || !straight(w, ink, edge, last, stroke)) {
    return {};
  }
  // Offsets across are taken to the walk's left: up and down (or left and right) walks
  // face opposite ways, so collinear whiskers have offsets of opposite sign.
  return {last, across_centre(w, ink, (edge + 1 + last) / 2, stroke) * (w.dx + w.dy)};
}

// The two whiskers of a marker stand on one line through it; a line through a marker
// leaves it on opposite sides, or on one side only. Where most markers have such a pair,
// a lone whisker is one whose partner is hidden (by another series, by the frame); where
// they do not, lone strokes are a line's. A bar shows its upper whisker alone when the
// lower one is drawn in the bar's own colour. found: four whiskers a mark; o: 0 vertical.
void keep_whiskers(std::vector<Whisker>& found, int o, bool on_bars, double stroke) {
  if (on_bars) return;
  // Collinear within a line width: JPEG shifts a thin stroke's weight by up to a pixel.
  const double slack = std::max(1.5, stroke);
  const std::size_t marks = found.size() / 4;
  std::size_t pairs = 0;
  for (std::size_t i = 0; i < marks; ++i) {
    const Whisker& a = found[i * 4 + 2 * o];
    const Whisker& b = found[i * 4 + 2 * o + 1];
    pairs += a.last >= 0 && b.last >= 0 && std::abs(a.across + b.across) <= slack ? 1 : 0;
  }
  const bool charted = pairs * 2 >= marks;
  for (std::size_t i = 0; i < marks; ++i) {
    Whisker& a = found[i * 4 + 2 * o];
    Whisker& b = found[i * 4 + 2 * o + 1];
    const bool paired = a.last >= 0 && b.last >= 0 && std::abs(a.across + b.across) <= slack;
    if (paired || (charted && (a.last < 0 || b.last < 0))) continue;
    a.last = b.last = -1;
  }
}

struct Direction {
  int dx;
  int dy;
};
// lower (down the image), upper, left, right: the order of Error_bar's fields.
constexpr Direction k_directions[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

// The whiskers' ink for one orientation: the series colour when most probes show it,
// else the per-channel median of the probes (black, grey); none when few centres have ink.
bool whisker_ink(const std::vector<const std::uint8_t*>& probes, std::size_t centres,
                 const Ink_probe& series, Rgb& ink) {
  if (probes.size() * 2 < centres || probes.empty()) return false;
  const auto own = std::count_if(probes.begin(), probes.end(),
                                 [&](const std::uint8_t* p) { return series.coverage(p) >= 0.5; });
  if (static_cast<std::size_t>(own) * 2 >= probes.size()) {
    ink = series.color();
    return true;
  }
  double* channels[3] = {&ink.r, &ink.g, &ink.b};
  for (int c = 0; c < 3; ++c) {
    std::vector<int> values;
    values.reserve(probes.size());
    for (const std::uint8_t* p : probes) values.push_back(p[c]);
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    *channels[c] = values[values.size() / 2];
  }
  return true;
}

}  // namespace

namespace {

// The centres on a pixel of the box, as pixels; centres elsewhere have no error bars.
struct Centres {
  std::vector<std::size_t> index;  // into the request's points
  std::vector<int> xs;
  std::vector<int> ys;
};

Centres centres_in(const Pixel_box& box, const Error_bar_request& request) {
  Centres out;
  const std::size_t n = std::min(request.xs.size(), request.ys.size());
  for (std::size_t i = 0; i < n; ++i) {
    int x = 0;
    int y = 0;
    if (!pixel_of(box, request.xs[i], request.ys[i], x, y)) continue;
    out.index.push_back(i);
    out.xs.push_back(x);
    out.ys.push_back(y);
  }
  return out;
}

}  // namespace

Error_bars read_error_bars(const Rgba_view& image, const Error_bar_request& request) {
  const Pixel_box box = request.inner.clipped(image.width, image.height);
  const Ink_probe series(request.color, request.background);
  Error_bars out;
  out.bars.assign(std::min(request.xs.size(), request.ys.size()),
                  Error_bar{k_none, k_none, k_none, k_none});
  out.color = request.color;
  const Centres centres = centres_in(box, request);
  const std::size_t n = centres.index.size();
  std::vector<Walker> walkers;
  std::vector<int> edges;
  std::vector<const std::uint8_t*> probes[2];
  for (std::size_t i = 0; i < n; ++i) {
    const int cx = centres.xs[i];
    const int cy = centres.ys[i];
    for (int k = 0; k < 4; ++k) {
      walkers.push_back({image, box, cx, cy, k_directions[k].dx, k_directions[k].dy});
      const bool into_bar = request.on_bars && k != 1;  // no probe into or along a bar
      edges.push_back(
          request.on_bars ? 0 : marker_edge(walkers.back(), series, std::max(request.stroke, 1.0)));
      const std::uint8_t* p =
          into_bar ? nullptr : probe_pixel(walkers.back(), edges.back(), request.background);
      if (p) probes[k / 2].push_back(p);
    }
  }
  Rgb inks[2];
  const bool drawn[2] = {whisker_ink(probes[0], n, series, inks[0]),
                         whisker_ink(probes[1], n, series, inks[1])};
  if (drawn[0]) out.color = inks[0];
  const double stroke =
      request.stroke > 0
          ? request.stroke
          : (drawn[0] ? whisker_width(walkers, edges, inks[0], request.background) : 1);
  std::vector<Whisker> found(4 * n);
  for (std::size_t i = 0; i < n; ++i) {
    for (int k = 0; k < (request.on_bars ? 2 : 4); ++k) {
      const int o = k / 2;
      const bool into_bar = request.on_bars && k == 0;
      if (!drawn[o] || (into_bar && raster::distance(inks[o], request.color) < 60)) continue;
      const Rgb under = into_bar ? request.color : request.background;
      found[i * 4 + k] =
          whisker(walkers[i * 4 + k], Ink_probe(inks[o], under), under, edges[i * 4 + k], stroke);
    }
  }
  for (int o = 0; o < 2; ++o) keep_whiskers(found, o, request.on_bars, stroke);
  for (std::size_t i = 0; i < n; ++i) {
    Error_bar& bar = out.bars[centres.index[i]];
    double* ends[4] = {&bar.lower, &bar.upper, &bar.left, &bar.right};
    for (int k = 0; k < 4; ++k) {
      const Walker& w = walkers[i * 4 + k];
      const int last = found[i * 4 + k].last;
      if (last >= 0) *ends[k] = k < 2 ? w.y(last, 0) : w.x(last, 0);
    }
    out.vertical += found[i * 4].last >= 0 || found[i * 4 + 1].last >= 0 ? 1 : 0;
    out.horizontal += found[i * 4 + 2].last >= 0 || found[i * 4 + 3].last >= 0 ? 1 : 0;
  }
  return out;
}

}  // namespace plotsift::evidence
