/*
 * Maps a mode name to one extractor run and hands back its x and y lists. literal_mode compares
 * the whole name with fixed strings, then either builds the extractor itself or calls a small
 * helper that does. Each call builds its own extractor from the arguments and reads both lists
 * from that one object, so nothing carries over between calls.
 */
#include "literal_modes.h"

#include <string>

#include "reference/bar_algm.h"
#include "reference/cluster_algm.h"
#include "reference/histogram_algm.h"
#include "reference/points_curves_algm.h"
#include "reference/step_size_graph_algm.h"

namespace plotsift::bench {

namespace {

using reference::Bar_algm;
using reference::Cluster_algm;
using reference::Histogram_algm;
using reference::Points_curves_algm;
using reference::Step_size_graph_algm;

// The three Points_curves_algm helpers build the extractor with the same arguments and differ only
// in the accessor pair they read.
Extraction points(const Coordinates& x, const Coordinates& y, double size, const char* method,
                  double fraction) {
  const Points_curves_algm algm(x, y, size, method, fraction);
  return {algm.x_get_points(), algm.y_get_points()};
}

Extraction curves(const Coordinates& x, const Coordinates& y, double size, const char* method,
                  double fraction) {
  const Points_curves_algm algm(x, y, size, method, fraction);
  return {algm.x_get_curves(), algm.y_get_curves()};
}

Extraction points_curves(const Coordinates& x, const Coordinates& y, double size,
                         const char* method, double fraction) {
  const Points_curves_algm algm(x, y, size, method, fraction);
  return {algm.x_get_points_curves(), algm.y_get_points_curves()};
}

// Bars take no fraction, so literal_mode drops it for these modes.
Extraction vertical_bars(const Coordinates& x, const Coordinates& y, double size,
                         const char* method) {
  const Bar_algm algm(x, y, size, method);
  return {algm.x_vertical_bar(), algm.y_vertical_bar()};
}

Extraction horizontal_bars(const Coordinates& x, const Coordinates& y, double size,
                           const char* method) {
  const Bar_algm algm(x, y, size, method);
  return {algm.x_horizontal_bar(), algm.y_horizontal_bar()};
}

}  // namespace

Extraction literal_mode(std::string_view mode, const Coordinates& x, const Coordinates& y,
                        double size, double fraction) {
  // This mode runs Cluster_algm on the fraction and ignores size.
  if (mode == "point_density") {
    const Cluster_algm algm(x, y, fraction);
    return {algm.arr_x_centroid(), algm.arr_y_centroid()};
  }
  // The part before the hyphen picks the helper and the part after it is the method string:
  // bar_vertical-horizontal reads the vertical bar accessors of a Bar_algm built with
  // "horizontal".
  if (mode == "points_curves-fission") return points_curves(x, y, size, "fission", fraction);
  if (mode == "points_curves-horizontal") return points_curves(x, y, size, "horizontal", fraction);
  if (mode == "points-horizontal") return points(x, y, size, "horizontal", fraction);
  if (mode == "points-fission") return points(x, y, size, "fission", fraction);
  if (mode == "curves-horizontal") return curves(x, y, size, "horizontal", fraction);
  if (mode == "curves-fission") return curves(x, y, size, "fission", fraction);
  if (mode == "bar_horizontal-fission") return horizontal_bars(x, y, size, "fission");
  if (mode == "bar_vertical-fission") return vertical_bars(x, y, size, "fission");
  if (mode == "bar_horizontal-horizontal") return horizontal_bars(x, y, size, "horizontal");
  if (mode == "bar_vertical-horizontal") return vertical_bars(x, y, size, "horizontal");
  if (mode == "histogram") {
    const Histogram_algm algm(x, y, size);
    return {algm.x_hist_func(), algm.y_hist_func()};
  }
  if (mode == "step_size_graph") {
    const Step_size_graph_algm algm(x, y, size);
    return {algm.x_step_func(), algm.y_step_func()};
  }
  // Nothing is thrown for an unmatched name, so the lists alone do not tell it from a mode that
  // found nothing.
  return {};
}

}  // namespace plotsift::bench
