// Every class pair of the registry on the chart that suits it, size 1 and fraction 0.05:
// fission and horizontal grouping of markers on a line (one large group along the line,
// pixels in row-major scan order), cluster centroids of round blobs, the nearest-neighbour
// walk over a thick line keeping every visit (many equally near pixels, so the tie rule
// is exercised throughout), and vertical compartments one pixel wide of a histogram (few
// compartments) and of a step line (one per pixel column of a long line).
#include "production_and_literal.h"

namespace plotsift::bench {
namespace {

struct Class_case {
  const char* name;
  const char* pair;
  Chart_kind chart;
};

// clang-format off
constexpr Class_case k_classes[] = {
    {"Fission_algm",                    "Fission_algm",             Chart_kind::markers_line},
    {"Horizontal_grouping_algm",        "Horizontal_grouping_algm", Chart_kind::markers_line},
    {"Cluster_algm",                    "Cluster_algm",             Chart_kind::blobs},
    {"thinned_walk",                    "thinned_walk",             Chart_kind::polyline},
    {"Vertical_compartments/histogram", "Vertical_compartments",    Chart_kind::histogram},
    {"Vertical_compartments/step_line", "Vertical_compartments",    Chart_kind::step_line},
};
// clang-format on

bool register_classes() {
  for (const Class_case& c : k_classes) register_pair(c.name, class_pair(c.pair), c.chart);
  return true;
}

const bool registered = register_classes();

}  // namespace
}  // namespace plotsift::bench
