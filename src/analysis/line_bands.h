// Long thin straight lines of one colour: spines, gridlines, frames of a legend box.
// In: an RGBA view, the background colour and what counts as a line. A row (or, for
// vertical lines, a column) is scanned for runs of pixels of one colour that differs
// from the background; a run may be broken by other ink for at most max_gap pixels (a
// gridline under bars or lines) but must be at least half filled. Runs at least
// min_length long in consecutive rows, overlapping in extent, form one band; bands
// thicker than max_thickness are shapes (bars), not lines, and are dropped.
// Out: the bands in scan order, each with its extent and colour (that of its run with
// the most contrast to the background).
// Cost: one pass over the pixels; the open bands per row are few (each at least
// min_length long).
#pragma once

#include <vector>

#include "analysis/blend.h"
#include "analysis/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::analysis {

enum class Orientation { horizontal, vertical };

struct Line_band {
  Orientation orientation = Orientation::horizontal;
  Pixel_box box;
  Rgb colour;
};

struct Band_rule {
  int min_length = 0;
  int max_length = 0;  // 0: no upper bound
  int max_gap = 0;
  int max_thickness = 0;
};

std::vector<Line_band> find_line_bands(const raster::Rgba_view& image, const Rgb& background,
                                       Orientation orientation, const Band_rule& rule);

}  // namespace plotsift::analysis
