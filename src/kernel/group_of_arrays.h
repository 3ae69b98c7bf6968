// One group's coordinate list on one axis. Groups travel as two parallel lists of
// records, one with the x values and one with the y values; entry k of both lists
// holds the same pixels in the same order.
#pragma once

#include <utility>
#include <vector>

#include "kernel/vector_helpers.h"

namespace plotsift {

class Group_of_arrays {
 public:
  explicit Group_of_arrays(Coordinates list) : values(std::move(list)) {}

  const Coordinates& array() const { return values; }

 private:
  Coordinates values;
};

using Groups = std::vector<Group_of_arrays>;

}  // namespace plotsift
