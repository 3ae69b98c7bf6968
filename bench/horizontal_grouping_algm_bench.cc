// Horizontal grouping of markers on a line, size 1, pixels in row-major scan order.
#include "production_and_literal.h"

namespace plotsift::bench {
namespace {

const bool registered = register_pair(
    "Horizontal_grouping_algm", class_pair("Horizontal_grouping_algm"), Chart_kind::markers_line);

}  // namespace
}  // namespace plotsift::bench
