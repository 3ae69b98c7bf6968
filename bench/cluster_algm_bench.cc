// Cluster centroids of round blobs with the cluster fraction 0.05.
#include "extractors/cluster_algm.h"

#include "production_and_literal.h"
#include "reference/cluster_algm.h"

namespace plotsift::bench {
namespace {

const bool registered = register_pair(
    "Cluster_algm", Chart_kind::blobs,
    [](const Chart& chart) { return Cluster_algm(chart.x, chart.y, 0.05); },
    [](const Chart& chart) { return reference::Cluster_algm(chart.x, chart.y, 0.05); },
    [](const auto& algm) {
      Outcome outcome;
      outcome.add(algm.arr_x_centroid());
      outcome.add(algm.arr_y_centroid());
      return outcome;
    });

}  // namespace
}  // namespace plotsift::bench
