#include "dispatch/mode_table.h"

#include "extractors/bar_algm.h"
#include "extractors/cluster_algm.h"
#include "extractors/histogram_algm.h"
#include "extractors/points_curves_algm.h"
#include "extractors/step_size_graph_algm.h"

namespace plotsift {

namespace {

// "point_density" clusters the pixels directly; the size parameter plays no part.
Extraction cluster_centroids(const Coordinates& x, const Coordinates& y, double, double fraction) {
  const Cluster_algm clusters(x, y, fraction);
  return {clusters.arr_x_centroid(), clusters.arr_y_centroid()};
}

using Points_curves_list = const Coordinates& (Points_curves_algm::*)() const;

Extraction read_points_curves(const Coordinates& x, const Coordinates& y, double size,
                              const char* method, double fraction, Points_curves_list x_list,
                              Points_curves_list y_list) {
  const Points_curves_algm algm(x, y, size, method, fraction);
  return {(algm.*x_list)(), (algm.*y_list)()};
}

Extraction points_curves_fission(const Coordinates& x, const Coordinates& y, double size,
                                 double fraction) {
  return read_points_curves(x, y, size, "fission", fraction,
                            &Points_curves_algm::x_get_points_curves,
                            &Points_curves_algm::y_get_points_curves);
}

Extraction points_curves_horizontal(const Coordinates& x, const Coordinates& y, double size,
                                    double fraction) {
  return read_points_curves(x, y, size, "horizontal", fraction,
                            &Points_curves_algm::x_get_points_curves,
                            &Points_curves_algm::y_get_points_curves);
}

Extraction points_horizontal(const Coordinates& x, const Coordinates& y, double size,
                             double fraction) {
  return read_points_curves(x, y, size, "horizontal", fraction, &Points_curves_algm::x_get_points,
                            &Points_curves_algm::y_get_points);
}

Extraction points_fission(const Coordinates& x, const Coordinates& y, double size,
                          double fraction) {
  return read_points_curves(x, y, size, "fission", fraction, &Points_curves_algm::x_get_points,
                            &Points_curves_algm::y_get_points);
}

Extraction curves_horizontal(const Coordinates& x, const Coordinates& y, double size,
                             double fraction) {
  return read_points_curves(x, y, size, "horizontal", fraction, &Points_curves_algm::x_get_curves,
                            &Points_curves_algm::y_get_curves);
}

Extraction curves_fission(const Coordinates& x, const Coordinates& y, double size,
                          double fraction) {
  return read_points_curves(x, y, size, "fission", fraction, &Points_curves_algm::x_get_curves,
                            &Points_curves_algm::y_get_curves);
}

// The bar rows differ only in grouping method and in which reading they hand back.
Extraction bar_horizontal_fission(const Coordinates& x, const Coordinates& y, double size, double) {
  const Bar_algm bars(x, y, size, "fission");
  return {bars.x_horizontal_bar(), bars.y_horizontal_bar()};
}

Extraction bar_vertical_fission(const Coordinates& x, const Coordinates& y, double size, double) {
  const Bar_algm bars(x, y, size, "fission");
  return {bars.x_vertical_bar(), bars.y_vertical_bar()};
}

Extraction bar_horizontal_horizontal(const Coordinates& x, const Coordinates& y, double size,
                                     double) {
  const Bar_algm bars(x, y, size, "horizontal");
  return {bars.x_horizontal_bar(), bars.y_horizontal_bar()};
}

Extraction bar_vertical_horizontal(const Coordinates& x, const Coordinates& y, double size,
                                   double) {
  const Bar_algm bars(x, y, size, "horizontal");
  return {bars.x_vertical_bar(), bars.y_vertical_bar()};
}

Extraction histogram(const Coordinates& x, const Coordinates& y, double size, double) {
  const Histogram_algm bars(x, y, size);
  return {bars.x_hist_func(), bars.y_hist_func()};
}

Extraction step_size_graph(const Coordinates& x, const Coordinates& y, double size, double) {
  const Step_size_graph_algm graph(x, y, size);
  return {graph.x_step_func(), graph.y_step_func()};
}

constexpr Mode_row k_rows[k_mode_count] = {
    {"point_density", cluster_centroids},
    {"points_curves-fission", points_curves_fission},
    {"points_curves-horizontal", points_curves_horizontal},
    {"points-horizontal", points_horizontal},
    {"points-fission", points_fission},
    {"curves-horizontal", curves_horizontal},
    {"curves-fission", curves_fission},
    {"bar_horizontal-fission", bar_horizontal_fission},
    {"bar_vertical-fission", bar_vertical_fission},
    {"bar_horizontal-horizontal", bar_horizontal_horizontal},
    {"bar_vertical-horizontal", bar_vertical_horizontal},
    {"histogram", histogram},
    {"step_size_graph", step_size_graph},
};

}  // namespace

const Mode_row* mode_rows() { return k_rows; }

}  // namespace plotsift
