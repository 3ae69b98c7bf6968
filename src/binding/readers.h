// Checked readers of request fields: the one place where script values become the core's
// images, boxes, colours and numbers. Each returns the value, or nullopt with an ERR_OPTION
// (or ERR_IMAGE_TOO_LARGE) error pending that names the field.
//
// Images: { width, height, data }, data a Uint8Array, Uint8ClampedArray or Buffer (on an
//   ArrayBuffer or a SharedArrayBuffer) of at least width x height x 4 bytes, sides whole
//   numbers within raster::k_largest_side and raster::k_largest_pixel_count.
// Boxes: [x0, y0, x1, y1] in pixels, corners included, as the whole pixels they hold
//   inside the image: columns ceil(x0)..floor(x1), rows ceil(y0)..floor(y1). Any size,
//   sign or infinity is clipped in double before it becomes an int; a reversed box, or
//   one outside the image, holds no pixel; NaN or a non-number is refused.
// Colours: [r, g, b], channels in 0..255 (whole numbers where the caller asks).
// Cost: constant a field; a list of n boxes O(n).
#pragma once

#include <napi.h>

#include <optional>
#include <vector>

#include "raster/pixel_box.h"
#include "raster/rgb.h"
#include "raster/rgba_view.h"

namespace plotsift {

struct Image_argument {
  raster::Rgba_view view;
  // The typed array that owns the bytes, for work that reads them after the call returns.
  Napi::Object data;
};

std::optional<Image_argument> read_image(Napi::Env env, Napi::Value image);

std::optional<raster::Pixel_box> read_box(Napi::Env env, Napi::Value box, const char* option,
                                          const raster::Rgba_view& image);

// A list of boxes, in order, empty ones kept; undefined or null is an empty list.
std::optional<std::vector<raster::Pixel_box>> read_boxes(Napi::Env env, Napi::Value boxes,
                                                         const char* option,
                                                         const raster::Rgba_view& image);

enum class Channels { any, whole };

std::optional<raster::Rgb> read_rgb(Napi::Env env, Napi::Value rgb, const char* option,
                                    Channels channels = Channels::any);

// A list of colours; undefined or null is an empty list.
std::optional<std::vector<raster::Rgb>> read_rgbs(Napi::Env env, Napi::Value rgbs,
                                                  const char* option);

// Any number, NaN and infinities included.
std::optional<double> read_number(Napi::Env env, Napi::Value number, const char* option);

// The largest count a double holds exactly, the ceiling of a count such as maxSelected.
constexpr double k_largest_count = 9007199254740991.0;

// A whole number in low..high.
std::optional<double> read_whole(Napi::Env env, Napi::Value number, const char* option, double low,
                                 double high);

// The numbers of a Float64Array (on any buffer); undefined or null is an empty list.
std::optional<std::vector<double>> read_float64s(Napi::Env env, Napi::Value numbers,
                                                 const char* option);

// true or false; undefined is false.
std::optional<bool> read_flag(Napi::Env env, Napi::Value flag, const char* option);

// The request object of a call, or nullopt with an error pending.
std::optional<Napi::Object> read_request(Napi::Env env, Napi::Value request);

}  // namespace plotsift
