// A chart's layout as a script value (chart_analysis.h reads it with the series):
//   { background, plotBackground, plotArea, inner, framed, gridlines, spines, legend, inks,
//   series, axes, panels }. Boxes are [x0, y0, x1, y1], colours [r, g, b]; gridlines and
//   spines [{ orientation, box, color }]; inks [{ color, pixels, grey }]; series the
//   indices of the inks that are series. axes is what the axes are read from: { frame,
//   background (luminance), texts, gridlines: { x, y }, sides }, sides in the order bottom,
//   left, top, right, each { spine, ticks: [{ position, length, width, outward }], labels:
//   [{ x0, y0, x1, y1 }] }. panels: a figure's panels in reading order, [{ box, plotArea,
//   label }] (label a box or null), empty for one chart. The scene: series_scene.h.
#pragma once

#include <napi.h>

#include <cstddef>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/series_scene.h"

namespace plotsift {

Napi::Value layout_value(Napi::Env env, const chart::Chart_layout& chart,
                         const std::vector<std::size_t>& series);

// The scene as binding/series_scene.h reads it back.
Napi::Value scene_value(Napi::Env env, const chart::Series_scene& scene);

}  // namespace plotsift
