// Coverage unmixing of one pixel: an anti-aliased or JPEG pixel of a series is a blend
// of the series' ink and what lies behind it, p = b + t (c - b) for coverage t in [0, 1].
// In: RGB values 0..255. Out: the coverage t (unclamped, as the projection gives it) and
// the residual, the RGB distance from p to the nearest point of the segment b..c.
// Cost: a few multiplications a call.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "raster/color_selection.h"
#include "raster/rgb.h"

namespace plotsift::analysis {

using raster::Rgb;
using raster::rgb_of;

struct Blend_fit {
  double coverage = 0;
  double residual = 0;
};

Blend_fit fit_blend(const Rgb& pixel, const Rgb& behind, const Rgb& ink);

// Decides which pixels a series colour covers at least half. A pixel belongs to the ink
// when, for one of the possible backgrounds (the plot's background, the gridlines' grey),
// its coverage is at least one half and its residual within the limit, and no other ink
// of the chart explains it with a smaller residual.
// The residual allowed for an ink of this contrast to its background: a share of the
// contrast, within fixed bounds, so JPEG noise fits but a neighbouring colour of the
// palette does not.
double residual_limit_for(double contrast);

class Ink_model {
 public:
  Ink_model(const Rgb& ink, std::vector<Rgb> backgrounds, std::vector<Rgb> other_inks);
  // Colours that also count as the series: where a semi-transparent series overlaps
  // another, the overlap is a colour of both.
  void add_overlap(const Rgb& color) { overlaps.push_back(color); }
  // JPEG keeps the chroma of a thin stroke at half resolution, so its pixels drift toward
  // grey: a larger residual is allowed (other inks still win where they fit better).
  void allow_chroma_loss();
  // The fixed-radius rule of the pixel selection instead (raster/color_selection.h), as a
  // caller who gives a tolerance asks for.
  static Ink_model within_tolerance(const Rgb& ink, double tolerance);

  // A stroke thinner than a pixel never covers one whole: its pixels count from this share
  // of coverage on (one half unless lowered, analysis/thin_strokes.h).
  void set_least_coverage(double share) { least_coverage = share; }
  double least() const { return least_coverage; }
  bool covers(const std::uint8_t* pixel) const;
  // The ink's coverage of the pixel against its best-fitting background, where the
  // residual is within the limit (under half covered, within the fixed lower bound) and no
  // other ink fits better at any coverage; 0 elsewhere.
  double coverage(const std::uint8_t* pixel) const;
  // The residual allowed for this ink: a share of its contrast, within fixed bounds, so
  // JPEG noise fits but a neighbouring colour of the palette does not.
  double limit() const { return residual_limit; }

 private:
  // The smallest residual of the pixel as a blend of the ink at coverage `least` or more.
  double best_residual(const Rgb& pixel, const Rgb& ink, double least) const;

  Rgb ink;
  std::vector<Rgb> backgrounds;
  std::vector<Rgb> other_inks;
  std::vector<Rgb> overlaps;
  double contrast = 0;
  double residual_limit;
  double least_coverage;
  std::optional<raster::Color_radius> radius;
};

}  // namespace plotsift::analysis
