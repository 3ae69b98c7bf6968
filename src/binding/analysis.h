// The raster analysis of a chart image for JavaScript (image: readers.h).
// analysisLayout(image): its layout (background, plot area, gridlines, legend, inks).
// analysisSeries(image, request): the pixels of one series (mask, markers, stroke);
//   request { color, tolerance | backgrounds, others, overlaps, chromaLoss, box,
//   background, leftOut, maxGap }.
#pragma once

#include <napi.h>

namespace plotsift {

// Adds analysisLayout, analysisSeries and their Async forms (entry.h) to the exports.
void export_analysis(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
