// The mode table: one row per mode name, saying which extractor runs, with which grouping
// method, and which of its result pairs the mode hands back. A mode is one row; a new
// kind of chart is one reading more, with its case in `extract`.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "grouping/grouping_method.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

// Which extractor a mode runs and which of its result pairs it reads.
enum class Reading {
  cluster_centroids,  // Cluster_algm: the centroid of every blob
  points_curves,      // Points_curves_algm: the markers, then the walked curve
  points,             // Points_curves_algm: the markers
  curves,             // Points_curves_algm: the walked curve
  horizontal_bars,    // Bar_algm: the middle of every bar's end
  vertical_bars,      // Bar_algm: the middle of every bar's top
  histogram,          // Histogram_algm: one point per bar
  step_graph,         // Step_size_graph_algm: the corners of the line
};

struct Mode_row {
  std::string_view name;
  // The grouping method handed to the extractor; none for the extractors that group no
  // pixels.
  std::optional<Grouping_method> method;
  Reading reading;
};

struct Extraction {
  Coordinates x;
  Coordinates y;
};

// The first row whose name equals `name` (whole and case-sensitive), in table order;
// nullptr for none.
const Mode_row* find_mode(std::string_view name);

// Runs the row's extractor on the pixels and reads its pair: x and y of equal length.
Extraction extract(const Mode_row& row, const Coordinates& x, const Coordinates& y, double size,
                   double fraction);

// Every row, in table order.
struct Mode_rows {
  const Mode_row* first;
  std::size_t count;
  const Mode_row* begin() const { return first; }
  const Mode_row* end() const { return first + count; }
  std::size_t size() const { return count; }
};
Mode_rows mode_rows();

}  // namespace plotsift
