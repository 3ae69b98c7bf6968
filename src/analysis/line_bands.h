// Long thin straight lines of one colour: spines, gridlines, frames of a legend box.
// In: an RGBA view, the background colour and what counts as a line. A row (or, for
// vertical lines, a column) is scanned for runs of pixels of one colour that differs
// from the background; a run may be broken by other ink for at most max_gap pixels (a
// gridline under bars or lines) but must be at least half filled. Runs at least
// min_length long in consecutive rows, overlapping in extent, form one band; bands
// thicker than max_thickness are shapes (bars), not lines, and are dropped.
// Out: the bands in scan order, each with its extent and colour (that of its run with
// the most contrast to the background).
// The scan and the banding are apart: scan_line_runs reads the pixels once for several
// rules (the runs depend only on max_gap and min_length), and bands_of makes the bands of
// one rule from its runs, so a max_length known only later still sees the same runs.
// Cost: one pass over the pixels, in strips of whole cache lines for columns; the open
// bands per line are few (each at least min_length long).
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/blend.h"
#include "analysis/ink_map.h"
#include "raster/pixel_box.h"
#include "raster/rgba_view.h"

namespace plotsift::analysis {

using raster::Pixel_box;

enum class Orientation { horizontal, vertical };

struct Line_band {
  Orientation orientation = Orientation::horizontal;
  Pixel_box box;
  Rgb color;
};

struct Band_rule {
  int min_length = 0;
  int max_length = 0;  // 0: no upper bound
  int max_gap = 0;
  int max_thickness = 0;
};

// A run long and full enough for its rule, with its line.
struct Line_run {
  int line = 0;
  int start = 0;
  int last = 0;
  int filled = 0;
  Rgb color;
};

// The runs of one rule in line order, and how many lines were scanned.
struct Line_runs {
  Orientation orientation = Orientation::horizontal;
  int lines = 0;
  std::vector<Line_run> runs;
};

// One result per rule, in the order of the rules.
std::vector<Line_runs> scan_line_runs(const raster::Rgba_view& image, const Ink_map& ink,
                                      const Rgb& background, Orientation orientation,
                                      const std::vector<Band_rule>& rules);

std::vector<Line_band> bands_of(const Line_runs& runs, const Rgb& background,
                                const Band_rule& rule);

}  // namespace plotsift::analysis
