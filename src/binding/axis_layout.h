// The script function axisLayout(image): finds the plot frame, the tick marks and the tick
// label boxes of a decoded RGBA image ({ width, height, data }, readers.h). Returns { frame,
// background, texts, gridlines: { x, y }, sides }, sides in the order bottom, left, top, right,
// each { spine, ticks: [{ position, length, width, outward }], labels: [{ x0, y0, x1, y1 }] }.
#pragma once

#include <napi.h>

namespace plotsift {

// Adds axisLayout and axisLayoutAsync (entry.h) to the exports.
void export_axis_layout(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
