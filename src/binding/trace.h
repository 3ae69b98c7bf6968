// The script function trace(xs, ys, count, size, mode, fraction): reads the six
// arguments in that order, runs the extraction the mode names and returns one array,
// the x results followed by the y results. A failed read leaves a pending exception
// and the caller receives the first one; no input ends the process.
#pragma once

#include <napi.h>

namespace plotsift {

Napi::Value trace(const Napi::CallbackInfo& info);

}  // namespace plotsift
