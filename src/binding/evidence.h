// The evidence readers for JavaScript: error bars, box plots, confidence bands and the
// segments of stacked bars, one entry: evidence(image, request), image as readers.h reads
// it, request { kind: errorBars | boxes | band | segments, inner, background, color, ... }.
#pragma once

#include <napi.h>

namespace plotsift {

Napi::Value read_evidence(const Napi::CallbackInfo& info);

}  // namespace plotsift
