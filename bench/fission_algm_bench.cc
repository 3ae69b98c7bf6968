// Fission grouping of markers on a line, size 1: one large group along the line.
#include "grouping/fission_algm.h"

#include "production_and_literal.h"
#include "reference/fission_algm.h"

namespace plotsift::bench {
namespace {

const bool registered = register_pair(
    "Fission_algm", Chart_kind::markers_line,
    [](const Chart& chart) { return Fission_algm(chart.x, chart.y, 1.0); },
    [](const Chart& chart) { return reference::Fission_algm(chart.x, chart.y, 1.0); },
    [](const auto& algm) {
      Outcome outcome;
      outcome.add(algm.x_groups_func());
      outcome.add(algm.y_groups_func());
      return outcome;
    });

}  // namespace
}  // namespace plotsift::bench
