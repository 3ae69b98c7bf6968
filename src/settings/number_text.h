// Numbers as the reasons of a choice print them, one rule on both sides of the binding:
// rounding with halves toward +infinity, the shortest text that reads back as the same
// number (integers without a point, 1e21 and above or below 1e-6 with an exponent), a
// fixed count of decimals and a count of significant digits, each half rounded away from
// zero on the exact decimal value of the double.
// Cost: constant; the decimal texts expand the double exactly (about 1100 characters).
#pragma once

#include <string>

namespace plotsift::settings {

double round_half_up(double value);

std::string number_text(double value);
std::string fixed_text(double value, int decimals);
std::string precision_text(double value, int digits);

}  // namespace plotsift::settings
