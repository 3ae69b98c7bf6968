// The script function trace(xs, ys, count, size, mode, fraction): reads the six
// arguments in that order, runs the extraction the mode names and returns one array,
// the x results followed by the y results. A failed read leaves a pending exception
// and the caller receives the first one; no input ends the process.
#pragma once

#include <napi.h>

namespace plotsift {

Napi::Value trace(const Napi::CallbackInfo& info);

// traceAsync(the same six arguments): a promise of the same array, the extraction run on
// the runtime's thread pool. The arguments are read, in the same order, before it returns.
void export_trace_async(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
