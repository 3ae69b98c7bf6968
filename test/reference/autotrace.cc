/*
 * Runs the extractor that belongs to a mode name and keeps its x and y lists. Each table entry
 * pairs a name with a function of one common signature; templates supply the variants that differ
 * only in grouping method and in which lists are read. The constructor walks the table, calls the
 * first match and copies the resulting pair into the members that the accessors return.
 */
#include "reference/autotrace.h"

#include "reference/bar_algm.h"
#include "reference/cluster_algm.h"
#include "reference/histogram_algm.h"
#include "reference/points_curves_algm.h"
#include "reference/step_size_graph_algm.h"

namespace plotsift::reference {

namespace {

struct Pair {
  Coordinates x;
  Coordinates y;
};

using Extractor = Pair (*)(const Coordinates& x, const Coordinates& y, double size,
                           double fraction);

template <const char* method, int reading>
Pair points_curves(const Coordinates& x, const Coordinates& y, double size, double fraction) {
  // The whole extraction runs whichever reading is chosen; reading only picks the lists, and a
  // value other than 0 or 1 means the curves.
  const Points_curves_algm algm(x, y, size, method, fraction);
  if (reading == 0) return {algm.x_get_points_curves(), algm.y_get_points_curves()};
  if (reading == 1) return {algm.x_get_points(), algm.y_get_points()};
  return {algm.x_get_curves(), algm.y_get_curves()};
}

template <const char* method, bool vertical>
Pair bars(const Coordinates& x, const Coordinates& y, double size, double) {
  const Bar_algm algm(x, y, size, method);
  if (vertical) return {algm.x_vertical_bar(), algm.y_vertical_bar()};
  return {algm.x_horizontal_bar(), algm.y_horizontal_bar()};
}

// The unnamed parameter is the size, which this extractor does not use but needs for the common
// Extractor signature.
Pair centroids(const Coordinates& x, const Coordinates& y, double, double fraction) {
  const Cluster_algm algm(x, y, fraction);
  return {algm.arr_x_centroid(), algm.arr_y_centroid()};
}

Pair histogram(const Coordinates& x, const Coordinates& y, double size, double) {
  const Histogram_algm algm(x, y, size);
  return {algm.x_hist_func(), algm.y_hist_func()};
}

Pair step_graph(const Coordinates& x, const Coordinates& y, double size, double) {
  const Step_size_graph_algm algm(x, y, size);
  return {algm.x_step_func(), algm.y_step_func()};
}

// Named arrays, since a string literal cannot be a template argument.
constexpr char fission[] = "fission";
constexpr char horizontal[] = "horizontal";
constexpr int both = 0;
constexpr int points = 1;
constexpr int curves = 2;

struct Literal_mode {
  const char* name;
  Extractor extract;
};

const Literal_mode k_modes[] = {
    {"point_density", centroids},
    {"points_curves-fission", points_curves<fission, both>},
    {"points_curves-horizontal", points_curves<horizontal, both>},
    {"points-horizontal", points_curves<horizontal, points>},
    {"points-fission", points_curves<fission, points>},
    {"curves-horizontal", points_curves<horizontal, curves>},
    {"curves-fission", points_curves<fission, curves>},
    {"bar_horizontal-fission", bars<fission, false>},
    {"bar_vertical-fission", bars<fission, true>},
    {"bar_horizontal-horizontal", bars<horizontal, false>},
    {"bar_vertical-horizontal", bars<horizontal, true>},
    {"histogram", histogram},
    {"step_size_graph", step_graph},
};

}  // namespace

const std::vector<std::string>& mode_names() {
  // Built once, on the first call, from the dispatch table itself, so names and extractors cannot
  // get out of step; the returned reference stays valid for later calls.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const Literal_mode& mode : k_modes) list.push_back(mode.name);
    return list;
  }();
  return names;
}

Autotrace::Autotrace(Coordinates x, Coordinates y, double size, std::string mode, double fraction) {
  for (const Literal_mode& literal : k_modes) {
    if (mode != literal.name) continue;
    Pair result = literal.extract(x, y, size, fraction);
    x_autotrace = result.x;
    y_autotrace = result.y;
    return;
  }
}

}  // namespace plotsift::reference
