#include "binding/analysis.h"

#include <new>
#include <string>
#include <vector>

#include "analysis/marker_split.h"
#include "analysis/palette.h"
#include "analysis/series_mask.h"
#include "chart/chart_layout.h"

namespace plotsift {

namespace {

using analysis::Pixel_box;
using analysis::Rgb;

Napi::Value throw_type_error(Napi::Env env, const std::string& what) {
  Napi::TypeError::New(env, "plotsift: " + what).ThrowAsJavaScriptException();
  return env.Undefined();
}

// The image arrives as (data, width, height): a Uint8Array of width * height * 4 bytes.
bool read_image(const Napi::CallbackInfo& info, raster::Rgba_view& view) {
  if (info.Length() < 3 || !info[0].IsTypedArray() || !info[1].IsNumber() || !info[2].IsNumber()) {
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

Napi::Array colour_array(Napi::Env env, const Rgb& c) {
  Napi::Array out = Napi::Array::New(env, 3);
  out.Set(0u, c.r);
  out.Set(1u, c.g);
  out.Set(2u, c.b);
  return out;
}

Napi::Array box_array(Napi::Env env, const Pixel_box& box) {
  Napi::Array out = Napi::Array::New(env, 4);
  out.Set(0u, box.x0);
  out.Set(1u, box.y0);
  out.Set(2u, box.x1);
  out.Set(3u, box.y1);
  return out;
}

Napi::Array band_list(Napi::Env env, const std::vector<analysis::Line_band>& bands) {
  Napi::Array out = Napi::Array::New(env, bands.size());
  for (std::size_t i = 0; i < bands.size(); ++i) {
    Napi::Object band = Napi::Object::New(env);
    const bool across = bands[i].orientation == analysis::Orientation::horizontal;
    band.Set("orientation", across ? "horizontal" : "vertical");
    band.Set("box", box_array(env, bands[i].box));
    band.Set("color", colour_array(env, bands[i].colour));
    out.Set(static_cast<uint32_t>(i), band);
  }
  return out;
}

Napi::Value run_layout(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  raster::Rgba_view view;
  if (!read_image(info, view)) return throw_type_error(env, "analysis needs (rgba, width, height)");
  const chart::Chart_layout whole = chart::find_chart_layout(view);
  const analysis::Plot_lines& layout = whole.lines;
  Napi::Object out = Napi::Object::New(env);
  out.Set("background", colour_array(env, whole.background));
  out.Set("plotArea", box_array(env, layout.plot_area));
  out.Set("inner", box_array(env, layout.inner));
  out.Set("framed", layout.framed);
  out.Set("gridlines", band_list(env, layout.gridlines));
  out.Set("spines", band_list(env, layout.spines));
  out.Set("legend", layout.legend ? box_array(env, *layout.legend) : env.Null());
  const analysis::Palette& palette = whole.plot_palette;
  Napi::Array inks = Napi::Array::New(env, palette.inks.size());
  for (std::size_t i = 0; i < palette.inks.size(); ++i) {
    Napi::Object ink = Napi::Object::New(env);
    ink.Set("color", colour_array(env, palette.inks[i].colour));
    ink.Set("pixels", static_cast<double>(palette.inks[i].pixels));
    ink.Set("grey", palette.inks[i].grey);
    inks.Set(static_cast<uint32_t>(i), ink);
  }
  out.Set("inks", inks);
  out.Set("plotBackground", colour_array(env, palette.background));
  return out;
}

Rgb read_colour(const Napi::Value& value) {
  if (!value.IsArray()) return {};
  const Napi::Array a = value.As<Napi::Array>();
  return {a.Get(0u).ToNumber().DoubleValue(), a.Get(1u).ToNumber().DoubleValue(),
          a.Get(2u).ToNumber().DoubleValue()};
}

std::vector<Rgb> read_colours(const Napi::Value& value) {
  std::vector<Rgb> out;
  if (!value.IsArray()) return out;
  const Napi::Array a = value.As<Napi::Array>();
  for (uint32_t i = 0; i < a.Length(); ++i) out.push_back(read_colour(a.Get(i)));
  return out;
}

Pixel_box read_box(const Napi::Value& value) {
  if (!value.IsArray()) return {};
  const Napi::Array a = value.As<Napi::Array>();
  const auto at = [&](uint32_t i) { return static_cast<int>(a.Get(i).ToNumber().DoubleValue()); };
  return {at(0), at(1), at(2), at(3)};
}

// The set pixels of a mask over `box`, as image coordinates in row-major order.
Napi::Object pixel_lists(Napi::Env env, const std::vector<std::uint8_t>& bits,
                         const Pixel_box& box) {
  std::size_t n = 0;
  for (const std::uint8_t b : bits) n += b ? 1 : 0;
  Napi::Float64Array xs = Napi::Float64Array::New(env, n);
  Napi::Float64Array ys = Napi::Float64Array::New(env, n);
  const int width = box.width();
  std::size_t k = 0;
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (!bits[i]) continue;
    xs[k] = static_cast<double>(box.x0 + static_cast<int>(i % width));
    ys[k] = static_cast<double>(box.y0 + static_cast<int>(i / width));
    ++k;
  }
  Napi::Object out = Napi::Object::New(env);
  out.Set("xs", xs);
  out.Set("ys", ys);
  return out;
}

// Seven numbers a blob: x0, y0, x1, y1 (image pixels), pixel count, centroid x, y.
Napi::Float64Array blob_table(Napi::Env env, const std::vector<analysis::Blob>& blobs,
                              const Pixel_box& box) {
  Napi::Float64Array out = Napi::Float64Array::New(env, blobs.size() * 7);
  for (std::size_t i = 0; i < blobs.size(); ++i) {
    const analysis::Blob& b = blobs[i];
    const double values[7] = {static_cast<double>(b.box.x0 + box.x0),
                              static_cast<double>(b.box.y0 + box.y0),
                              static_cast<double>(b.box.x1 + box.x0),
                              static_cast<double>(b.box.y1 + box.y0),
                              static_cast<double>(b.pixels),
                              b.sum_x / b.pixels + box.x0,
                              b.sum_y / b.pixels + box.y0};
    for (int k = 0; k < 7; ++k) out[i * 7 + k] = values[k];
  }
  return out;
}

Napi::Value run_series(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  raster::Rgba_view view;
  if (!read_image(info, view) || info.Length() < 4 || !info[3].IsObject()) {
    return throw_type_error(env, "series analysis needs (rgba, width, height, request)");
  }
  const Napi::Object request = info[3].As<Napi::Object>();
  const Napi::Value tolerance = request.Get("tolerance");
  analysis::Ink_model ink =
      tolerance.IsNumber()
          ? analysis::Ink_model::within_tolerance(read_colour(request.Get("color")),
                                                  tolerance.As<Napi::Number>().DoubleValue())
          : analysis::Ink_model(read_colour(request.Get("color")),
                                read_colours(request.Get("backgrounds")),
                                read_colours(request.Get("others")));
  for (const Rgb& overlap : read_colours(request.Get("overlaps"))) ink.add_overlap(overlap);
  if (request.Get("chromaLoss").ToBoolean().Value()) ink.allow_chroma_loss();
  analysis::Mask_request mask_request;
  mask_request.box = read_box(request.Get("box"));
  mask_request.background = read_colour(request.Get("background"));
  const Napi::Value left_out = request.Get("leftOut");
  if (left_out.IsArray()) {
    const Napi::Array boxes = left_out.As<Napi::Array>();
    for (uint32_t i = 0; i < boxes.Length(); ++i)
      mask_request.left_out.push_back(read_box(boxes.Get(i)));
  }
  mask_request.max_gap = request.Get("maxGap").ToNumber().Int32Value();
  if (env.IsExceptionPending()) return env.Undefined();
  const analysis::Series_mask mask = analysis::build_series_mask(view, ink, mask_request);
  const analysis::Marker_split split = analysis::split_markers(mask);
  Napi::Object out = Napi::Object::New(env);
  out.Set("box", box_array(env, mask.area));
  out.Set("pixels", pixel_lists(env, mask.bits, mask.box));
  out.Set("markers", pixel_lists(env, split.markers, mask.box));
  out.Set("stroke", pixel_lists(env, split.stroke, mask.box));
  out.Set("blobs", blob_table(env, mask.pieces.blobs, mask.box));
  out.Set("markerBlobs", blob_table(env, split.marker_blobs, mask.box));
  out.Set("strokeWidth", split.stroke_width);
  out.Set("bridged", static_cast<double>(mask.bridged));
  out.Set("leftOut", static_cast<double>(mask.left_out));
  out.Set("overlapsCut", split.overlaps_cut);
  return out;
}

template <Napi::Value (*Run)(const Napi::CallbackInfo&)>
Napi::Value guarded(const Napi::CallbackInfo& info) {
  try {
    return Run(info);
  } catch (const std::bad_alloc&) {
    Napi::RangeError::New(info.Env(), "plotsift: out of memory while analysing this image")
        .ThrowAsJavaScriptException();
    return info.Env().Undefined();
  }
}

}  // namespace

// No C++ exception may cross into the runtime: exhausted memory becomes a RangeError.
Napi::Value analysis_layout(const Napi::CallbackInfo& info) { return guarded<run_layout>(info); }
Napi::Value analysis_series(const Napi::CallbackInfo& info) { return guarded<run_series>(info); }

}  // namespace plotsift
