// The script functions that analyse a chart image, the whole image once:
//   chartAnalysis(image, request) and chartAnalysisAsync(image, request) (the same on the
//   thread pool, a promise; entry.h): { layout, scene, colors, series, legends }. layout
//   and scene as chart_layout.h writes them; series[i] the analysis of colors[i] (the
//   colours asked for, or the series the layout discovers, in layout.series order; none
//   of a figure of several panels under oneChart) as analysisSeries returns it (analysis.h);
//   legends [{ color, legend }], the legend entries chart/chart_analysis.h reads.
//   request { colors, jpeg, legends, oneChart, tolerance, box, leftOut, maxSelected }: colors
//   [[r, g, b]] (undefined or null: every series the layout discovers; [] the layout
//   alone), the selection fields as series_scene.h reads them.
//   layoutRules: { greyPixelChroma }, the rule of the layout that text reading shares.
// image: readers.h.
#pragma once

#include <napi.h>

namespace plotsift {

void export_chart_analysis(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
