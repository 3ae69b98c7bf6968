#include "dispatch/mode_table.h"

namespace plotsift {

namespace {

constexpr Mode_row k_rows[k_mode_count] = {
    {"point_density", nullptr},
    {"points_curves-fission", nullptr},
    {"points_curves-horizontal", nullptr},
    {"points-horizontal", nullptr},
    {"points-fission", nullptr},
    {"curves-horizontal", nullptr},
    {"curves-fission", nullptr},
    {"bar_horizontal-fission", nullptr},
    {"bar_vertical-fission", nullptr},
    {"bar_horizontal-horizontal", nullptr},
    {"bar_vertical-horizontal", nullptr},
    {"histogram", nullptr},
    {"step_size_graph", nullptr},
};

}  // namespace

const Mode_row* mode_rows() { return k_rows; }

}  // namespace plotsift
