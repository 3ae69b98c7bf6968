// Selects the pixels of one colour: those inside a box, outside the boxes left out, whose
// Euclidean RGB distance to the colour is at most the tolerance. Fully transparent pixels
// (alpha 0) carry no colour of their own and never match.
//
// In:   an RGBA view, the colour, the tolerance (any double; compared as a squared
//       distance, so T and -T select alike and NaN selects nothing), a box (clipped to
//       the image here), the largest number of pixels that may be selected and the boxes
//       left out (raster/excluded_spans.h).
// Out:  the x (column) and y (row) of each selected pixel, in row-major order: y outer,
//       x inner, the order the horizontal grouping expects, and the number of matches
//       inside the boxes left out. More selected pixels than the limit stop the scan and
//       set `over_limit`, with the lists left empty.
// Cost: one read of each pixel in the box; 16 bytes a selected pixel (plus vector
//       growth); the boxes left out as excluded_spans.h says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/vector_helpers.h"
#include "raster/pixel_box.h"
#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift::raster {

// The one fixed-radius rule, shared by this scan and the analysis' ink model. Squared
// distances are whole numbers, so d2 <= T * T (taken in double) is d2 <= floor(T * T).
// The colour's channels are taken whole (truncated), as a pixel's are.
class Color_radius {
 public:
  Color_radius(const Rgb& color, double tolerance);

  int red() const { return red_; }
  int green() const { return green_; }
  int blue() const { return blue_; }
  // False when nothing can match (a NaN tolerance).
  bool selects() const { return selects_; }
  std::uint32_t squared_limit() const { return squared_limit_; }
  // Inline: the scans call it once a pixel.
  bool matches(const std::uint8_t* pixel) const {
    const int dr = pixel[0] - red_;
    const int dg = pixel[1] - green_;
    const int db = pixel[2] - blue_;
    return selects_ && pixel[3] != 0 &&
           static_cast<std::uint32_t>(dr * dr + dg * dg + db * db) <= squared_limit_;
  }

 private:
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
  bool selects_ = false;
  std::uint32_t squared_limit_ = 0;
};

struct Selection {
  Coordinates xs;
  Coordinates ys;
  std::size_t excluded = 0;  // matches inside the boxes left out
  bool over_limit = false;
};

Selection select_color(const Rgba_view& image, Rgb color, double tolerance, Pixel_box box,
                       std::size_t max_selected, const std::vector<Pixel_box>& left_out = {});

}  // namespace plotsift::raster
