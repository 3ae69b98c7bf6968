// The script function axisLayout(image): finds the plot frame, the tick marks and the tick
// label boxes of a decoded RGBA image ({ width, height, data }, readers.h). Returns { frame,
// background, texts, gridlines: { x, y }, sides }, sides in the order bottom, left, top, right,
// each { spine, ticks: [{ position, length, width, outward }], labels: [{ x0, y0, x1, y1 }] }.
#pragma once

#include <napi.h>

namespace plotsift {

Napi::Value axis_layout(const Napi::CallbackInfo& info);

}  // namespace plotsift
