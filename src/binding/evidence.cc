#include "binding/evidence.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "binding/entry.h"
#include "binding/failure.h"
#include "binding/readers.h"
#include "binding/results.h"
#include "evidence/bar_segments.h"
#include "evidence/box_plots.h"
#include "evidence/confidence_band.h"
#include "evidence/error_bars.h"

namespace plotsift {

namespace {

using raster::Pixel_box;
using raster::Rgb;

// The fields the readers share: the plot's inner box, its background, the series'
// colour (none where the request leaves it out), the line width (1 where it gives none)
// and the points the readers start from (none where it gives none).
struct Common_fields {
  Pixel_box inner;
  Rgb background;
  std::optional<Rgb> color;
  double stroke = 1;
  std::vector<double> xs;
  std::vector<double> ys;
};

std::optional<Rgb> optional_rgb(Napi::Env env, Napi::Value value, bool& failed) {
  if (value.IsUndefined() || value.IsNull()) return std::nullopt;
  const auto rgb = read_rgb(env, value, "color");
  failed = !rgb;
  return rgb;
}

std::optional<Common_fields> common_fields(Napi::Env env, const Napi::Object& request,
                                           const raster::Rgba_view& view) {
  Common_fields out;
  const auto inner = read_box(env, request.Get("inner"), "inner", view);
  if (!inner) return std::nullopt;
  const auto background = read_rgb(env, request.Get("background"), "background");
  if (!background) return std::nullopt;
  bool failed = false;
  out.color = optional_rgb(env, request.Get("color"), failed);
  if (failed) return std::nullopt;
  const Napi::Value stroke = request.Get("stroke");
  if (!stroke.IsUndefined()) {
    const auto width = read_number(env, stroke, "stroke");
    if (!width) return std::nullopt;
    out.stroke = *width;
  }
  auto xs = read_float64s(env, request.Get("xs"), "xs");
  if (!xs) return std::nullopt;
  auto ys = read_float64s(env, request.Get("ys"), "ys");
  if (!ys) return std::nullopt;
  out.inner = *inner;
  out.background = *background;
  out.xs = std::move(*xs);
  out.ys = std::move(*ys);
  return out;
}

template <typename Field>
Napi::Value column(Napi::Env env, std::size_t n, Field field) {
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = field(i);
  return float64_array(env, values);
}

std::optional<evidence::Error_bar_request> error_bar_request(Napi::Env env,
                                                             const Napi::Object& request,
                                                             const raster::Rgba_view& view) {
  evidence::Error_bar_request r;
  const auto common = common_fields(env, request, view);
  if (!common) return std::nullopt;
  const auto on_bars = read_flag(env, request.Get("onBars"), "onBars");
  if (!on_bars) return std::nullopt;
  r.inner = common->inner;
  r.background = common->background;
  r.color = common->color.value_or(Rgb{});
  r.stroke = common->stroke;
  r.on_bars = *on_bars;
  r.xs = common->xs;
  r.ys = common->ys;
  return r;
}

Napi::Value error_bars_value(Napi::Env env, const evidence::Error_bars& found) {
  const auto& bars = found.bars;
  Napi::Object out = Napi::Object::New(env);
  out.Set("lower", column(env, bars.size(), [&](std::size_t i) { return bars[i].lower; }));
  out.Set("upper", column(env, bars.size(), [&](std::size_t i) { return bars[i].upper; }));
  out.Set("left", column(env, bars.size(), [&](std::size_t i) { return bars[i].left; }));
  out.Set("right", column(env, bars.size(), [&](std::size_t i) { return bars[i].right; }));
  out.Set("color", rgb_value(env, found.color));
  out.Set("vertical", found.vertical);
  out.Set("horizontal", found.horizontal);
  return out;
}

std::optional<evidence::Box_plot_request> box_plot_request(Napi::Env env,
                                                           const Napi::Object& request,
                                                           const raster::Rgba_view& view) {
  evidence::Box_plot_request r;
  const auto common = common_fields(env, request, view);
  if (!common) return std::nullopt;
  const auto gridlines = read_boxes(env, request.Get("gridlines"), "gridlines", view);
  if (!gridlines) return std::nullopt;
  const auto gridline_colors = read_rgbs(env, request.Get("gridlineColors"), "gridlineColors");
  if (!gridline_colors) return std::nullopt;
  const auto left_out = read_boxes(env, request.Get("leftOut"), "leftOut", view);
  if (!left_out) return std::nullopt;
  r.inner = common->inner;
  r.background = common->background;
  r.gridlines = *gridlines;
  r.gridline_colors = *gridline_colors;
  r.gridline_colors.resize(r.gridlines.size());
  r.left_out = *left_out;
  if (common->color) r.color = *common->color;
  return r;
}

Napi::Value box_plots_value(Napi::Env env, const evidence::Box_plots& found) {
  Napi::Array boxes = Napi::Array::New(env, found.boxes.size());
  for (std::size_t i = 0; i < found.boxes.size(); ++i) {
    const evidence::Box_plot& b = found.boxes[i];
    Napi::Object box = Napi::Object::New(env);
    box.Set("position", b.position);
    box.Set("width", b.width);
    box.Set("min", b.min);
    box.Set("q1", b.q1);
    box.Set("median", b.median);
    box.Set("q3", b.q3);
    box.Set("max", b.max);
    box.Set("mean", b.mean);
    box.Set("outliers",
            column(env, b.outliers.size(), [&](std::size_t k) { return b.outliers[k]; }));
    boxes.Set(static_cast<uint32_t>(i), box);
  }
  Napi::Object out = Napi::Object::New(env);
  out.Set("vertical", found.vertical);
  out.Set("stroke", found.stroke);
  out.Set("whiskered", found.whiskered);
  out.Set("colorPixels", found.color_pixels);
  out.Set("boxes", boxes);
  return out;
}

std::optional<evidence::Band_request> band_request(Napi::Env env, const Napi::Object& request,
                                                   const raster::Rgba_view& view) {
  evidence::Band_request r;
  const auto common = common_fields(env, request, view);
  if (!common) return std::nullopt;
  const auto others = read_rgbs(env, request.Get("otherColors"), "otherColors");
  if (!others) return std::nullopt;
  r.others = *others;
  r.inner = common->inner;
  r.background = common->background;
  r.color = common->color.value_or(Rgb{});
  r.stroke = common->stroke;
  r.xs = common->xs;
  r.ys = common->ys;
  return r;
}

Napi::Value band_value(Napi::Env env, const evidence::Confidence_band& found) {
  Napi::Object out = Napi::Object::New(env);
  out.Set("alpha", found.alpha);
  out.Set("lower", column(env, found.lower.size(), [&](std::size_t i) { return found.lower[i]; }));
  out.Set("upper", column(env, found.upper.size(), [&](std::size_t i) { return found.upper[i]; }));
  out.Set("pointsWithBand", found.points_with_band);
  return out;
}

std::optional<evidence::Segment_request> segment_request(Napi::Env env, const Napi::Object& request,
                                                         const raster::Rgba_view& view) {
  evidence::Segment_request r;
  const auto common = common_fields(env, request, view);
  if (!common) return std::nullopt;
  r.inner = common->inner;
  r.background = common->background;
  r.color = common->color.value_or(Rgb{});
  r.xs = common->xs;
  r.ys = common->ys;
  return r;
}

Napi::Value segments_value(Napi::Env env, const evidence::Bar_segments& found) {
  Napi::Object out = Napi::Object::New(env);
  out.Set("tops", column(env, found.tops.size(), [&](std::size_t i) { return found.tops[i]; }));
  out.Set("bottoms",
          column(env, found.bottoms.size(), [&](std::size_t i) { return found.bottoms[i]; }));
  out.Set("stacked", found.stacked);
  return out;
}

using Evidence_query = std::variant<evidence::Error_bar_request, evidence::Box_plot_request,
                                    evidence::Band_request, evidence::Segment_request>;
using Evidence_found = std::variant<evidence::Error_bars, evidence::Box_plots,
                                    evidence::Confidence_band, evidence::Bar_segments>;

struct Evidence_request {
  Image_argument image;
  Evidence_query query;
};

template <typename Query>
std::optional<Evidence_query> as_query(std::optional<Query> query) {
  if (!query) return std::nullopt;
  return Evidence_query{std::move(*query)};
}

std::optional<Evidence_query> query_of(Napi::Env env, const Napi::Object& request,
                                       const raster::Rgba_view& view) {
  const Napi::Value kind_value = request.Get("kind");
  const std::string kind = kind_value.IsString() ? kind_value.As<Napi::String>().Utf8Value() : "";
  if (kind == "errorBars") return as_query(error_bar_request(env, request, view));
  if (kind == "boxes") return as_query(box_plot_request(env, request, view));
  if (kind == "band") return as_query(band_request(env, request, view));
  if (kind == "segments") return as_query(segment_request(env, request, view));
  throw_option_error(env, Error_kind::type_error, "kind",
                     "must be errorBars, boxes, band or segments");
  return std::nullopt;
}

std::optional<Evidence_request> evidence_request(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const auto image = read_image(env, info[0]);
  if (!image) return std::nullopt;
  const auto request = read_request(env, info[1]);
  if (!request) return std::nullopt;
  auto query = query_of(env, *request, image->view);
  if (!query) return std::nullopt;
  return Evidence_request{*image, std::move(*query)};
}

struct Reader {
  const raster::Rgba_view& view;
  Evidence_found operator()(const evidence::Error_bar_request& r) const {
    return evidence::read_error_bars(view, r);
  }
  Evidence_found operator()(const evidence::Box_plot_request& r) const {
    return evidence::read_box_plots(view, r);
  }
  Evidence_found operator()(const evidence::Band_request& r) const {
    return evidence::read_confidence_band(view, r);
  }
  Evidence_found operator()(const evidence::Segment_request& r) const {
    return evidence::read_bar_segments(view, r);
  }
};

// An entry's work takes its request over (entry.h).
// NOLINTNEXTLINE(performance-unnecessary-value-param)
Evidence_found evidence_of(Evidence_request request) {
  return std::visit(Reader{request.image.view}, request.query);
}

struct Value_maker {
  Napi::Env env;
  Napi::Value operator()(const evidence::Error_bars& found) const {
    return error_bars_value(env, found);
  }
  Napi::Value operator()(const evidence::Box_plots& found) const {
    return box_plots_value(env, found);
  }
  Napi::Value operator()(const evidence::Confidence_band& found) const {
    return band_value(env, found);
  }
  Napi::Value operator()(const evidence::Bar_segments& found) const {
    return segments_value(env, found);
  }
};

Napi::Value evidence_value(Napi::Env env, const Evidence_found& found) {
  return std::visit(Value_maker{env}, found);
}

std::vector<Napi::Object> evidence_held(const Evidence_request& request) {
  return {request.image.data};
}

const Entry<Evidence_request, Evidence_found> evidence_entry{
    "reading this chart", evidence_request, evidence_of, evidence_value, evidence_held};

}  // namespace

void export_evidence(Napi::Env env, Napi::Object exports) {
  export_entry(env, exports, "evidence", evidence_entry);
}

}  // namespace plotsift
