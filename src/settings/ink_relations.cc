#include "settings/ink_relations.h"

#include <cmath>

#include "analysis/blend.h"
#include "settings/plane_distance.h"

namespace plotsift::settings {

namespace {

// An overlap lies in the middle of its blend (a half-transparent series), within this
// residual.
constexpr double k_overlap_low = 0.3;
constexpr double k_overlap_high = 0.7;
constexpr double k_overlap_residual = 20;
// 18 degrees: the angle a JPEG ghost of a series keeps to it.
constexpr double k_same_hue_degrees = 18;

Rgb minus(const Rgb& a, const Rgb& b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }

double dot(const Rgb& a, const Rgb& b) { return a.r * b.r + a.g * b.g + a.b * b.b; }

Rgb along(const Rgb& from, double t, const Rgb& span) {
  return {from.r + t * span.r, from.g + t * span.g, from.b + t * span.b};
}

double length_of(const Rgb& v) { return space_distance(v.r, v.g, v.b); }

// On the line from `from` to `to`, in the middle part of it and close to it.
bool near_middle(const Rgb& rgb, const Rgb& from, const Rgb& to) {
  const Rgb span = minus(to, from);
  const double length2 = dot(span, span);
  if (length2 < 1) return false;
  const double s = dot(minus(rgb, from), span) / length2;
  return s >= k_overlap_low && s <= k_overlap_high &&
         color_distance(rgb, along(from, s, span)) <= k_overlap_residual;
}

}  // namespace

double color_distance(const Rgb& a, const Rgb& b) { return length_of(minus(a, b)); }

bool is_shade_of(const Rgb& rgb, const Rgb& target, const Rgb& background) {
  const Rgb span = minus(target, background);
  const double length2 = dot(span, span);
  if (length2 < 1) return false;
  const double t = dot(minus(rgb, background), span) / length2;
  if (t <= 0 || t >= 1) return false;
  // As close to the blend as the colour model lets a pixel of the series lie.
  return color_distance(rgb, along(background, t, span)) <=
         analysis::residual_limit_for(std::sqrt(length2));
}

bool is_overlap_of(const Rgb& rgb, const Rgb& target, const std::vector<Rgb>& inks,
                   const Rgb& background) {
  for (const Rgb& q : inks) {
    if (color_distance(q, rgb) < k_same_ink || color_distance(q, target) < k_same_ink) continue;
    const Rgb under = {2 * q.r - background.r, 2 * q.g - background.g, 2 * q.b - background.b};
    const Rgb over = {target.r + q.r - background.r, target.g + q.g - background.g,
                      target.b + q.b - background.b};
    for (const Rgb& far : {q, under, over}) {
      if (near_middle(rgb, target, far)) return true;
    }
  }
  return false;
}

bool same_hue(const Rgb& rgb, const Rgb& target, const Rgb& background) {
  const Rgb a = minus(rgb, background);
  const Rgb b = minus(target, background);
  const double norms = length_of(a) * length_of(b);
  return norms > 0 && dot(a, b) / norms >= std::cos(k_same_hue_degrees * M_PI / 180);
}

}  // namespace plotsift::settings
