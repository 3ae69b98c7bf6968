// The raster analysis of a chart image for JavaScript: its layout (background, plot
// area, gridlines, legend, inks) and the pixels of one series (mask, markers, stroke).
#pragma once

#include <napi.h>

namespace plotsift {

Napi::Value analysis_layout(const Napi::CallbackInfo& info);
Napi::Value analysis_series(const Napi::CallbackInfo& info);

}  // namespace plotsift
