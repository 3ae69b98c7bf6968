#include "binding/chart_analysis.h"

#include <optional>
#include <vector>

#include "analysis/layout_rules.h"
#include "binding/analysis.h"
#include "binding/chart_layout.h"
#include "binding/entry.h"
#include "binding/readers.h"
#include "binding/results.h"
#include "binding/series_scene.h"
#include "chart/chart_analysis.h"

namespace plotsift {

namespace {

struct Analysis_request {
  Image_argument image;
  chart::Chart_analysis_request chart;
};

std::optional<Analysis_request> analysis_request(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const auto image = read_image(env, info[0]);
  if (!image) return std::nullopt;
  const auto request = read_request(env, info[1]);
  if (!request) return std::nullopt;
  Analysis_request out{*image, {}};
  if (const Napi::Value colors = request->Get("colors");
      !colors.IsUndefined() && !colors.IsNull()) {
    const auto read = read_rgbs(env, colors, "colors");
    if (!read) return std::nullopt;
    out.chart.colors = *read;
  }
  const auto jpeg = read_flag(env, request->Get("jpeg"), "jpeg");
  if (!jpeg) return std::nullopt;
  out.chart.jpeg = *jpeg;
  const auto legends = read_flag(env, request->Get("legends"), "legends");
  if (!legends) return std::nullopt;
  out.chart.legends = *legends;
  const auto one_chart = read_flag(env, request->Get("oneChart"), "oneChart");
  if (!one_chart) return std::nullopt;
  out.chart.one_chart = *one_chart;
  const auto selection = read_selection(env, *request, image->view);
  if (!selection) return std::nullopt;
  out.chart.selection = *selection;
  return out;
}

// An entry's work takes its request over (entry.h).
// NOLINTNEXTLINE(performance-unnecessary-value-param)
chart::Chart_analysis analysis_of(Analysis_request request) {
  return chart::analyse_chart(request.image.view, request.chart);
}

Napi::Value legends_value(Napi::Env env, const std::vector<chart::Colour_legend>& legends) {
  Napi::Array out = Napi::Array::New(env, legends.size());
  if (out.IsEmpty()) return Napi::Value();
  for (std::size_t i = 0; i < legends.size(); ++i) {
    const Napi::Value color = rgb_value(env, legends[i].color);
    const Napi::Value legend = legend_value(env, legends[i].entry);
    Napi::Object entry = Napi::Object::New(env);
    if (color.IsEmpty() || legend.IsEmpty() || entry.IsEmpty()) return Napi::Value();
    entry.Set("color", color);
    entry.Set("legend", legend);
    out.Set(static_cast<uint32_t>(i), entry);
  }
  return out;
}

Napi::Value analysis_value(Napi::Env env, const chart::Chart_analysis& chart) {
  const Napi::Value layout = layout_value(env, chart.layout, chart.series);
  const Napi::Value scene = scene_value(env, chart.scene);
  Napi::Array colors = Napi::Array::New(env, chart.colors.size());
  Napi::Array series = Napi::Array::New(env, chart.analyses.size());
  const Napi::Value legends = legends_value(env, chart.legends);
  Napi::Object out = Napi::Object::New(env);
  if (layout.IsEmpty() || scene.IsEmpty() || colors.IsEmpty() || series.IsEmpty() ||
      legends.IsEmpty() || out.IsEmpty()) {
    return Napi::Value();
  }
  for (std::size_t i = 0; i < chart.analyses.size(); ++i) {
    const Napi::Value one = series_value(env, chart.analyses[i]);
    if (one.IsEmpty()) return Napi::Value();
    series.Set(static_cast<uint32_t>(i), one);
    colors.Set(static_cast<uint32_t>(i), rgb_value(env, chart.colors[i]));
  }
  out.Set("layout", layout);
  out.Set("scene", scene);
  out.Set("colors", colors);
  out.Set("series", series);
  out.Set("legends", legends);
  return out;
}

std::vector<Napi::Object> analysis_held(const Analysis_request& request) {
  return {request.image.data};
}

const Entry<Analysis_request, chart::Chart_analysis> analysis_entry{
    "analysing this image", analysis_request, analysis_of, analysis_value, analysis_held};

}  // namespace

void export_chart_analysis(Napi::Env env, Napi::Object exports) {
  export_entry(env, exports, "chartAnalysis", analysis_entry);
  Napi::Object rules = Napi::Object::New(env);
  rules.Set("greyPixelChroma", analysis::k_grey_pixel_chroma);
  exports.Set("layoutRules", rules);
}

}  // namespace plotsift
