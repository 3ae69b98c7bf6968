// The grouping the literal classes choose for a method string: fission for exactly
// "fission", horizontal runs for any other string. Tests hand the fast classes this
// method and the literal ones the string, so one table drives both.
#pragma once

#include <string>

#include "grouping/grouping_method.h"

namespace plotsift {

inline Grouping_method literal_method(const std::string& name) {
  return name == "fission" ? Grouping_method::fission : Grouping_method::horizontal;
}

}  // namespace plotsift
