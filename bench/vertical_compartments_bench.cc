// Vertical compartments one pixel wide (size 1) of a filled histogram silhouette and
// of a step line.
// The production class hands out only the non-empty compartments; for the
// comparison they are laid out again as one group per compartment, empty ones too.
#include "grouping/vertical_compartments.h"

#include "production_and_literal.h"
#include "reference/vertical_compartments.h"

namespace plotsift::bench {
namespace {

Outcome outcome_of(const Vertical_compartments& compartments) {
  Groups x_groups(compartments.compartment_count(), Group_of_arrays({}));
  Groups y_groups = x_groups;
  for (int32_t j = 0; j < compartments.filled_count(); ++j) {
    const Compartment filled = compartments.filled(j);
    x_groups[filled.position] = Group_of_arrays(Coordinates(filled.x, filled.x + filled.count));
    y_groups[filled.position] = Group_of_arrays(Coordinates(filled.y, filled.y + filled.count));
  }
  Outcome outcome;
  outcome.add(x_groups);
  outcome.add(y_groups);
  return outcome;
}

Outcome outcome_of(const reference::Vertical_compartments& compartments) {
  Outcome outcome;
  outcome.add(compartments.x_groups_func());
  outcome.add(compartments.y_groups_func());
  return outcome;
}

Vertical_compartments production(const Chart& chart) {
  return Vertical_compartments(chart.x, chart.y, 1.0);
}

reference::Vertical_compartments literal(const Chart& chart) {
  return reference::Vertical_compartments(chart.x, chart.y, 1.0);
}

const auto outcome = [](const auto& compartments) { return outcome_of(compartments); };

// A histogram has few compartments, a step line one per pixel column of a long line.
const bool registered =
    register_pair("Vertical_compartments/histogram", Chart_kind::histogram, production, literal,
                  outcome) &&
    register_pair("Vertical_compartments/step_line", Chart_kind::step_line, production, literal,
                  outcome);

}  // namespace
}  // namespace plotsift::bench
