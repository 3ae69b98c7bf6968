// The nearest-neighbour walk over the pixels of a thick line, keeping every visit
// (selector 0.05): many equally near pixels, so the tie rule is exercised throughout.
#include "production_and_literal.h"

namespace plotsift::bench {
namespace {

const bool registered =
    register_pair("point_density", class_pair("point_density"), Chart_kind::polyline);

}  // namespace
}  // namespace plotsift::bench
