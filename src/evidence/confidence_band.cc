#include "evidence/confidence_band.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/blend.h"
#include "evidence/point_pixel.h"

namespace plotsift::evidence {

namespace {

using raster::Pixel_box;
using raster::Rgb;
using raster::Rgba_view;

constexpr double k_none = std::numeric_limits<double>::quiet_NaN();
// A band lighter than this is indistinguishable from the tinted halo JPEG leaves around
// a coloured line; one near the half coverage that makes a pixel the line's own is the
// blur of a scanned line, not a band.
constexpr double k_min_alpha = 0.12;
constexpr double k_max_alpha = 0.45;
constexpr int k_bins = 50;

struct Column {
  const Rgba_view& image;
  const Pixel_box& box;
  const Rgb& background;
  const Rgb& color;
  double residual_limit;

  // The coverage of the line colour over the background, -1 off the blend line.
  double coverage(int x, int y) const {
    const analysis::Blend_fit fit =
        analysis::fit_blend(raster::rgb_of(image.pixel(x, y)), background, color);
    return fit.residual <= residual_limit ? fit.coverage : -1;
  }
};

// What lies under a pixel of the band's shade: the pixel with the band's colour at its
// opacity taken away.
Rgb under_band(const Rgb& pixel, const Rgb& color, double alpha) {
  const auto one = [&](double p, double c) { return (p - alpha * c) / (1 - alpha); };
  return {one(pixel.r, color.r), one(pixel.g, color.g), one(pixel.b, color.b)};
}

// The band's shade where it lies over something else than the background: over a grey
// (a gridline under the band, white or darker, found by the layout or not), or where the
// band of another series overlaps it, drawn under it or over it. A grey is what taking
// the band's shade away from a pixel leaves over a gridline, where from the background it
// leaves the colour's opposite tint; so greys count only where that tint tells the two
// apart (a colour with chroma enough at this opacity).
struct Shade_elsewhere {
  Rgb color;
  Rgb background;
  Rgb shade;  // the band over the background alone
  double alpha = 0;
  std::vector<Rgb> others;
  bool greys_tell = false;

  // JPEG's drift of a flat shade, grown by the unmixing (it divides by 1 - alpha).
  static constexpr double k_drift = 24;

  Shade_elsewhere(const Band_request& request, double opacity)
      : color(request.color),
        background(request.background),
        shade(blend(request.background, request.color, opacity)),
        alpha(opacity),
        others(request.others),
        greys_tell(opacity > 0 && raster::chroma(under_band(request.background, request.color,
                                                            opacity)) > 2 * k_drift) {}

  static Rgb blend(const Rgb& under, const Rgb& ink, double t) {
    return {under.r + t * (ink.r - under.r), under.g + t * (ink.g - under.g),
            under.b + t * (ink.b - under.b)};
  }
  static bool a_shade(const analysis::Blend_fit& fit) {
    return fit.residual <= k_drift && fit.coverage >= k_min_alpha && fit.coverage <= k_max_alpha;
  }
  static bool paint(const Rgb& u) {
    const auto in_range = [](double v) { return v >= -k_drift && v <= 255 + k_drift; };
    return in_range(u.r) && in_range(u.g) && in_range(u.b);
  }

