// The nearest-neighbour walk over the pixels of a thick line, keeping every visit
// (selector 0.05): many equally near pixels, so the tie rule is exercised throughout.
#include "extractors/point_density.h"

#include "production_and_literal.h"
#include "reference/point_density.h"

namespace plotsift::bench {
namespace {

const bool registered = register_pair(
    "point_density", Chart_kind::polyline,
    [](const Chart& chart) { return point_density(chart.x, chart.y, 0.05); },
    [](const Chart& chart) { return reference::point_density(chart.x, chart.y, 0.05); },
    [](const Groups& walk) {
      Outcome outcome;
      outcome.add(walk);
      return outcome;
    });

}  // namespace
}  // namespace plotsift::bench
