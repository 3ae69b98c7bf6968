#include "binding/pixel_selection.h"

#include <optional>
#include <vector>

#include "binding/entry.h"
#include "binding/failure.h"
#include "binding/readers.h"
#include "binding/results.h"
#include "raster/color_counts.h"
#include "raster/color_selection.h"

namespace plotsift {

namespace {

struct Selection_request {
  Image_argument image;
  raster::Rgb color;
  double tolerance = 0;
  raster::Pixel_box box;
  std::vector<raster::Pixel_box> exclude;
  std::size_t limit = 0;
};

std::optional<Selection_request> selection_request(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const auto image = read_image(env, info[0]);
  if (!image) return std::nullopt;
  const auto request = read_request(env, info[1]);
  if (!request) return std::nullopt;
  const auto color = read_rgb(env, request->Get("color"), "color", Channels::whole);
  if (!color) return std::nullopt;
  const auto tolerance = read_number(env, request->Get("tolerance"), "tolerance");
  if (!tolerance) return std::nullopt;
  const auto box = read_box(env, request->Get("box"), "box", image->view);
  if (!box) return std::nullopt;
  const auto exclude = read_boxes(env, request->Get("exclude"), "exclude", image->view);
  if (!exclude) return std::nullopt;
  const auto limit =
      read_whole(env, request->Get("maxSelected"), "maxSelected", 0, k_largest_count);
  if (!limit) return std::nullopt;
  return Selection_request{*image, *color,   *tolerance,
                           *box,   *exclude, static_cast<std::size_t>(*limit)};
}

// An entry's work takes its request over (entry.h).
// NOLINTNEXTLINE(performance-unnecessary-value-param)
raster::Selection selected(Selection_request request) {
  return raster::select_color(request.image.view, request.color, request.tolerance, request.box,
                              request.limit, request.exclude);
}

Napi::Value selection_value(Napi::Env env, const raster::Selection& found) {
  if (found.over_limit) return env.Null();
  const Napi::Value lists = coordinate_lists(env, found.xs, found.ys);
  if (lists.IsEmpty()) return lists;
  lists.As<Napi::Object>().Set("excluded", static_cast<double>(found.excluded));
  return lists;
}

std::vector<Napi::Object> selection_held(const Selection_request& request) {
  return {request.image.data};
}

const Entry<Selection_request, raster::Selection> selection_entry{
    "selecting the pixels of the colour", selection_request, selected, selection_value,
    selection_held};

static_assert(raster::k_largest_pixel_count <= 0xFFFFFFFFu,
              "the colour count indexes the pixels of a box in 32 bits");

struct Count_request {
  Image_argument image;
  raster::Pixel_box box;
  std::size_t top = 0;
  std::optional<raster::Rgb> nearest_to;
};

std::optional<Count_request> count_request(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const auto image = read_image(env, info[0]);
  if (!image) return std::nullopt;
  const auto request = read_request(env, info[1]);
  if (!request) return std::nullopt;
  const auto box = read_box(env, request->Get("box"), "box", image->view);
  if (!box) return std::nullopt;
  const auto top = read_whole(env, request->Get("top"), "top", 0, 4294967295.0);
  if (!top) return std::nullopt;
  std::optional<raster::Rgb> nearest_to;
  const Napi::Value target = request->Get("nearestTo");
  if (!target.IsUndefined() && !target.IsNull()) {
    const auto rgb = read_rgb(env, target, "nearestTo", Channels::whole);
    if (!rgb) return std::nullopt;
    nearest_to = *rgb;
  }
  return Count_request{*image, *box, static_cast<std::size_t>(*top), nearest_to};
}

std::vector<raster::Color_count> counted(Count_request request) {
  return raster::count_colors(request.image.view, request.box, request.top, request.nearest_to);
}

Napi::Value counts_value(Napi::Env env, const std::vector<raster::Color_count>& counts) {
  std::vector<std::uint32_t> colors;
  std::vector<double> pixels, xs, ys;
  for (const raster::Color_count& count : counts) {
    colors.push_back(count.rgb);
    pixels.push_back(static_cast<double>(count.pixels));
    xs.push_back(count.first_x);
    ys.push_back(count.first_y);
  }
  const Napi::Value values[] = {uint32_array(env, colors), float64_array(env, pixels),
                                float64_array(env, xs), float64_array(env, ys)};
  Napi::Object result = Napi::Object::New(env);
  for (const Napi::Value& value : values) {
    if (value.IsEmpty()) return Napi::Value();
  }
  if (result.IsEmpty()) return Napi::Value();
  result.Set("colors", values[0]);
  result.Set("pixels", values[1]);
  result.Set("xs", values[2]);
  result.Set("ys", values[3]);
  return result;
}

std::vector<Napi::Object> count_held(const Count_request& request) { return {request.image.data}; }

const Entry<Count_request, std::vector<raster::Color_count>> count_entry{
    "counting the colours", count_request, counted, counts_value, count_held};

}  // namespace

void export_pixel_selection(Napi::Env env, Napi::Object exports) {
  export_entry(env, exports, "selectPixels", selection_entry);
  export_entry(env, exports, "countColors", count_entry);
}

}  // namespace plotsift
