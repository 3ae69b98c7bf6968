// One series of a chart image for JavaScript (image: readers.h).
// analysisSeries(image, request): the pixels of one series (mask, markers, stroke), its
//   blobs and the cluster statistics read off them;
//   request { color, scene, tolerance, box, leftOut, keepLegend, bridge }
//   (series_scene.h).
#pragma once

#include <napi.h>

namespace plotsift {

// Adds analysisSeries and analysisSeriesAsync (entry.h) to the exports.
void export_analysis(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
