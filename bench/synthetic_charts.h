// Synthetic chart series for the benchmarks: whole-pixel coordinates, y growing
// downward, no anti-aliasing, in row-major scan order (rows top to bottom, each row
// left to right), as a scan of the image yields them. A chart grows by adding
// markers, bars or line length until about `pixels` pixels are painted, so its look
// stays the same from 1e3 to 1e6 pixels; the histogram and the step line keep about
// 40 bars or steps and are drawn finer instead. Each chart comes from a fixed
// seed: the same call gives the same pixels, here and in bench/synthetic-charts.js.
// Cost: one pass over the pixels plus a sort of every row.
#pragma once

#include <cstdint>
#include <string_view>

#include "kernel/vector_helpers.h"

namespace plotsift::bench {

enum class Chart_kind {
  markers,          // separated filled square markers
  polyline,         // a thick line through a random walk
  markers_line,     // the same kind of line with a square marker at every vertex
  vertical_bars,    // bars standing on a common baseline
  horizontal_bars,  // bars reaching right from a common axis
  histogram,        // touching bars, filled down to the baseline
  step_line,        // a thick line of horizontal steps and vertical risers
  blobs,            // filled round dots
};

struct Chart {
  Coordinates x;
  Coordinates y;
};

Chart make_chart(Chart_kind kind, int64_t pixels);

std::string_view chart_name(Chart_kind kind);

}  // namespace plotsift::bench
