// Bars stand on a baseline: most columns (for vertical bars; rows for horizontal ones) of
// a mask are solid from their far end to one common row (column), the bottom of vertical
// bars and the left of horizontal ones.
// In:   pixels in image coordinates, the orientation, and the least median length of the
//       columns (shorter ones are text or markers, not bars).
// Out:  none unless 97 % of each of four fifths of the columns is filled and three in four
//       end within a pixel of the most common end; else that baseline and the bars as
//       segments of adjacent columns, each with how many distinct top levels it has
//       (more than one: touching bars of a histogram).
// Cost: linear in the pixels and their extent, and a sort of the column lengths.
#pragma once

#include <optional>
#include <vector>

#include "settings/mask_shapes.h"

namespace plotsift::settings {

struct Bar_segment {
  double start = 0;
  double end = 0;
  double top = 0;
  int levels = 1;
};

struct Bar_shape {
  double baseline = 0;
  std::vector<Bar_segment> segments;
};

// Per column (vertical) or row: where it lies, its pixel count and its extent across.
struct Mask_line {
  double at = 0;
  int count = 0;
  double low = 0;
  double high = 0;
};

// The lines of the pixels in ascending order of where they lie.
std::vector<Mask_line> mask_lines(const Pixel_list& pixels, bool vertical);

std::optional<Bar_shape> bar_shape(const Pixel_list& pixels, bool vertical, double min_length);

}  // namespace plotsift::settings
