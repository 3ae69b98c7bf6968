// One series of a chart image for JavaScript (image: readers.h).
// analysisSeries(image, request): the pixels of one series (mask, markers, stroke), its
//   blobs, the cluster and line statistics read off them, and the plan of settings chosen
//   from them: { kind, parts: [{ pixels, mode, size, fraction }], reasons, markersFirst,
//   xOrder } (a part's pixels may be the very list of the mask, markers, stroke or dot
//   groups); legend, the series' swatch in the legend box and where its label begins,
//   or null;
//   request { color, scene, tolerance, box, leftOut, maxSelected }
//   (series_scene.h). A mask of another selection of a chart whose layout is read
//   (chart_analysis.h reads the layout with its series).
#pragma once

#include <napi.h>

#include <optional>

#include "chart/series_analysis.h"

namespace plotsift {

// Adds analysisSeries and analysisSeriesAsync (entry.h) to the exports.
void export_analysis(Napi::Env env, Napi::Object exports);

// One series' analysis as analysisSeries returns it.
Napi::Value series_value(Napi::Env env, const chart::Series_analysis& series);

// { swatch: [x0, y0, x1, y1], label: [x, y] }, or null.
Napi::Value legend_value(Napi::Env env, const std::optional<chart::Legend_entry>& legend);

}  // namespace plotsift
