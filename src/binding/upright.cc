#include "binding/upright.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "axes/frame_skew.h"
#include "axes/upright_image.h"
#include "binding/entry.h"
#include "binding/failure.h"
#include "binding/readers.h"
#include "binding/results.h"

namespace plotsift {

namespace {

std::optional<Image_argument> skew_request(const Napi::CallbackInfo& info) {
  return read_image(info.Env(), info[0]);
}

// An entry's work takes its request over (entry.h).
// NOLINTNEXTLINE(performance-unnecessary-value-param)
axes::Frame_skew skew_of(Image_argument image) { return axes::find_frame_skew(image.view); }

Napi::Value skew_value(Napi::Env env, const axes::Frame_skew& skew) {
  const Napi::Value page = rgb_value(env, skew.page);
  Napi::Object out = Napi::Object::New(env);
  if (out.IsEmpty() || page.IsEmpty()) return Napi::Value();
  out.Set("degrees", Napi::Number::New(env, skew.degrees));
  out.Set("page", page);
  return out;
}

std::vector<Napi::Object> image_held(const Image_argument& image) { return {image.data}; }

struct Upright_request {
  Image_argument image;
  double degrees = 0;
  raster::Rgb background;
};

// Past a right angle the canvas would be the turned image's other way round: no skew.
constexpr double k_largest_turn = 90;

std::optional<Upright_request> upright_request(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const auto image = read_image(env, info[0]);
  if (!image) return std::nullopt;
  const auto request = read_request(env, info[1]);
  if (!request) return std::nullopt;
  const auto degrees = read_number(env, request->Get("degrees"), "degrees");
  if (!degrees) return std::nullopt;
  if (!(std::abs(*degrees) <= k_largest_turn)) {
    throw_option_error(env, Error_kind::range_error, "degrees",
                       "must be a number of degrees within -90 to 90");
    return std::nullopt;
  }
  const auto background = read_rgb(env, request->Get("background"), "background");
  if (!background) return std::nullopt;
  int width = 0;
  int height = 0;
  axes::upright_size(image->view.width, image->view.height, *degrees, width, height);
  if (!raster::within_image_limits(width, height)) {
    throw_option_error(env, Error_kind::range_error, "image",
                       "turned upright would pass the image size limits");
    return std::nullopt;
  }
  return Upright_request{*image, *degrees, *background};
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
axes::Upright_image upright_of(Upright_request request) {
  return axes::upright_image(request.image.view, request.degrees, request.background);
}

Napi::Value upright_value(Napi::Env env, const axes::Upright_image& upright) {
  Napi::Uint8Array data = Napi::Uint8Array::New(env, upright.data.size());
  Napi::Object out = Napi::Object::New(env);
  if (data.IsEmpty() || out.IsEmpty()) return Napi::Value();
  if (!upright.data.empty()) {
    std::uint8_t* bytes = data.Data();
    if (bytes == nullptr) return Napi::Value();
    std::memcpy(bytes, upright.data.data(), upright.data.size());
  }
  out.Set("width", Napi::Number::New(env, upright.width));
  out.Set("height", Napi::Number::New(env, upright.height));
  out.Set("data", data);
  return out;
}

std::vector<Napi::Object> upright_held(const Upright_request& request) {
  return {request.image.data};
}

const Entry<Image_argument, axes::Frame_skew> skew_entry{
    "finding how far this image is turned", skew_request, skew_of, skew_value, image_held};

const Entry<Upright_request, axes::Upright_image> upright_entry{
    "turning this image upright", upright_request, upright_of, upright_value, upright_held};

}  // namespace

void export_upright(Napi::Env env, Napi::Object exports) {
  export_entry(env, exports, "frameSkew", skew_entry);
  export_entry(env, exports, "uprightImage", upright_entry);
}

}  // namespace plotsift
