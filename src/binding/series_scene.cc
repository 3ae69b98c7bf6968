#include "binding/series_scene.h"

#include <vector>

#include "binding/failure.h"
#include "binding/readers.h"

namespace plotsift {

namespace {

std::optional<std::vector<analysis::Ink>> read_inks(Napi::Env env, Napi::Value inks) {
  std::vector<analysis::Ink> out;
  if (inks.IsUndefined() || inks.IsNull()) return out;
  if (!inks.IsArray()) {
    throw_option_error(env, Error_kind::type_error, "scene.inks",
                       "must be a list of { color, pixels, grey }");
    return std::nullopt;
  }
  const Napi::Array list = inks.As<Napi::Array>();
  for (uint32_t i = 0; i < list.Length(); ++i) {
    const Napi::Value entry = list.Get(i);
    if (!entry.IsObject()) {
      throw_option_error(env, Error_kind::type_error, "scene.inks",
                         "must be a list of { color, pixels, grey }");
      return std::nullopt;
    }
    const Napi::Object ink = entry.As<Napi::Object>();
    const auto color = read_rgb(env, ink.Get("color"), "scene.inks color");
    if (!color) return std::nullopt;
    const auto pixels = read_whole(env, ink.Get("pixels"), "scene.inks pixels", 0,
                                   static_cast<double>(raster::k_largest_pixel_count));
    if (!pixels) return std::nullopt;
    const auto grey = read_flag(env, ink.Get("grey"), "scene.inks grey");
    if (!grey) return std::nullopt;
    out.push_back({*color, static_cast<std::int64_t>(*pixels), *grey});
  }
  return out;
}

}  // namespace

std::optional<chart::Series_scene> read_scene(Napi::Env env, Napi::Value value,
                                              const raster::Rgba_view& image) {
  if (!value.IsObject()) {
    throw_option_error(env, Error_kind::type_error, "scene", "must be an object");
    return std::nullopt;
  }
  const Napi::Object scene = value.As<Napi::Object>();
  chart::Series_scene out;
  const auto plot = read_rgb(env, scene.Get("plotBackground"), "scene.plotBackground");
  if (!plot) return std::nullopt;
  out.plot_background = *plot;
  out.page_background = *plot;
  if (const Napi::Value page = scene.Get("background"); !page.IsUndefined()) {
    const auto rgb = read_rgb(env, page, "scene.background");
    if (!rgb) return std::nullopt;
    out.page_background = *rgb;
  }
  const auto gridlines = read_rgbs(env, scene.Get("gridlines"), "scene.gridlines");
  if (!gridlines) return std::nullopt;
  out.gridlines = *gridlines;
  const auto spines = read_rgbs(env, scene.Get("spines"), "scene.spines");
  if (!spines) return std::nullopt;
  out.spines = *spines;
  const auto inks = read_inks(env, scene.Get("inks"));
  if (!inks) return std::nullopt;
  out.inks = *inks;
  if (const Napi::Value legend = scene.Get("legend"); !legend.IsUndefined() && !legend.IsNull()) {
    const auto box = read_box(env, legend, "scene.legend", image);
    if (!box) return std::nullopt;
    out.legend = *box;
  }
  const auto inner = read_box(env, scene.Get("inner"), "scene.inner", image);
  if (!inner) return std::nullopt;
  out.inner = *inner;
  const auto jpeg = read_flag(env, scene.Get("jpeg"), "scene.jpeg");
  if (!jpeg) return std::nullopt;
  out.jpeg = *jpeg;
  return out;
}

std::optional<chart::Series_selection> read_selection(Napi::Env env, const Napi::Object& request,
                                                      const raster::Rgba_view& image) {
  chart::Series_selection out;
  if (const Napi::Value tolerance = request.Get("tolerance"); !tolerance.IsUndefined()) {
    const auto radius = read_number(env, tolerance, "tolerance");
    if (!radius) return std::nullopt;
    out.tolerance = *radius;
  }
  if (const Napi::Value box = request.Get("box"); !box.IsUndefined()) {
    const auto read = read_box(env, box, "box", image);
    if (!read) return std::nullopt;
    out.box = *read;
  }
  const auto left_out = read_boxes(env, request.Get("leftOut"), "leftOut", image);
  if (!left_out) return std::nullopt;
  out.left_out = *left_out;
  if (const Napi::Value most = request.Get("maxSelected"); !most.IsUndefined()) {
    const auto read = read_whole(env, most, "maxSelected", 0, k_largest_count);
    if (!read) return std::nullopt;
    out.max_selected = static_cast<std::size_t>(*read);
  }
  return out;
}

}  // namespace plotsift