  bool at(const std::uint8_t* pixel) const {
    if (alpha <= 0) return false;
    const Rgb p = raster::rgb_of(pixel);
    const Rgb under = under_band(p, color, alpha);
    if (!paint(under)) return false;
    if (greys_tell && raster::chroma(under) <= k_drift) return true;
    for (const Rgb& other : others) {
      // This band over the other's shade, or the other's shade over this band's.
      if (a_shade(analysis::fit_blend(under, background, other)) ||
          a_shade(analysis::fit_blend(p, shade, other))) {
        return true;
      }
    }
    return false;
  }
};

// The first row past the line's own pixels, walking by dy.
int past_line(const Column& c, int x, int y, int dy, int reach, double alpha, double tolerance) {
  int step = 0;
  while (step < reach && c.box.contains(x, y + dy * step) &&
         c.coverage(x, y + dy * step) > alpha + tolerance) {
    ++step;
  }
  return y + dy * step;
}

// The band's edge walking by dy from a row past the line: the last band row plus the
// share of the next row the band covers.
double band_edge(const Column& c, const Shade_elsewhere& elsewhere, int x, int start, int dy,
                 double alpha, double tolerance, int bridge) {
  int last = -1;
  int gap = 0;
  int faint = 0;
  // A run darker than the band: an outline drawn along the band's edge, or ink across it.
  int dark_first = -1;
  int dark_last = -1;
  // The run of other ink right past the last band row, when background follows it.
  int ink_first = -1;
  int ink_last = -1;
  bool on_background = false;
  for (int y = start; c.box.contains(x, y); y += dy) {
    const double t = c.coverage(x, y);
    // JPEG drifts a pixel of a flat shade toward the background now and then; two in a
    // row are the background past the band's edge (its coverage about 0, either side).
    faint = t >= -tolerance && t < alpha - tolerance ? faint + 1 : 0;
    if (std::abs(t - alpha) <= tolerance || elsewhere.at(c.image.pixel(x, y))) {
      last = y;
      gap = 0;
      ink_first = ink_last = -1;
      continue;
    }
    if (faint > 1 || ++gap > bridge) {
      on_background = faint > 1;
      break;
    }
    if (faint == 0) {
      if (ink_first < 0 && gap == 1) ink_first = y;
      if (ink_first >= 0) ink_last = y;
    }
    if (t > alpha + tolerance) {
      if (gap == 1) dark_first = y;
      dark_last = y;
    }
  }
  if (last < 0) return k_none;
  // A line of other ink drawn across the band's edge hides it: background right past the
  // line, the edge lies under it, at its middle (within half its width).
  if (on_background && ink_first >= 0) return (ink_first + ink_last) / 2.0;
  // An outline's outer fringe passes through the band's shade on its way out: a band that
  // ends within two pixels past a dark run ends at that run's middle, its outline.
  if (dark_last >= 0 && dy * (last - dark_last) > 0 && dy * (last - dark_last) <= 2) {
    return (dark_first + dark_last) / 2.0;
  }
  const int next = last + dy;
  const double share =
      c.box.contains(x, next) ? std::clamp(c.coverage(x, next) / alpha, 0.0, 1.0) : 0.0;
  return last + dy * (0.5 + share);
}

// The most common coverage just past the line, or 0 when under half the points show one.
double band_alpha(const Column& c, const Band_request& request, int reach) {
  std::vector<double> samples;
  std::vector<int> counts(k_bins, 0);
  const std::size_t n = std::min(request.xs.size(), request.ys.size());
  for (std::size_t i = 0; i < n; ++i) {
    int x = 0;
    int y = 0;
    if (!pixel_of(c.box, request.xs[i], request.ys[i], x, y)) continue;
    for (const int dy : {-1, 1}) {
      const int past = past_line(c, x, y, dy, reach, k_max_alpha, 0);
      if (!c.box.contains(x, past + dy)) continue;
      const double t = c.coverage(x, past + dy);
      if (t < k_min_alpha || t > k_max_alpha) continue;
      samples.push_back(t);
      ++counts[std::min(k_bins - 1, static_cast<int>(t / k_max_alpha * k_bins))];
    }
  }
  if (samples.size() < n) return 0;
  const int peak =
      static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  const double centre = (peak + 0.5) * k_max_alpha / k_bins;
  double sum = 0;
  int count = 0;
  for (const double t : samples) {
    if (std::abs(t - centre) <= 0.05) sum += t, ++count;
  }
  return sum / count;
}

}  // namespace

Confidence_band read_confidence_band(const Rgba_view& image, const Band_request& request) {
  const Pixel_box box = request.inner.clipped(image.width, image.height);
  const std::size_t n = std::min(request.xs.size(), request.ys.size());
  Confidence_band out;
  out.lower.assign(n, k_none);
  out.upper.assign(n, k_none);
  // A quarter of the contrast keeps JPEG shades of the blend, refuses other inks.
  const Column c{image, box, request.background, request.color,
                 std::max(16.0, 0.25 * raster::distance(request.color, request.background))};
  const int reach = static_cast<int>(std::ceil(3 * request.stroke)) + 2;
  out.alpha = box.empty() ? 0 : band_alpha(c, request, reach);
  if (out.alpha <= 0) return out;
  const double tolerance = std::max(0.06, 0.3 * out.alpha);
  const Shade_elsewhere elsewhere(request, out.alpha);
  for (std::size_t i = 0; i < n; ++i) {
    int x = 0;
    int y = 0;
    if (!pixel_of(box, request.xs[i], request.ys[i], x, y)) continue;
    const int below = past_line(c, x, y, 1, reach, out.alpha, tolerance);
    const int above = past_line(c, x, y, -1, reach, out.alpha, tolerance);
    out.lower[i] = band_edge(c, elsewhere, x, below, 1, out.alpha, tolerance, reach);
    out.upper[i] = band_edge(c, elsewhere, x, above, -1, out.alpha, tolerance, reach);
    out.points_with_band += !std::isnan(out.lower[i]) && !std::isnan(out.upper[i]) ? 1 : 0;
  }
  return out;
}

}  // namespace plotsift::evidence
