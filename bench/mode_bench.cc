// Every mode through the production dispatcher, against the reference dispatcher, each on
// the chart a user of that mode would trace (size 1, fraction 0.05; the chart of a mode
// is its kind in lib/modes.js, which a test holds to this table). Registered as
// mode/<name>/production and mode/<name>/literal.
#include <string>

#include "production_and_literal.h"

namespace plotsift::bench {
namespace {

struct Mode_case {
  const char* mode;
  Chart_kind chart;
};

// clang-format off
constexpr Mode_case k_modes[] = {
    {"point_density",             Chart_kind::blobs},
    {"points_curves-fission",     Chart_kind::markers_line},
    {"points_curves-horizontal",  Chart_kind::markers_line},
    {"points-horizontal",         Chart_kind::markers},
    {"points-fission",            Chart_kind::markers},
    {"curves-horizontal",         Chart_kind::polyline},
    {"curves-fission",            Chart_kind::polyline},
    {"bar_horizontal-fission",    Chart_kind::horizontal_bars},
    {"bar_vertical-fission",      Chart_kind::vertical_bars},
    {"bar_horizontal-horizontal", Chart_kind::horizontal_bars},
    {"bar_vertical-horizontal",   Chart_kind::vertical_bars},
    {"histogram",                 Chart_kind::histogram},
    {"step_size_graph",           Chart_kind::step_line},
};
// clang-format on

bool register_modes() {
  for (const Mode_case& c : k_modes) {
    const std::string mode = c.mode;
    register_pair("mode/" + mode, class_pair("Autotrace/" + mode), c.chart);
  }
  return true;
}

const bool registered = register_modes();

}  // namespace
}  // namespace plotsift::bench
