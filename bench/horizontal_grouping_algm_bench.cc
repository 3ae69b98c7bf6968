// Horizontal grouping of markers on a line, size 1, pixels in row-major scan order.
#include "grouping/horizontal_grouping_algm.h"

#include "production_and_literal.h"
#include "reference/horizontal_grouping_algm.h"

namespace plotsift::bench {
namespace {

const bool registered = register_pair(
    "Horizontal_grouping_algm", Chart_kind::markers_line,
    [](const Chart& chart) { return Horizontal_grouping_algm(chart.x, chart.y, 1.0); },
    [](const Chart& chart) { return reference::Horizontal_grouping_algm(chart.x, chart.y, 1.0); },
    [](const auto& algm) {
      Outcome outcome;
      outcome.add(algm.x_groups_func());
      outcome.add(algm.y_groups_func());
      return outcome;
    });

}  // namespace
}  // namespace plotsift::bench
