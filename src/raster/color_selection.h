// Selects the pixels of one colour: those inside a box whose Euclidean RGB distance to the
// colour is at most the tolerance. Fully transparent pixels (alpha 0) carry no colour of
// their own and never match.
//
// In:   an RGBA view, the colour, the tolerance (any double; compared as a squared
//       distance, so T and -T select alike and NaN selects nothing), a box (clipped to
//       the image here) and the largest number of pixels that may match.
// Out:  the x (column) and y (row) of each match, in row-major order: y outer, x inner,
//       the order the horizontal grouping expects. More matches than the limit stop the
//       scan and set `over_limit`, with the lists left empty.
// Cost: one read of each pixel in the box; 16 bytes a match (plus vector growth).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/vector_helpers.h"
#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::raster {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

struct Selection {
  Coordinates xs;
  Coordinates ys;
  bool over_limit = false;
};

Selection select_color(const Rgba_view& image, Rgb color, double tolerance, Pixel_box box,
                       std::size_t max_selected);

}  // namespace plotsift::raster
