// Whether a line's pixels give one y per x: in each column they form one run, a gap of up
// to the stroke width inside a column bridged (anti-aliasing, a dash's rounded end). A
// sharp peak of a stroke w wide puts two runs in about w columns beside its tip, and a
// stray speck in fewer; a line that turns back over x doubles columns all along the turn.
// So the line is function-like unless some stretch of more than two stroke widths of
// consecutive columns holds two runs.
// In:   pixels in row-major order (y outer), the stroke width in pixels.
// Out:  false for no pixels.
// Cost: linear in the pixels plus the columns they span.
#pragma once

#include "settings/mask_shapes.h"

namespace plotsift::settings {

bool is_function_like(const Pixel_list& pixels, double stroke_width);

}  // namespace plotsift::settings
