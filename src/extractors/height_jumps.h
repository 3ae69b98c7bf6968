// Where a series of heights (the tops of histogram bars, the centres of a step graph's
// flat compartments, left to right) jumps: between neighbours i and i + 1 whose height
// difference is more than 0.5 percent of the total variation, the sum of |difference|
// over all neighbours. A total of 0 or NaN never separates (the ratios are NaN).
// Out: the end of every stretch between jumps, left to right, the last one the count;
// nothing for no heights. Cost: two passes over the heights.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/vector_helpers.h"

namespace plotsift {

std::vector<int32_t> stretch_ends(const Coordinates& heights);

}  // namespace plotsift
