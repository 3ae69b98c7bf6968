// Fission grouping of markers on a line, size 1: one large group along the line.
#include "production_and_literal.h"

namespace plotsift::bench {
namespace {

const bool registered =
    register_pair("Fission_algm", class_pair("Fission_algm"), Chart_kind::markers_line);

}  // namespace
}  // namespace plotsift::bench
