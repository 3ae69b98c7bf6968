// The evidence readers for JavaScript: error bars, box plots, confidence bands and the
// segments of stacked bars, one entry that takes the image and a request object.
#pragma once

#include <napi.h>

namespace plotsift {

Napi::Value read_evidence(const Napi::CallbackInfo& info);

}  // namespace plotsift
