#include "binding/evidence.h"

#include <new>
#include <string>
#include <vector>

#include "evidence/bar_segments.h"
#include "evidence/box_plots.h"
#include "evidence/confidence_band.h"
#include "evidence/error_bars.h"

namespace plotsift {

namespace {

using analysis::Rgb;
using raster::Pixel_box;

Napi::Value throw_type_error(Napi::Env env, const std::string& what) {
  Napi::TypeError::New(env, "plotsift: " + what).ThrowAsJavaScriptException();
  return env.Undefined();
}

bool read_image(const Napi::CallbackInfo& info, raster::Rgba_view& view) {
  if (info.Length() < 4 || !info[0].IsTypedArray() || !info[1].IsNumber() || !info[2].IsNumber() ||
      !info[3].IsObject()) {
    return false;
  }
  const Napi::TypedArray array = info[0].As<Napi::TypedArray>();
  if (array.TypedArrayType() != napi_uint8_array &&
      array.TypedArrayType() != napi_uint8_clamped_array) {
    return false;
  }
  const Napi::Uint8Array bytes = info[0].As<Napi::Uint8Array>();
  const double width = info[1].As<Napi::Number>().DoubleValue();
  const double height = info[2].As<Napi::Number>().DoubleValue();
  if (!(width >= 0 && height >= 0 && width < 1e6 && height < 1e6)) return false;
  view.width = static_cast<int>(width);
  view.height = static_cast<int>(height);
  if (bytes.ByteLength() < view.pixel_count() * 4) return false;
  view.data = bytes.Data();
  return true;
}

double number_of(const Napi::Value& value, double fallback) {
  return value.IsNumber() ? value.As<Napi::Number>().DoubleValue() : fallback;
}

Rgb colour_of(const Napi::Value& value) {
  if (!value.IsArray()) return {};
  const Napi::Array a = value.As<Napi::Array>();
  return {number_of(a.Get(0u), 0), number_of(a.Get(1u), 0), number_of(a.Get(2u), 0)};
}

Pixel_box box_of(const Napi::Value& value) {
  if (!value.IsArray()) return {};
  const Napi::Array a = value.As<Napi::Array>();
  const auto at = [&](uint32_t i) { return static_cast<int>(number_of(a.Get(i), -1)); };
  return {at(0), at(1), at(2), at(3)};
}

std::vector<double> numbers_of(const Napi::Value& value) {
  std::vector<double> out;
  if (!value.IsTypedArray() ||
      value.As<Napi::TypedArray>().TypedArrayType() != napi_float64_array) {
    return out;
  }
  const Napi::Float64Array a = value.As<Napi::Float64Array>();
  out.assign(a.Data(), a.Data() + a.ElementLength());
  return out;
}

Napi::Array colour_array(Napi::Env env, const Rgb& c) {
  Napi::Array out = Napi::Array::New(env, 3);
  out.Set(0u, c.r);
  out.Set(1u, c.g);
  out.Set(2u, c.b);
  return out;
}

template <typename Field>
Napi::Float64Array column(Napi::Env env, std::size_t n, Field field) {
  Napi::Float64Array out = Napi::Float64Array::New(env, n);
  for (std::size_t i = 0; i < n; ++i) out[i] = field(i);
  return out;
}

Napi::Value error_bars(Napi::Env env, const raster::Rgba_view& view, const Napi::Object& request) {
  evidence::Error_bar_request r;
  r.inner = box_of(request.Get("inner"));
  r.background = colour_of(request.Get("background"));
  r.colour = colour_of(request.Get("color"));
  r.stroke = number_of(request.Get("stroke"), 1);
  r.on_bars = request.Get("onBars").ToBoolean().Value();
  r.xs = numbers_of(request.Get("xs"));
  r.ys = numbers_of(request.Get("ys"));
  const evidence::Error_bars found = evidence::read_error_bars(view, r);
  const auto& bars = found.bars;
  Napi::Object out = Napi::Object::New(env);
  out.Set("lower", column(env, bars.size(), [&](std::size_t i) { return bars[i].lower; }));
  out.Set("upper", column(env, bars.size(), [&](std::size_t i) { return bars[i].upper; }));
  out.Set("left", column(env, bars.size(), [&](std::size_t i) { return bars[i].left; }));
  out.Set("right", column(env, bars.size(), [&](std::size_t i) { return bars[i].right; }));
  out.Set("color", colour_array(env, found.colour));
  out.Set("vertical", found.vertical);
  out.Set("horizontal", found.horizontal);
  return out;
}

std::vector<Pixel_box> boxes_of(const Napi::Value& value) {
  std::vector<Pixel_box> out;
  if (!value.IsArray()) return out;
  const Napi::Array a = value.As<Napi::Array>();
  for (uint32_t i = 0; i < a.Length(); ++i) out.push_back(box_of(a.Get(i)));
  return out;
}

std::vector<Rgb> colours_of(const Napi::Value& value) {
  std::vector<Rgb> out;
  if (!value.IsArray()) return out;
  const Napi::Array a = value.As<Napi::Array>();
  for (uint32_t i = 0; i < a.Length(); ++i) out.push_back(colour_of(a.Get(i)));
  return out;
}

Napi::Value box_plots(Napi::Env env, const raster::Rgba_view& view, const Napi::Object& request) {
  evidence::Box_plot_request r;
  r.inner = box_of(request.Get("inner"));
  r.background = colour_of(request.Get("background"));
  r.gridlines = boxes_of(request.Get("gridlines"));
  r.gridline_colours = colours_of(request.Get("gridlineColors"));
  r.gridline_colours.resize(r.gridlines.size());
  r.left_out = boxes_of(request.Get("leftOut"));
  if (request.Get("color").IsArray()) r.colour = colour_of(request.Get("color"));
  const evidence::Box_plots found = evidence::read_box_plots(view, r);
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
  out.Set("boxes", boxes);
  return out;
}

Napi::Value confidence_band(Napi::Env env, const raster::Rgba_view& view,
                            const Napi::Object& request) {
  evidence::Band_request r;
  r.inner = box_of(request.Get("inner"));
  r.background = colour_of(request.Get("background"));
  r.colour = colour_of(request.Get("color"));
  r.stroke = number_of(request.Get("stroke"), 1);
  r.xs = numbers_of(request.Get("xs"));
  r.ys = numbers_of(request.Get("ys"));
  const evidence::Confidence_band found = evidence::read_confidence_band(view, r);
  Napi::Object out = Napi::Object::New(env);
  out.Set("alpha", found.alpha);
  out.Set("lower", column(env, found.lower.size(), [&](std::size_t i) { return found.lower[i]; }));
  out.Set("upper", column(env, found.upper.size(), [&](std::size_t i) { return found.upper[i]; }));
  out.Set("pointsWithBand", found.points_with_band);
  return out;
}

Napi::Value bar_segments(Napi::Env env, const raster::Rgba_view& view,
                         const Napi::Object& request) {
  evidence::Segment_request r;
  r.inner = box_of(request.Get("inner"));
  r.background = colour_of(request.Get("background"));
  r.colour = colour_of(request.Get("color"));
  r.xs = numbers_of(request.Get("xs"));
  r.ys = numbers_of(request.Get("ys"));
  const evidence::Bar_segments found = evidence::read_bar_segments(view, r);
  Napi::Object out = Napi::Object::New(env);
  out.Set("tops", column(env, found.tops.size(), [&](std::size_t i) { return found.tops[i]; }));
  out.Set("bottoms",
          column(env, found.bottoms.size(), [&](std::size_t i) { return found.bottoms[i]; }));
  out.Set("stacked", found.stacked);
  return out;
}

Napi::Value run(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  raster::Rgba_view view;
  if (!read_image(info, view)) {
    return throw_type_error(env, "evidence needs (rgba, width, height, request)");
  }
  const Napi::Object request = info[3].As<Napi::Object>();
  const std::string kind = request.Get("kind").ToString().Utf8Value();
  if (env.IsExceptionPending()) return env.Undefined();
  if (kind == "errorBars") return error_bars(env, view, request);
  if (kind == "boxes") return box_plots(env, view, request);
  if (kind == "band") return confidence_band(env, view, request);
  if (kind == "segments") return bar_segments(env, view, request);
  return throw_type_error(env, "evidence: unknown kind " + kind);
}

}  // namespace

// No C++ exception may cross into the runtime: exhausted memory becomes a RangeError.
Napi::Value read_evidence(const Napi::CallbackInfo& info) {
  try {
    return run(info);
  } catch (const std::bad_alloc&) {
    Napi::RangeError::New(info.Env(), "plotsift: out of memory while reading this chart")
        .ThrowAsJavaScriptException();
    return info.Env().Undefined();
  }
}

}  // namespace plotsift
