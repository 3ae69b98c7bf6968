// The modes run through the literal extractors, row by row as the dispatcher runs
// them: the same extractor, arguments and accessor pair for each mode name. The
// oracle of the mode benchmarks; an unknown name gives two empty lists.
#pragma once

#include <string_view>

#include "dispatch/mode_table.h"

namespace plotsift::bench {

Extraction literal_mode(std::string_view mode, const Coordinates& x, const Coordinates& y,
                        double size, double fraction);

}  // namespace plotsift::bench
