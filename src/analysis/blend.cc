#include "analysis/blend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace plotsift::analysis {

namespace {

// Coverage below one half is more background than ink: such a pixel belongs to whatever
// lies behind the stroke, which keeps a blended edge from widening the series.
constexpr double k_min_coverage = 0.5;
// A tolerance for coverage above one: JPEG ringing pushes pixels past the pure colour.
constexpr double k_max_coverage = 1.35;
// Black on white has a contrast near 442, and 0.22 of that is 97, so the upper bound 56 applies; a
// contrast of 100 gives 22.
constexpr double k_limit_share = 0.22;
constexpr double k_limit_low = 16;
constexpr double k_limit_high = 56;
constexpr double k_jpeg_limit_high = 90;

}  // namespace

double residual_limit_for(double contrast) {
  return std::clamp(k_limit_share * contrast, k_limit_low, k_limit_high);
}

Blend_fit fit_blend(const Rgb& pixel, const Rgb& behind, const Rgb& ink) {
  const Rgb span{ink.r - behind.r, ink.g - behind.g, ink.b - behind.b};
  const double length2 = span.r * span.r + span.g * span.g + span.b * span.b;
  // Ink and background this close give no direction to project on, and the division below could be
  // by zero.
  if (length2 < 1) {
    const double d = distance(pixel, ink);
    return {d < 1 ? 1.0 : 0.0, d};
  }
  const double t = ((pixel.r - behind.r) * span.r + (pixel.g - behind.g) * span.g +
                    (pixel.b - behind.b) * span.b) /
                   length2;
  // Only the nearest point is clamped; the returned t is not, so callers can still reject
  // overshoot. Grey 102 between white and black gives t = 0.6.
  const double clamped = std::clamp(t, 0.0, 1.0);
  const Rgb nearest{behind.r + clamped * span.r, behind.g + clamped * span.g,
                    behind.b + clamped * span.b};
  return {t, distance(pixel, nearest)};
}

Ink_model::Ink_model(const Rgb& ink, std::vector<Rgb> backgrounds, std::vector<Rgb> other_inks)
    : ink(ink),
      backgrounds(std::move(backgrounds)),
      other_inks(std::move(other_inks)),
      least_coverage(k_min_coverage) {
  contrast = std::numeric_limits<double>::infinity();
  for (const Rgb& behind : this->backgrounds) contrast = std::min(contrast, distance(ink, behind));
  if (this->backgrounds.empty()) contrast = 0;
  residual_limit = residual_limit_for(contrast);
}

double Ink_model::best_residual(const Rgb& pixel, const Rgb& color, double least) const {
  double best = std::numeric_limits<double>::infinity();
  for (const Rgb& behind : backgrounds) {
    const Blend_fit fit = fit_blend(pixel, behind, color);
    // A pixel under half covered is mostly what lies behind: it is a faint blend only when
    // it lies on the blend line within 8-bit rounding and a background's tint; farther off,
    // it is the edge of another ink (a gridline crossing, anti-aliased text).
    const bool faint = fit.coverage < k_min_coverage;
    if (fit.coverage >= least && fit.coverage <= k_max_coverage &&
        (!faint || fit.residual <= k_limit_low)) {
      best = std::min(best, fit.residual);
    }
  }
  return best;
}

void Ink_model::allow_chroma_loss() {
  residual_limit = std::max(residual_limit, std::min(k_jpeg_limit_high, 0.35 * contrast));
}

Ink_model Ink_model::within_tolerance(const Rgb& ink, double tolerance) {
  Ink_model model(ink, {}, {});
  model.radius.emplace(ink, tolerance);
  return model;
}

bool Ink_model::covers(const std::uint8_t* pixel) const {
  if (radius) return radius->matches(pixel);
  if (pixel[3] == 0) return false;
  const Rgb color = rgb_of(pixel);
  double own = best_residual(color, ink, least_coverage);
  for (const Rgb& overlap : overlaps) {
    own = std::min(own, best_residual(color, overlap, least_coverage));
  }
  // Where a thin stroke's faint pixels count, a faint pixel of another ink (the
  // anti-aliased edge of black text) counts for that ink at any coverage.
  const double others_least = least_coverage < k_min_coverage ? 0 : k_min_coverage;
  if (!(own <= residual_limit)) return false;
  for (const Rgb& other : other_inks) {
    if (best_residual(color, other, others_least) < own) return false;
  }
  return true;
}

double Ink_model::coverage(const std::uint8_t* pixel) const {
  if (radius || pixel[3] == 0) return 0;
  const Rgb color = rgb_of(pixel);
  double best = 0;
  double best_fit = std::numeric_limits<double>::infinity();
  for (const Rgb& behind : backgrounds) {
    const Blend_fit fit = fit_blend(color, behind, ink);
    const double allowed = fit.coverage < k_min_coverage ? k_limit_low : residual_limit;
    if (fit.coverage > 0 && fit.coverage <= k_max_coverage && fit.residual <= allowed &&
        fit.residual < best_fit) {
      best = fit.coverage;
      best_fit = fit.residual;
    }
  }
  if (best == 0) return 0;
  for (const Rgb& other : other_inks) {
    if (best_residual(color, other, 0) < best_fit) return 0;
  }
  return best;
}

}  // namespace plotsift::analysis
