// Literal nearest-neighbour walk and thinning, kept as the oracle for the fast walk:
// a full distance scan per visit and the chosen point moved to the front of the lists.
#pragma once

#include "kernel/group_of_arrays.h"
#include "kernel/vector_helpers.h"

namespace plotsift::reference {

Groups point_density(Coordinates x, Coordinates y, double selector);

}  // namespace plotsift::reference
