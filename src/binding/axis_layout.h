// The script function axisLayout(data, width, height): finds the plot frame, the tick marks
// and the tick label boxes of a decoded RGBA image (data a Uint8Array of width * height * 4
// bytes). Returns { frame, background, texts, gridlines: { x, y }, sides }, sides in the order
// bottom, left, top, right, each { spine, ticks: [{ position, length, width, outward }], labels: [{
// x0, y0, x1, y1 }] }.
#pragma once

#include <napi.h>

namespace plotsift {

Napi::Value axis_layout(const Napi::CallbackInfo& info);

}  // namespace plotsift
