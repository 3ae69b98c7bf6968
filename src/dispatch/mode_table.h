// The mode table: each row names one chart kind and grouping method and says how
// to run its extractor and which pair of result lists it hands back.
#pragma once

#include <cstddef>
#include <string_view>

#include "kernel/vector_helpers.h"

namespace plotsift {

struct Extraction {
  Coordinates x;
  Coordinates y;
};

using Row_extractor = Extraction (*)(const Coordinates& x, const Coordinates& y, double size,
                                     double fraction);

struct Mode_row {
  std::string_view name;
  Row_extractor extract;
};

constexpr std::size_t k_mode_count = 13;

// The rows in the order of comparison.
const Mode_row* mode_rows();

}  // namespace plotsift
