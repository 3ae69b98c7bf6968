// Every mode through the production dispatcher, against the literal extractors of
// the same mode, each on the chart a user of that mode would trace (size 1,
// fraction 0.05). Registered as mode/<name>/production and mode/<name>/literal.
#include <string>

#include "dispatch/autotrace.h"
#include "literal_modes.h"
#include "production_and_literal.h"

namespace plotsift::bench {
namespace {

struct Mode_case {
  const char* mode;
  Chart_kind chart;
};

constexpr Mode_case k_modes[] = {
    {"point_density", Chart_kind::blobs},
    {"points_curves-fission", Chart_kind::markers_line},
    {"points_curves-horizontal", Chart_kind::markers_line},
    {"points-horizontal", Chart_kind::markers},
    {"points-fission", Chart_kind::markers},
    {"curves-horizontal", Chart_kind::polyline},
    {"curves-fission", Chart_kind::polyline},
    {"bar_horizontal-fission", Chart_kind::horizontal_bars},
    {"bar_vertical-fission", Chart_kind::vertical_bars},
    {"bar_horizontal-horizontal", Chart_kind::horizontal_bars},
    {"bar_vertical-horizontal", Chart_kind::vertical_bars},
    {"histogram", Chart_kind::histogram},
    {"step_size_graph", Chart_kind::step_line},
};

bool register_modes() {
  for (const Mode_case& c : k_modes) {
    const std::string mode = c.mode;
    register_pair(
        "mode/" + mode, c.chart,
        [mode](const Chart& chart) {
          const Autotrace autotrace(chart.x, chart.y, 1.0, mode, 0.05);
          return Extraction{autotrace.x_autotrace_func(), autotrace.y_autotrace_func()};
        },
        [mode](const Chart& chart) { return literal_mode(mode, chart.x, chart.y, 1.0, 0.05); },
        [](const Extraction& extraction) {
          Outcome outcome;
          outcome.add(extraction.x);
          outcome.add(extraction.y);
          return outcome;
        });
  }
  return true;
}

const bool registered = register_modes();

}  // namespace
}  // namespace plotsift::bench
