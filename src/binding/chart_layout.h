// The script functions that read a chart's layout, the whole image once:
//   chartLayout(image) and chartLayoutAsync(image) (the same on the thread pool, a
//   promise; entry.h): { background, plotBackground, plotArea, inner, framed, gridlines, spines,
//   legend, inks, axes, panels }. Boxes are [x0, y0, x1, y1], colours [r, g, b]; gridlines and
//   spines [{ orientation, box, color }]; inks [{ color, pixels, grey }]. axes is what the
//   axes are read from: { frame, background (luminance), texts, gridlines: { x, y },
//   sides }, sides in the order bottom, left, top, right, each { spine, ticks: [{
//   position, length, width, outward }], labels: [{ x0, y0, x1, y1 }] }. panels: a
//   figure's panels in reading order, [{ box, plotArea, label }] (label a box or null),
//   empty for one chart.
//   layoutRules: { greyPixelChroma }, the rule of the layout that text reading shares.
// image: readers.h.
#pragma once

#include <napi.h>

namespace plotsift {

void export_chart_layout(Napi::Env env, Napi::Object exports);

}  // namespace plotsift
