// The scene and the selection of a series request (chart/series_scene.h) read from script
// values with the checked readers of readers.h.
// scene: { plotBackground, background, gridlines: [rgb], spines: [rgb],
//   inks: [{ color, pixels, grey }], legend: box | null, inner: box, jpeg };
//   plotBackground and inner are needed, the rest may be left out (the page's colour is
//   then the plot's, the lists empty, no legend, not JPEG).
// selection fields of the request: tolerance (the fixed radius), box (the inner box when
//   left out), leftOut, maxSelected (the most series pixels; more refuse with ERR_LIMIT,
//   no limit when left out).
#pragma once

#include <napi.h>

#include <optional>

#include "chart/series_scene.h"
#include "raster/rgba_view.h"

namespace plotsift {

std::optional<chart::Series_scene> read_scene(Napi::Env env, Napi::Value scene,
                                              const raster::Rgba_view& image);

std::optional<chart::Series_selection> read_selection(Napi::Env env, const Napi::Object& request,
                                                      const raster::Rgba_view& image);

}  // namespace plotsift
