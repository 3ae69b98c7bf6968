// The dispatcher against the literal extractors through the mode table as written:
// one mode per input (chosen by the input's first byte, which the pixel decoder reads
// last), the same two result lists, bit for bit, or the same refusal of compartment
// counts that no array could hold.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "compartment_budget.h"
#include "dispatch/autotrace.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "reference/bar_algm.h"
#include "reference/cluster_algm.h"
#include "reference/histogram_algm.h"
#include "reference/points_curves_algm.h"
#include "reference/step_size_graph_algm.h"

using namespace plotsift;

namespace {

struct Pair {
  Coordinates x;
  Coordinates y;
};

template <class T>
Pair points_curves(const fuzz::Fuzz_input& in, const char* method, T accessor_pair) {
  const reference::Points_curves_algm literal(in.pixels.x, in.pixels.y, in.size, method,
                                              in.fraction);
  return accessor_pair(literal);
}

Pair literal_row(int row, const fuzz::Fuzz_input& in) {
  const Coordinates& x = in.pixels.x;
  const Coordinates& y = in.pixels.y;
  using reference::Bar_algm;
  using reference::Points_curves_algm;
  const auto both = [](const Points_curves_algm& a) {
    return Pair{a.x_get_points_curves(), a.y_get_points_curves()};
  };
  const auto points = [](const Points_curves_algm& a) {
    return Pair{a.x_get_points(), a.y_get_points()};
  };
  const auto curves = [](const Points_curves_algm& a) {
    return Pair{a.x_get_curves(), a.y_get_curves()};
  };
  switch (row) {
    case 0: {
      const reference::Cluster_algm literal(x, y, in.fraction);
      return {literal.arr_x_centroid(), literal.arr_y_centroid()};
    }
    case 1: return points_curves(in, "fission", both);
    case 2: return points_curves(in, "horizontal", both);
    case 3: return points_curves(in, "horizontal", points);
    case 4: return points_curves(in, "fission", points);
    case 5: return points_curves(in, "horizontal", curves);
    case 6: return points_curves(in, "fission", curves);
    case 7: {
      const Bar_algm literal(x, y, in.size, "fission");
      return {literal.x_horizontal_bar(), literal.y_horizontal_bar()};
    }
    case 8: {
      const Bar_algm literal(x, y, in.size, "fission");
      return {literal.x_vertical_bar(), literal.y_vertical_bar()};
    }
    case 9: {
      const Bar_algm literal(x, y, in.size, "horizontal");
      return {literal.x_horizontal_bar(), literal.y_horizontal_bar()};
    }
    case 10: {
      const Bar_algm literal(x, y, in.size, "horizontal");
      return {literal.x_vertical_bar(), literal.y_vertical_bar()};
    }
    case 11: {
      const reference::Histogram_algm literal(x, y, in.size);
      return {literal.x_hist_func(), literal.y_hist_func()};
    }
    case 12: {
      const reference::Step_size_graph_algm literal(x, y, in.size);
      return {literal.x_step_func(), literal.y_step_func()};
    }
    default: return {};
  }
}

const char* const k_modes[] = {
    "point_density",          "points_curves-fission",     "points_curves-horizontal",
    "points-horizontal",      "points-fission",            "curves-horizontal",
    "curves-fission",         "bar_horizontal-fission",    "bar_vertical-fission",
    "bar_horizontal-horizontal", "bar_vertical-horizontal", "histogram",
    "step_size_graph",        "Histogram"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t length) {
  const fuzz::Fuzz_input input = fuzz::decode_fuzz_input(bytes, length);
  const int row = length == 0 ? 0 : bytes[0] % 14;
  const std::string mode = k_modes[row];
  const bool compartments = row == 11 || row == 12;
  const fuzz::Literal_walk walk = fuzz::literal_walk(input.pixels.x, input.pixels.y, input.size);
  if (compartments && walk.refused) {
    fuzz::require(fuzz::refuses<Autotrace>(input.pixels.x, input.pixels.y, input.size, mode,
                                           input.fraction),
                  "the dispatcher accepted more than 2^31 - 1 compartments", input);
    return 0;
  }
  const Autotrace fast(input.pixels.x, input.pixels.y, input.size, mode, input.fraction);
  if (compartments && walk.compartments > fuzz::k_compartment_budget) return 0;
  const Pair literal = literal_row(row, input);
  fuzz::require_same_list(mode.c_str(), fast.x_autotrace_func(), literal.x, input);
  fuzz::require_same_list(mode.c_str(), fast.y_autotrace_func(), literal.y, input);
  return 0;
}
