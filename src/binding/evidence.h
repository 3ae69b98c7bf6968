// The evidence readers for JavaScript: error bars, box plots, confidence bands and the
// segments of stacked bars, one entry: evidence(image, request), image as readers.h reads
// it, request { kind: errorBars | boxes | band | segments, inner, background, color, ... }.
#pragma once

#include <napi.h>

namespace plotsift {

// Adds evidence and evidenceAsync (entry.h) to the exports.
void export_evidence(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
