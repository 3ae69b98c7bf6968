/*
 * Checks the arguments of the pixel selection and colour count calls, runs the raster code on the
 * image's bytes in place and packs what it finds into typed arrays. A check that fails leaves a
 * script exception pending and yields nullopt, at which the caller returns at once, so the raster
 * code sees only arguments that passed. The synchronous and asynchronous selections share the
 * checked request and the packing of the result; they differ in the thread that scans and in how a
 * result or failure reaches the script.
 */
#include "binding/pixel_selection.h"

#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "raster/color_counts.h"
#include "raster/color_selection.h"

namespace plotsift {

namespace {

// The exception is only marked pending and C++ runs on, so the caller must return without further
// work; the script sees the throw once the native call ends.
Napi::Value throw_type_error(Napi::Env env, const std::string& what) {
  Napi::TypeError::New(env, what).ThrowAsJavaScriptException();
  return env.Undefined();
}

Napi::Value throw_range_error(Napi::Env env, const std::string& what) {
  Napi::RangeError::New(env, what).ThrowAsJavaScriptException();
  return env.Undefined();
}

// True for a number without a fraction in low to high: 3 passes, 3.5 becomes 3 in the cast and
// fails. A missing argument reads as undefined and fails too. The range test has to come before
// the cast, since it stops NaN and the infinities, which no long long can hold.
bool is_int(const Napi::Value& value, double low, double high) {
  if (!value.IsNumber()) return false;
  const double number = value.As<Napi::Number>().DoubleValue();
  return number >= low && number <= high &&
         number == static_cast<double>(static_cast<long long>(number));
}

// Checks nothing itself: is_int must have accepted the argument with limits that fit an int.
int int_at(const Napi::CallbackInfo& info, size_t index) {
  return static_cast<int>(info[index].As<Napi::Number>().Int64Value());
}

// Arguments 0-2 as an image view over the array's own bytes, or nullopt with a
// TypeError pending.
std::optional<raster::Rgba_view> image_view(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  constexpr double k_largest_side = std::numeric_limits<int>::max();
  const bool sides = is_int(info[1], 0, k_largest_side) && is_int(info[2], 0, k_largest_side);
  if (!info[0].IsTypedArray() || !sides) {
    throw_type_error(env, "image must be RGBA bytes with a whole width and height");
    return std::nullopt;
  }
  const Napi::TypedArray array = info[0].As<Napi::TypedArray>();
  const napi_typedarray_type type = array.TypedArrayType();
  if (type != napi_uint8_array && type != napi_uint8_clamped_array) {
    throw_type_error(env, "image.data must be a Uint8Array, Uint8ClampedArray or Buffer");
    return std::nullopt;
  }
  raster::Rgba_view view{nullptr, int_at(info, 1), int_at(info, 2)};
  // The length is divided, so the byte count is never multiplied out. A 2 x 2 image needs 16
  // bytes; 15 give 15 / 4 = 3, below 4 pixels, and are refused.
  if (array.ByteLength() / 4 < view.pixel_count()) {
    throw_type_error(env, "image.data holds fewer than width x height x 4 bytes");
    return std::nullopt;
  }
  // A typed array may start part-way into its buffer, as a Buffer often does, so its offset is
  // added to the buffer's start.
  view.data = static_cast<const std::uint8_t*>(array.ArrayBuffer().Data()) + array.ByteOffset();
  return view;
}

// Four integer arguments from `first` on as a box; any int is allowed (it is clipped).
std::optional<raster::Pixel_box> box_at(const Napi::CallbackInfo& info, size_t first) {
  constexpr double k_low = std::numeric_limits<int>::min();
  constexpr double k_high = std::numeric_limits<int>::max();
  // Stops at the first bad value, so one exception is raised. The order of the corners is not
  // checked here.
  for (size_t i = first; i < first + 4; ++i) {
    if (!is_int(info[i], k_low, k_high)) {
      throw_type_error(info.Env(), "the box must be four whole numbers");
      return std::nullopt;
    }
  }
  return raster::Pixel_box{int_at(info, first), int_at(info, first + 1), int_at(info, first + 2),
                           int_at(info, first + 3)};
}

Napi::Float64Array float64_array(Napi::Env env, const Coordinates& values) {
  Napi::Float64Array array = Napi::Float64Array::New(env, values.size());
  // An empty vector may have a null data pointer, which memcpy must not be given.
  if (!values.empty()) std::memcpy(array.Data(), values.data(), values.size() * sizeof(double));
  return array;
}

// The arguments of a selection, checked.
struct Selection_request {
  // Points into the script's array and owns no bytes, so the request must not outlive that array.
  raster::Rgba_view image;
  raster::Rgb color;
  double tolerance = 0;
  raster::Pixel_box box;
  std::size_t limit = 0;
};

// Arguments 0-11 as a request, or nullopt with a TypeError pending.
std::optional<Selection_request> selection_request(const Napi::CallbackInfo& info) {
  const auto image = image_view(info);
  if (!image) return std::nullopt;
  const bool channels =
      is_int(info[3], 0, 255) && is_int(info[4], 0, 255) && is_int(info[5], 0, 255);
  // The tolerance need only be a number, so fractions, negatives and NaN pass through to the
  // selection. The limit's upper bound is 2^53 - 1, up to which a double holds every whole number
  // exactly.
  if (!channels || !info[6].IsNumber() || !is_int(info[11], 0, 9007199254740991.0)) {
    throw_type_error(info.Env(), "the colour, tolerance and limit must be numbers");
    return std::nullopt;
  }
  const auto box = box_at(info, 7);
  if (!box) return std::nullopt;
  return Selection_request{*image, raster::Rgb{int_at(info, 3), int_at(info, 4), int_at(info, 5)},
                           info[6].As<Napi::Number>().DoubleValue(), *box,
                           static_cast<std::size_t>(info[11].As<Napi::Number>().Int64Value())};
}

raster::Selection selected(const Selection_request& request) {
  return raster::select_color(request.image, request.color, request.tolerance, request.box,
                              request.limit);
}

Napi::Value selection_value(Napi::Env env, const raster::Selection& found) {
  // Tested before the lists are read, so a selection over the limit is never handed out as a
  // partial result.
  if (found.over_limit) return env.Null();
  Napi::Object result = Napi::Object::New(env);
  result.Set("xs", float64_array(env, found.xs));
  result.Set("ys", float64_array(env, found.ys));
  return result;
}

Napi::Value run_select(const Napi::CallbackInfo& info) {
  const auto request = selection_request(info);
  if (!request) return info.Env().Undefined();
  return selection_value(info.Env(), selected(*request));
}

// One selection on the runtime's thread pool; the image's array is held until it ends.
class Selection_work : public Napi::AsyncWorker {
 public:
  Selection_work(Napi::Env env, Napi::Object data, const Selection_request& request)
      : Napi::AsyncWorker(env),
        deferred_(Napi::Promise::Deferred::New(env)),
        data_(Napi::Persistent(data)),
        request_(request) {}

