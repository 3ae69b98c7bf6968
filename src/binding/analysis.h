// One series of a chart image for JavaScript (image: readers.h).
// analysisSeries(image, request): the pixels of one series (mask, markers, stroke), its
//   blobs, the cluster and line statistics read off them, and the plan of settings chosen
//   from them: { kind, parts: [{ pixels, mode, size, fraction }], reasons, markersFirst,
//   xOrder } (a part's pixels may be the very list of the mask, markers, stroke or dot
//   groups); legend, the series' swatch in the legend box and where its label begins,
//   or null;
//   request { color, scene, tolerance, box, leftOut, maxSelected }
//   (series_scene.h).
#pragma once

#include <napi.h>

namespace plotsift {

// Adds analysisSeries and analysisSeriesAsync (entry.h) to the exports.
void export_analysis(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
