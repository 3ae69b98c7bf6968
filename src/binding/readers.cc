#include "binding/readers.h"

#include <cmath>
#include <string>

#include "binding/failure.h"

namespace plotsift {

namespace {

bool is_whole(double value) { return std::isfinite(value) && value == std::floor(value); }

std::optional<double> number_at(const Napi::Array& list, uint32_t index) {
  const Napi::Value element = list.Get(index);
  if (element.IsEmpty() || !element.IsNumber()) return std::nullopt;
  return element.As<Napi::Number>().DoubleValue();
}

// `count` numbers of an array of exactly that length, or nullopt.
std::optional<std::vector<double>> numbers_of(Napi::Value value, uint32_t count) {
  if (!value.IsArray()) return std::nullopt;
  const Napi::Array list = value.As<Napi::Array>();
  if (list.Length() != count) return std::nullopt;
  std::vector<double> out;
  for (uint32_t i = 0; i < count; ++i) {
    const std::optional<double> number = number_at(list, i);
    if (!number) return std::nullopt;
    out.push_back(*number);
  }
  return out;
}

// The bytes of a Uint8Array, Uint8ClampedArray or Buffer, straight from the typed array:
// its ArrayBuffer may be a SharedArrayBuffer, whose data an ArrayBuffer handle cannot give.
bool byte_span(Napi::Env env, Napi::Value value, const std::uint8_t*& data, size_t& length) {
  if (!value.IsTypedArray()) return false;
  napi_typedarray_type type = napi_int8_array;
  void* bytes = nullptr;
  if (napi_get_typedarray_info(env, value, &type, &length, &bytes, nullptr, nullptr) != napi_ok)
    return false;
  if (type != napi_uint8_array && type != napi_uint8_clamped_array) return false;
  // A detached or empty array has no data pointer.
  if (bytes == nullptr) length = 0;
  data = static_cast<const std::uint8_t*>(bytes);
  return true;
}

// The whole columns lo..hi of [low, high] that lie in 0..side - 1; false when none.
bool clipped_span(double low, double high, int side, int& lo, int& hi) {
  const double first = std::max(std::ceil(low), 0.0);
  const double last = std::min(std::floor(high), static_cast<double>(side) - 1);
  if (!(first <= last)) return false;
  lo = static_cast<int>(first);
  hi = static_cast<int>(last);
  return true;
}

}  // namespace

std::optional<Image_argument> read_image(Napi::Env env, Napi::Value image) {
  const auto refuse = [&](const char* option, const char* what) {
    throw_option_error(env, Error_kind::type_error, option, what);
    return std::nullopt;
  };
  if (!image.IsObject()) return refuse("image", "must be { width, height, data } of RGBA bytes");
  const Napi::Object object = image.As<Napi::Object>();
  const Napi::Value width = object.Get("width");
  const Napi::Value height = object.Get("height");
  const Napi::Value data = object.Get("data");
  if (env.IsExceptionPending()) return std::nullopt;
  const bool sides =
      width.IsNumber() && height.IsNumber() && is_whole(width.As<Napi::Number>().DoubleValue()) &&
      is_whole(height.As<Napi::Number>().DoubleValue()) &&
      width.As<Napi::Number>().DoubleValue() >= 0 && height.As<Napi::Number>().DoubleValue() >= 0;
  if (!sides) return refuse("image", "must have a whole width and height of 0 or more");
  const double w = width.As<Napi::Number>().DoubleValue();
  const double h = height.As<Napi::Number>().DoubleValue();
  if (!raster::within_image_limits(w, h)) {
    throw_failure(env, Failure{Error_kind::range_error, "ERR_IMAGE_TOO_LARGE",
                               "image of " + std::to_string(static_cast<long long>(w)) + " x " +
                                   std::to_string(static_cast<long long>(h)) +
                                   " pixels is past the limit of 2^28 a side and 2^30 pixels",
                               "image"});
    return std::nullopt;
  }
  const std::uint8_t* bytes = nullptr;
  size_t length = 0;
  if (!byte_span(env, data, bytes, length))
    return refuse("image.data", "must be a Uint8Array, Uint8ClampedArray or Buffer");
  const raster::Rgba_view view{bytes, static_cast<int>(w), static_cast<int>(h)};
  if (length / 4 < view.pixel_count())
    return refuse("image.data", "holds fewer than width x height x 4 bytes");
  return Image_argument{view, data.As<Napi::Object>()};
}

std::optional<raster::Pixel_box> read_box(Napi::Env env, Napi::Value box, const char* option,
                                          const raster::Rgba_view& image) {
  const std::optional<std::vector<double>> corners = numbers_of(box, 4);
  if (!corners) {
    throw_option_error(env, Error_kind::type_error, option, "must be [x0, y0, x1, y1] numbers");
    return std::nullopt;
  }
  const std::vector<double>& c = *corners;
  if (std::isnan(c[0]) || std::isnan(c[1]) || std::isnan(c[2]) || std::isnan(c[3])) {
    throw_option_error(env, Error_kind::range_error, option, "must not hold NaN");
    return std::nullopt;
  }
  raster::Pixel_box out;
  if (!clipped_span(c[0], c[2], image.width, out.x0, out.x1) ||
      !clipped_span(c[1], c[3], image.height, out.y0, out.y1)) {
    return raster::Pixel_box{};
  }
  return out;
}

std::optional<std::vector<raster::Pixel_box>> read_boxes(Napi::Env env, Napi::Value boxes,
                                                         const char* option,
                                                         const raster::Rgba_view& image) {
  std::vector<raster::Pixel_box> out;
  if (boxes.IsUndefined() || boxes.IsNull()) return out;
  if (!boxes.IsArray()) {
    throw_option_error(env, Error_kind::type_error, option, "must be a list of boxes");
    return std::nullopt;
  }
  const Napi::Array list = boxes.As<Napi::Array>();
  for (uint32_t i = 0; i < list.Length(); ++i) {
    const std::optional<raster::Pixel_box> box = read_box(env, list.Get(i), option, image);
    if (!box) return std::nullopt;
    out.push_back(*box);
  }
  return out;
}

std::optional<raster::Rgb> read_rgb(Napi::Env env, Napi::Value rgb, const char* option,
                                    Channels channels) {
  const std::optional<std::vector<double>> c = numbers_of(rgb, 3);
  const auto fits = [&](double v) {
    return v >= 0 && v <= 255 && (channels == Channels::any || is_whole(v));
  };
  if (!c || !fits((*c)[0]) || !fits((*c)[1]) || !fits((*c)[2])) {
    const char* what = channels == Channels::whole ? "must be [r, g, b], whole numbers 0 to 255"
                                                   : "must be [r, g, b], numbers 0 to 255";
    throw_option_error(env, Error_kind::type_error, option, what);
    return std::nullopt;
  }
  return raster::Rgb{(*c)[0], (*c)[1], (*c)[2]};
}

std::optional<std::vector<raster::Rgb>> read_rgbs(Napi::Env env, Napi::Value rgbs,
                                                  const char* option) {
  std::vector<raster::Rgb> out;
  if (rgbs.IsUndefined() || rgbs.IsNull()) return out;
  if (!rgbs.IsArray()) {
    throw_option_error(env, Error_kind::type_error, option, "must be a list of [r, g, b]");
    return std::nullopt;
  }
  const Napi::Array list = rgbs.As<Napi::Array>();
  for (uint32_t i = 0; i < list.Length(); ++i) {
    const std::optional<raster::Rgb> rgb = read_rgb(env, list.Get(i), option);
    if (!rgb) return std::nullopt;
    out.push_back(*rgb);
  }
  return out;
}

std::optional<double> read_number(Napi::Env env, Napi::Value number, const char* option) {
  if (!number.IsNumber()) {
    throw_option_error(env, Error_kind::type_error, option, "must be a number");
    return std::nullopt;
  }
  return number.As<Napi::Number>().DoubleValue();
}

std::optional<double> read_whole(Napi::Env env, Napi::Value number, const char* option, double low,
                                 double high) {
  const double value = number.IsNumber() ? number.As<Napi::Number>().DoubleValue() : NAN;
  if (!is_whole(value) || value < low || value > high) {
    throw_option_error(env, Error_kind::type_error, option,
                       "must be a whole number from " +
                           std::to_string(static_cast<long long>(low)) + " to " +
                           std::to_string(static_cast<long long>(high)));
    return std::nullopt;
  }
  return value;
}

std::optional<std::vector<double>> read_float64s(Napi::Env env, Napi::Value numbers,
                                                 const char* option) {
  std::vector<double> out;
  if (numbers.IsUndefined() || numbers.IsNull()) return out;
  napi_typedarray_type type = napi_int8_array;
  size_t length = 0;
  void* data = nullptr;
  const bool typed =
      numbers.IsTypedArray() &&
      napi_get_typedarray_info(env, numbers, &type, &length, &data, nullptr, nullptr) == napi_ok &&
      type == napi_float64_array;
  if (!typed) {
    throw_option_error(env, Error_kind::type_error, option, "must be a Float64Array");
    return std::nullopt;
  }
  if (data != nullptr)
    out.assign(static_cast<const double*>(data), static_cast<const double*>(data) + length);
  return out;
}

std::optional<bool> read_flag(Napi::Env env, Napi::Value flag, const char* option) {
  if (flag.IsUndefined()) return false;
  if (!flag.IsBoolean()) {
    throw_option_error(env, Error_kind::type_error, option, "must be true or false");
    return std::nullopt;
  }
  return flag.As<Napi::Boolean>().Value();
}

std::optional<Napi::Object> read_request(Napi::Env env, Napi::Value request) {
  if (!request.IsObject()) {
    throw_option_error(env, Error_kind::type_error, "request", "must be an object");
    return std::nullopt;
  }
  return request.As<Napi::Object>();
}

}  // namespace plotsift