  Napi::Promise promise() const { return deferred_.Promise(); }

  // Runs off the script's thread, where no runtime call is allowed: it touches only the plain C++
  // request and result. SetError stores the message, and OnError then runs in place of OnOK, back
  // on the script's thread.
  void Execute() override {
    try {
      found_ = selected(request_);
    } catch (const std::bad_alloc&) {
      SetError("out of memory while selecting the pixels of the colour");
    }
  }
  void OnOK() override { deferred_.Resolve(selection_value(Env(), found_)); }
  void OnError(const Napi::Error& error) override {
    deferred_.Reject(Napi::RangeError::New(Env(), error.Message()).Value());
  }

 private:
  Napi::Promise::Deferred deferred_;
  // The request's view is a bare pointer into this array, so this reference keeps the array from
  // being collected while the scan reads it.
  Napi::ObjectReference data_;
  Selection_request request_;
  raster::Selection found_;
};

Napi::Value run_select_async(const Napi::CallbackInfo& info) {
  // Bad arguments throw from the call itself; they do not reject a promise.
  const auto request = selection_request(info);
  if (!request) return info.Env().Undefined();
  // Not deleted here: an AsyncWorker deletes itself once OnOK or OnError has run.
  auto* work = new Selection_work(info.Env(), info[0].As<Napi::Object>(), *request);
  const Napi::Promise promise = work->promise();
  work->Queue();
  return promise;
}

Napi::Value run_count(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const auto image = image_view(info);
  if (!image) return env.Undefined();
  const auto box = box_at(info, 3);
  if (!box) return env.Undefined();
  if (!is_int(info[7], 0, 4294967295.0) || !is_int(info[8], -1, 0xFFFFFF)) {
    return throw_type_error(env, "top and nearestTo must be whole numbers");
  }
  if (image->pixel_count() > 0xFFFFFFFFu) {
    return throw_range_error(env, "image holds more pixels than the colour count can index");
  }
  const auto top = static_cast<std::size_t>(info[7].As<Napi::Number>().Int64Value());
  const int target = int_at(info, 8);
  std::optional<raster::Rgb> nearest_to;
  // Splits 0xRRGGBB into channels: 0x1E90FF gives 30, 144 and 255. Since 0 is black, a real
  // target, only -1 can mean that there is none, and nearest_to then stays empty.
  if (target >= 0) nearest_to = raster::Rgb{target >> 16, (target >> 8) & 255, target & 255};
  const std::vector<raster::Color_count> counts =
      raster::count_colors(*image, *box, top, nearest_to);
  Napi::Uint32Array colors = Napi::Uint32Array::New(env, counts.size());
  Coordinates pixels, xs, ys;
  // The four arrays run in parallel: element i of each describes the same colour.
  for (size_t i = 0; i < counts.size(); ++i) {
    colors[i] = counts[i].rgb;
    pixels.push_back(static_cast<double>(counts[i].pixels));
    xs.push_back(counts[i].first_x);
    ys.push_back(counts[i].first_y);
  }
  Napi::Object result = Napi::Object::New(env);
  result.Set("colors", colors);
  result.Set("pixels", float64_array(env, pixels));
  result.Set("xs", float64_array(env, xs));
  result.Set("ys", float64_array(env, ys));
  return result;
}

// No C++ exception may cross into the runtime: exhausted memory becomes a RangeError.
template <Napi::Value (*run)(const Napi::CallbackInfo&)>
Napi::Value guarded(const Napi::CallbackInfo& info, const char* what) {
  // For the asynchronous call this covers only the setup; the scan itself runs later and catches
  // its own exhausted memory in Execute.
  try {
    return run(info);
  } catch (const std::bad_alloc&) {
    return throw_range_error(info.Env(), std::string("out of memory while ") + what);
  }
}

Napi::Value select_pixels(const Napi::CallbackInfo& info) {
  return guarded<run_select>(info, "selecting the pixels of the colour");
}

Napi::Value select_pixels_async(const Napi::CallbackInfo& info) {
  return guarded<run_select_async>(info, "starting the selection of the pixels of the colour");
}

Napi::Value count_colors(const Napi::CallbackInfo& info) {
  return guarded<run_count>(info, "counting the colours");
}

}  // namespace

void export_pixel_selection(Napi::Env env, Napi::Object exports) {
  // The name is given twice: once as the export's key, once as the function's own name property.
  exports.Set("selectPixels", Napi::Function::New(env, select_pixels, "selectPixels"));
  exports.Set("selectPixelsAsync",
              Napi::Function::New(env, select_pixels_async, "selectPixelsAsync"));
  exports.Set("countColors", Napi::Function::New(env, count_colors, "countColors"));
}

}  // namespace plotsift
