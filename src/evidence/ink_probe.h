// How much of one ink a pixel shows over the colour under it, for readers that follow a
// stroke of a known colour across a plot (a whisker, a box edge, a band).
// In: RGB 0..255. Out: the blend coverage (0 = the colour under, 1 = the ink), or 0 where
// the pixel lies off the blend line by more than a share of the ink's contrast (another
// ink, not a shade of this one). Cost: a few multiplications a call.
#pragma once

#include <algorithm>
#include <cstdint>

#include "analysis/blend.h"
#include "raster/rgb.h"

namespace plotsift::evidence {

using raster::Rgb;

class Ink_probe {
 public:
  Ink_probe(const Rgb& ink, const Rgb& under)
      : ink(ink),
        under(under),
        // A quarter of the contrast keeps JPEG shades of the ink and refuses a neighbour of
        // the palette (two palette colours lie at least half their contrast apart).
        limit(std::clamp(0.25 * raster::distance(ink, under), 16.0, 70.0)) {}

  double coverage(const std::uint8_t* pixel) const {
    const analysis::Blend_fit fit = analysis::fit_blend(raster::rgb_of(pixel), under, ink);
    return fit.residual <= limit ? std::clamp(fit.coverage, 0.0, 1.0) : 0.0;
  }
  const Rgb& color() const { return ink; }

 private:
  Rgb ink;
  Rgb under;
  double limit;
};

// Near the background: what anti-aliasing leaves of nothing, and JPEG noise on a flat fill.
constexpr double k_background_distance = 28;

inline bool near_color(const std::uint8_t* pixel, const Rgb& color) {
  return raster::distance(raster::rgb_of(pixel), color) <= k_background_distance;
}

}  // namespace plotsift::evidence
