// Vertical compartments one pixel wide (size 1) of a filled histogram silhouette and of a
// step line: a histogram has few compartments, a step line one per pixel column of a
// long line.
#include "production_and_literal.h"

namespace plotsift::bench {
namespace {

const Class_pair& compartments = class_pair("Vertical_compartments");

const bool registered =
    register_pair("Vertical_compartments/histogram", compartments, Chart_kind::histogram) &&
    register_pair("Vertical_compartments/step_line", compartments, Chart_kind::step_line);

}  // namespace
}  // namespace plotsift::bench
