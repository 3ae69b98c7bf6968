// Result values built for the script. Every allocation through the runtime is checked: while
// a worker thread stops, the runtime makes no new arrays, and a helper then returns an
// empty value (with the runtime's exception pending, or none, which the runtime drops),
// never a null data pointer to write through.
//
// Cost: one copy of the numbers.
#pragma once

#include <napi.h>

#include <cstdint>
#include <vector>

#include "raster/pixel_box.h"
#include "raster/rgb.h"

namespace plotsift {

// A Float64Array or Uint32Array holding the values; empty when the runtime made none.
Napi::Value float64_array(Napi::Env env, const std::vector<double>& values);
Napi::Value uint32_array(Napi::Env env, const std::vector<std::uint32_t>& values);

// [x0, y0, x1, y1] and [r, g, b] as arrays of numbers.
Napi::Value box_value(Napi::Env env, const raster::Pixel_box& box);
Napi::Value rgb_value(Napi::Env env, const raster::Rgb& rgb);

// { xs, ys }, two Float64Arrays.
Napi::Value coordinate_lists(Napi::Env env, const std::vector<double>& xs,
                             const std::vector<double>& ys);

}  // namespace plotsift
