#include "dispatch/mode_table.h"

#include <iterator>

#include "extractors/bar_algm.h"
#include "extractors/cluster_algm.h"
#include "extractors/histogram_algm.h"
#include "extractors/points_curves_algm.h"
#include "extractors/step_size_graph_algm.h"

namespace plotsift {

namespace {

constexpr Grouping_method fission = Grouping_method::fission;
constexpr Grouping_method horizontal = Grouping_method::horizontal;

// The mode "point_density" runs the cluster centroids (Cluster_algm), not the walk
// `thinned_walk`, which thins the curves of the points_curves rows.
// clang-format off
constexpr Mode_row k_rows[] = {
    // name                        method        reading
    {"point_density",             std::nullopt, Reading::cluster_centroids},
    {"points_curves-fission",     fission,      Reading::points_curves},
    {"points_curves-horizontal",  horizontal,   Reading::points_curves},
    {"points-horizontal",         horizontal,   Reading::points},
    {"points-fission",            fission,      Reading::points},
    {"curves-horizontal",         horizontal,   Reading::curves},
    {"curves-fission",            fission,      Reading::curves},
    {"bar_horizontal-fission",    fission,      Reading::horizontal_bars},
    {"bar_vertical-fission",      fission,      Reading::vertical_bars},
    {"bar_horizontal-horizontal", horizontal,   Reading::horizontal_bars},
    {"bar_vertical-horizontal",   horizontal,   Reading::vertical_bars},
    {"histogram",                 std::nullopt, Reading::histogram},
    {"step_size_graph",           std::nullopt, Reading::step_graph},
};
// clang-format on

// An empty name would match the mode "" and a repeated one could never be reached.
constexpr bool names_are_set_and_distinct() {
  // Compares each pair of rows once, as b starts after a. It runs in the compiler, so a bad table
  // stops the build and costs nothing at run time.
  for (std::size_t a = 0; a < std::size(k_rows); ++a) {
    if (k_rows[a].name.empty()) return false;
    for (std::size_t b = a + 1; b < std::size(k_rows); ++b)
      if (k_rows[a].name == k_rows[b].name) return false;
  }
  return true;
}
static_assert(names_are_set_and_distinct(), "every mode row needs its own name");

constexpr bool groups_pixels(Reading reading) {
  return reading != Reading::cluster_centroids && reading != Reading::histogram &&
         reading != Reading::step_graph;
}

// A row that groups pixels without a method would be read with a method it never named.
constexpr bool grouping_rows_name_a_method() {
  for (const Mode_row& row : k_rows)
    if (groups_pixels(row.reading) != row.method.has_value()) return false;
  return true;
}
static_assert(grouping_rows_name_a_method(), "a row groups pixels exactly when it names a method");

}  // namespace

// "points-fission" gives the row with method "fission" and reading points, while "Points-fission"
// gives nullptr, which the caller must test before calling extract.
const Mode_row* find_mode(std::string_view name) {
  for (const Mode_row& row : k_rows)
    if (row.name == name) return &row;
  return nullptr;
}

Extraction extract(const Mode_row& row, const Coordinates& x, const Coordinates& y, double size,
                   double fraction) {
  // Only the readings that group pixels read the method, and their rows all name one
  // (checked when the table is built).
  const Grouping_method method = row.method.value_or(Grouping_method::horizontal);
  switch (row.reading) {
    case Reading::cluster_centroids: {
      // The pixels are clustered directly; the size plays no part.
      const Cluster_algm algm(x, y, fraction);
      return {algm.arr_x_centroid(), algm.arr_y_centroid()};
    }
    case Reading::points_curves: {
      const Points_curves_algm algm(x, y, size, method, fraction);
      return {algm.x_get_points_curves(), algm.y_get_points_curves()};
    }
    case Reading::points: {
      const Points_curves_algm algm(x, y, size, method, fraction);
      return {algm.x_get_points(), algm.y_get_points()};
    }
    case Reading::curves: {
      const Points_curves_algm algm(x, y, size, method, fraction);
      return {algm.x_get_curves(), algm.y_get_curves()};
    }
    case Reading::horizontal_bars: {
      const Bar_algm algm(x, y, size, method);
      return {algm.x_horizontal_bar(), algm.y_horizontal_bar()};
    }
    case Reading::vertical_bars: {
      const Bar_algm algm(x, y, size, method);
      return {algm.x_vertical_bar(), algm.y_vertical_bar()};
    }
    case Reading::histogram: {
      const Histogram_algm algm(x, y, size);
      return {algm.x_hist_func(), algm.y_hist_func()};
    }
    case Reading::step_graph: {
      const Step_size_graph_algm algm(x, y, size);
      return {algm.x_step_func(), algm.y_step_func()};
    }
  }
  return {};
}

// A view of the table itself, not a copy.
Mode_rows mode_rows() { return {k_rows, std::size(k_rows)}; }

}  // namespace plotsift
