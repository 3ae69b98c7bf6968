#include "binding/analysis.h"

#include <optional>
#include <vector>

#include "analysis/marker_split.h"
#include "analysis/series_mask.h"
#include "binding/entry.h"
#include "binding/readers.h"
#include "binding/results.h"
#include "binding/series_shapes.h"
#include "chart/series_analysis.h"

namespace plotsift {

namespace {

using analysis::Pixel_box;
using analysis::Rgb;

// The ink model the request asks for: the fixed radius when it gives a tolerance, the
// colour model of the chart's inks otherwise.
std::optional<analysis::Ink_model> ink_model(Napi::Env env, const Napi::Object& request) {
  const auto color = read_rgb(env, request.Get("color"), "color");
  if (!color) return std::nullopt;
  const Napi::Value tolerance = request.Get("tolerance");
  if (!tolerance.IsUndefined()) {
    const auto radius = read_number(env, tolerance, "tolerance");
    if (!radius) return std::nullopt;
    return analysis::Ink_model::within_tolerance(*color, *radius);
  }
  const auto backgrounds = read_rgbs(env, request.Get("backgrounds"), "backgrounds");
  if (!backgrounds) return std::nullopt;
  const auto others = read_rgbs(env, request.Get("others"), "others");
  if (!others) return std::nullopt;
  const auto overlaps = read_rgbs(env, request.Get("overlaps"), "overlaps");
  if (!overlaps) return std::nullopt;
  const auto chroma_loss = read_flag(env, request.Get("chromaLoss"), "chromaLoss");
  if (!chroma_loss) return std::nullopt;
  analysis::Ink_model ink(*color, *backgrounds, *others);
  for (const Rgb& overlap : *overlaps) ink.add_overlap(overlap);
  if (*chroma_loss) ink.allow_chroma_loss();
  return ink;
}

std::optional<analysis::Mask_request> mask_request(Napi::Env env, const Napi::Object& request,
                                                   const raster::Rgba_view& image) {
  const auto box = read_box(env, request.Get("box"), "box", image);
  if (!box) return std::nullopt;
  const auto background = read_rgb(env, request.Get("background"), "background");
  if (!background) return std::nullopt;
  const auto left_out = read_boxes(env, request.Get("leftOut"), "leftOut", image);
  if (!left_out) return std::nullopt;
  const auto max_gap = read_whole(env, request.Get("maxGap"), "maxGap", 0, raster::k_largest_side);
  if (!max_gap) return std::nullopt;
  return analysis::Mask_request{*box, *left_out, *background, static_cast<int>(*max_gap)};
}

Napi::Value series_value(Napi::Env env, const chart::Series_analysis& series) {
  const analysis::Series_mask& mask = series.mask;
  const Napi::Value parts[] = {box_value(env, mask.area),
                               pixel_list_value(env, series.pixels),
                               pixel_list_value(env, series.markers),
                               pixel_list_value(env, series.stroke),
                               blob_table(env, series.blobs),
                               blob_table(env, series.marker_blobs),
                               cluster_value(env, series.clusters),
                               dot_groups_value(env, series.dot_groups),
                               axis_runs_value(env, series.axis_runs),
                               dashes_value(env, series.dashes)};
  Napi::Object out = Napi::Object::New(env);
  if (out.IsEmpty()) return Napi::Value();
  for (const Napi::Value& part : parts) {
    if (part.IsEmpty()) return Napi::Value();
  }
  out.Set("box", parts[0]);
  out.Set("pixels", parts[1]);
  out.Set("markers", parts[2]);
  out.Set("stroke", parts[3]);
  out.Set("blobs", parts[4]);
  out.Set("markerBlobs", parts[5]);
  out.Set("clusters", parts[6]);
  out.Set("dotGroups", parts[7]);
  out.Set("axisRuns", parts[8]);
  out.Set("dashes", parts[9]);
  out.Set("strokeWidth", series.split.stroke_width);
  out.Set("bridged", static_cast<double>(mask.bridged));
  out.Set("leftOut", static_cast<double>(mask.left_out));
  out.Set("overlapsCut", series.split.overlaps_cut);
  return out;
}

struct Series_request {
  Image_argument image;
  analysis::Ink_model ink;
  analysis::Mask_request mask;
};

std::optional<Series_request> series_request(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const auto image = read_image(env, info[0]);
  if (!image) return std::nullopt;
  const auto request = read_request(env, info[1]);
  if (!request) return std::nullopt;
  const auto ink = ink_model(env, *request);
  if (!ink) return std::nullopt;
  const auto masked = mask_request(env, *request, image->view);
  if (!masked) return std::nullopt;
  return Series_request{*image, *ink, *masked};
}

// An entry's work takes its request over (entry.h).
// NOLINTNEXTLINE(performance-unnecessary-value-param)
chart::Series_analysis series_of(Series_request request) {
  return chart::analyse_series(request.image.view, request.ink, request.mask);
}

std::vector<Napi::Object> series_held(const Series_request& request) {
  return {request.image.data};
}

const Entry<Series_request, chart::Series_analysis> series_entry{
    "analysing this image", series_request, series_of, series_value, series_held};

}  // namespace

void export_analysis(Napi::Env env, Napi::Object exports) {
  export_entry(env, exports, "analysisSeries", series_entry);
}

}  // namespace plotsift
