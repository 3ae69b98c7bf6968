#include "binding/series_shapes.h"

#include "binding/results.h"

namespace plotsift {

Napi::Value pixel_list_value(Napi::Env env, const settings::Pixel_list& pixels) {
  return coordinate_lists(env, pixels.xs, pixels.ys);
}

Napi::Value blob_table(Napi::Env env, const std::vector<settings::Blob_shape>& blobs) {
  std::vector<double> table;
  table.reserve(blobs.size() * 7);
  for (const settings::Blob_shape& b : blobs) {
    table.insert(table.end(), {static_cast<double>(b.box.x0), static_cast<double>(b.box.y0),
                               static_cast<double>(b.box.x1), static_cast<double>(b.box.y1),
                               static_cast<double>(b.pixels), b.cx, b.cy});
  }
  return float64_array(env, table);
}

Napi::Value cluster_value(Napi::Env env, const std::optional<settings::Cluster_choice>& choice) {
  if (!choice) return env.Null();
  Napi::Object out = Napi::Object::New(env);
  if (out.IsEmpty()) return Napi::Value();
  out.Set("fraction", choice->fraction);
  out.Set("radius", choice->radius);
  out.Set("extent", choice->extent);
  out.Set("gap", choice->gap);
  out.Set("jump", choice->jump);
  out.Set("clusters", static_cast<double>(choice->groups.size()));
  return out;
}

Napi::Value dot_groups_value(Napi::Env env, const std::optional<settings::Dot_groups>& groups) {
  if (!groups) return env.Null();
  const Napi::Value pixels = pixel_list_value(env, groups->pixels);
  const Napi::Value choice = cluster_value(env, groups->choice);
  Napi::Object out = Napi::Object::New(env);
  if (out.IsEmpty() || pixels.IsEmpty() || choice.IsEmpty()) return Napi::Value();
  out.Set("pixels", pixels);
  out.Set("choice", choice);
  out.Set("typical", groups->typical);
  out.Set("lone", groups->lone);
  return out;
}

Napi::Value axis_runs_value(Napi::Env env, const settings::Axis_runs& runs) {
  Napi::Object out = Napi::Object::New(env);
  if (out.IsEmpty()) return Napi::Value();
  out.Set("minRun", runs.min_run);
  out.Set("share", runs.share);
  out.Set("horizontalRuns", runs.horizontal_runs);
  out.Set("verticalRuns", runs.vertical_runs);
  return out;
}

Napi::Value dashes_value(Napi::Env env, const std::optional<settings::Dash_size>& dashes) {
  if (!dashes) return env.Null();
  Napi::Object out = Napi::Object::New(env);
  if (out.IsEmpty()) return Napi::Value();
  out.Set("size", dashes->size);
  out.Set("gap", dashes->gap);
  out.Set("pieces", dashes->pieces);
  return out;
}

}  // namespace plotsift
