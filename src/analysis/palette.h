// The colours of a plot area, clustered into the inks they blend from.
// In: an RGBA view and the box to look at. The background is the mean of the most
// frequent colour bin (5 bits a channel). Each ink is grown from the populated bins in
// order of contrast to the background, strongest first; a bin that is a blend of the
// background and an ink found earlier joins that ink, so anti-aliased shades and JPEG
// noise merge into the pure colour. Inks are reported with the pixels they explain, their
// colour (the mean of their most populated near-pure bin) and whether they are grey (axes, grid,
// text). An image that went through JPEG spreads one ink over the bins round its colour:
// there a bin is counted with its neighbours (one bin a channel each way), an ink is seeded
// at its neighbourhood's mean, and a coloured ink that is a paler blend of a stronger one
// (the fringe JPEG's chroma loss leaves round a thin stroke) is that ink.
// Cost: one pass over the box, a sort of at most 32768 bins, for JPEG 27 lookups a bin.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/blend.h"
#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::analysis {

using raster::Pixel_box;

struct Ink {
  Rgb color;
  std::int64_t pixels = 0;
  bool grey = false;
};

struct Palette {
  Rgb background;
  std::int64_t background_pixels = 0;
  std::vector<Ink> inks;  // most pixels first
};

// Pixel counts and colour sums of an area, in bins of 5 bits a channel (opaque pixels).
constexpr int k_color_bins = 1 << 15;

struct Color_bin {
  std::int64_t count = 0;
  double r = 0;
  double g = 0;
  double b = 0;
  Rgb mean() const { return {r / count, g / count, b / count}; }
};

struct Color_bins {
  std::vector<Color_bin> bins = std::vector<Color_bin>(k_color_bins);
  std::int64_t total = 0;
};

Color_bins count_color_bins(const raster::Rgba_view& image, const Pixel_box& box);
// The bins of `box` from those of `outer`, a box around it, by taking out the pixels
// between the two: linear in those pixels only. The same as count_color_bins(image, box).
Color_bins count_color_bins_within(const raster::Rgba_view& image, const Color_bins& outer_bins,
                                   const Pixel_box& outer, const Pixel_box& box);
// How the image was stored: JPEG's lossy coding scatters an ink's colour.
enum class Coding { lossless, jpeg };

Palette palette_of(const Color_bins& bins, Coding coding = Coding::lossless);
Palette find_palette(const raster::Rgba_view& image, const Pixel_box& box);

}  // namespace plotsift::analysis
