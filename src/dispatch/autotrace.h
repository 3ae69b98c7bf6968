// Turns one mode name into one extraction: the row of the mode table whose name equals
// the mode (whole and case-sensitive, first in table order) runs its extractor, which
// does all the work. An unknown name gives two empty lists. The results are the
// extractor's x and y lists, of equal length.
#pragma once

#include <string>

#include "dispatch/mode_table.h"
#include "kernel/vector_helpers.h"

namespace plotsift {

// Takes the pixel lists over and keeps none of them: they are freed before it returns,
// before the caller turns the results into its own.
Extraction autotrace(Coordinates x, Coordinates y, double size, const std::string& mode,
                     double fraction);

}  // namespace plotsift
