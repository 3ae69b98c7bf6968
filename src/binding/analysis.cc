#include "binding/analysis.h"

#include <optional>
#include <vector>

#include "binding/entry.h"
#include "binding/readers.h"
#include "binding/results.h"
#include "binding/series_scene.h"
#include "binding/series_shapes.h"
#include "chart/series_analysis.h"

namespace plotsift {

namespace {

// The lists a plan's parts read that the result holds already: the shape pixels (the
// mask's, or with outlines filled), markers, stroke, dot groups' pixels.
struct Held_lists {
  Napi::Value shape;
  Napi::Value markers;
  Napi::Value stroke;
  Napi::Value dot_groups;
};

Napi::Value part_pixels(Napi::Env env, const settings::Plan_part& part, const Held_lists& held) {
  switch (part.source) {
    case settings::Part_pixels::shape: return held.shape;
    case settings::Part_pixels::markers: return held.markers;
    case settings::Part_pixels::stroke: return held.stroke;
    case settings::Part_pixels::dot_groups: return held.dot_groups;
    case settings::Part_pixels::own: break;
  }
  return pixel_list_value(env, part.own);
}

Napi::Value plan_value(Napi::Env env, const settings::Settings_plan& plan, const Held_lists& held) {
  Napi::Array parts = Napi::Array::New(env, plan.parts.size());
  Napi::Array reasons = Napi::Array::New(env, plan.reasons.size());
  Napi::Object out = Napi::Object::New(env);
  if (parts.IsEmpty() || reasons.IsEmpty() || out.IsEmpty()) return Napi::Value();
  for (std::size_t i = 0; i < plan.parts.size(); ++i) {
    const settings::Plan_part& part = plan.parts[i];
    const Napi::Value pixels = part_pixels(env, part, held);
    Napi::Object entry = Napi::Object::New(env);
    if (pixels.IsEmpty() || entry.IsEmpty()) return Napi::Value();
    entry.Set("pixels", pixels);
    entry.Set("mode", part.mode);
    entry.Set("size", part.size);
    entry.Set("fraction", part.fraction);
    parts.Set(static_cast<uint32_t>(i), entry);
  }
  for (std::size_t i = 0; i < plan.reasons.size(); ++i) {
    reasons.Set(static_cast<uint32_t>(i), plan.reasons[i]);
  }
  out.Set("kind", plan.kind);
  out.Set("parts", parts);
  out.Set("reasons", reasons);
  out.Set("markersFirst", plan.markers_first);
  out.Set("xOrder", plan.x_order);
  return out;
}

}  // namespace

Napi::Value legend_value(Napi::Env env, const std::optional<chart::Legend_entry>& legend) {
  if (!legend) return env.Null();
  const Napi::Value swatch = box_value(env, legend->swatch);
  Napi::Array label = Napi::Array::New(env, 2);
  Napi::Object out = Napi::Object::New(env);
  if (swatch.IsEmpty() || label.IsEmpty() || out.IsEmpty()) return Napi::Value();
  label.Set(0U, legend->label_x);
  label.Set(1U, legend->label_y);
  out.Set("swatch", swatch);
  out.Set("label", label);
  return out;
}

Napi::Value series_value(Napi::Env env, const chart::Series_analysis& series) {
  const analysis::Series_mask& mask = series.mask;
  const Napi::Value parts[] = {
      box_value(env, mask.area),
      pixel_list_value(env, series.pixels),
      pixel_list_value(env, series.markers),
      pixel_list_value(env, series.stroke),
      blob_table(env, series.blobs),
      blob_table(env, series.marker_blobs),
      cluster_value(env, series.clusters),
      dot_groups_value(env, series.dot_groups),
      axis_runs_value(env, series.axis_runs),
      dashes_value(env, series.dashes),
      series.outlines_filled ? pixel_list_value(env, series.shape_pixels) : env.Null()};
  Napi::Object out = Napi::Object::New(env);
  if (out.IsEmpty()) return Napi::Value();
  for (const Napi::Value& part : parts) {
    if (part.IsEmpty()) return Napi::Value();
  }
  const Napi::Value dot_pixels =
      series.dot_groups ? parts[7].As<Napi::Object>().Get("pixels") : env.Null();
  const Napi::Value shape = series.outlines_filled ? parts[10] : parts[1];
  const Napi::Value plan = plan_value(env, series.plan, {shape, parts[2], parts[3], dot_pixels});
  const Napi::Value legend = legend_value(env, series.legend);
  if (plan.IsEmpty() || legend.IsEmpty()) return Napi::Value();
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
  out.Set("shapePixels", parts[10]);
  out.Set("plan", plan);
  out.Set("legend", legend);
  out.Set("strokeWidth", series.split.stroke_width);
  out.Set("leastCoverage", series.least_coverage);
  out.Set("bridged", static_cast<double>(mask.bridged));
  out.Set("leftOut", static_cast<double>(mask.left_out));
  out.Set("overlapsCut", series.split.overlaps_cut);
  return out;
}

namespace {

struct Series_request {
  Image_argument image;
  raster::Rgb color;
  chart::Series_scene scene;
  chart::Series_selection selection;
};

std::optional<Series_request> series_request(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const auto image = read_image(env, info[0]);
  if (!image) return std::nullopt;
  const auto request = read_request(env, info[1]);
  if (!request) return std::nullopt;
  const auto color = read_rgb(env, request->Get("color"), "color");
  if (!color) return std::nullopt;
  const auto scene = read_scene(env, request->Get("scene"), image->view);
  if (!scene) return std::nullopt;
  const auto selection = read_selection(env, *request, image->view);
  if (!selection) return std::nullopt;
  return Series_request{*image, *color, *scene, *selection};
}

// An entry's work takes its request over (entry.h).
// NOLINTNEXTLINE(performance-unnecessary-value-param)
chart::Series_analysis series_of(Series_request request) {
  return chart::analyse_series(request.image.view, request.scene, request.color, request.selection);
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
