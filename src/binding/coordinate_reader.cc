#include "binding/coordinate_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace plotsift {

namespace {

// A view of one argument: a typed array of numbers is read through its data pointer,
// anything else (BigInt arrays included) element by element through the runtime.
class Element_source {
 public:
  Element_source(Napi::Env env, Napi::Value value) : env_(env), value_(value) {
    typed_ = value.IsTypedArray() && !holds_bigints(value);
    refresh();
  }

  bool typed() const { return typed_; }

  // A getter on the other argument can run script code that detaches or shrinks
  // this array's buffer, so the pointer is looked up again before such a read.
  void refresh() {
    if (!typed_) return;
    napi_typedarray_type type = napi_float64_array;
    size_t length = 0;
    void* data = nullptr;
    if (napi_get_typedarray_info(env_, value_, &type, &length, &data, nullptr, nullptr) !=
        napi_ok) {
      length = 0;
    }
    type_ = type;
    length_ = data == nullptr ? 0 : length;
    data_ = data;
  }

  bool in_typed_range(uint32_t index) const { return typed_ && index < length_; }

  double typed_at(uint32_t index) const {
    switch (type_) {
      case napi_int8_array: return static_cast<const int8_t*>(data_)[index];
      case napi_uint8_array:
      case napi_uint8_clamped_array: return static_cast<const uint8_t*>(data_)[index];
      case napi_int16_array: return static_cast<const int16_t*>(data_)[index];
      case napi_uint16_array: return static_cast<const uint16_t*>(data_)[index];
      case napi_int32_array: return static_cast<const int32_t*>(data_)[index];
      case napi_uint32_array: return static_cast<const uint32_t*>(data_)[index];
      case napi_float32_array: return static_cast<const float*>(data_)[index];
      default: return static_cast<const double*>(data_)[index];
    }
  }

  // Elements 0 to count - 1, widened to doubles, in one pass with no per-element switch.
  void copy_prefix(int32_t count, Coordinates& out) const {
    switch (type_) {
      case napi_int8_array: return copy_as<int8_t>(count, out);
      case napi_uint8_array:
      case napi_uint8_clamped_array: return copy_as<uint8_t>(count, out);
      case napi_int16_array: return copy_as<int16_t>(count, out);
      case napi_uint16_array: return copy_as<uint16_t>(count, out);
      case napi_int32_array: return copy_as<int32_t>(count, out);
      case napi_uint32_array: return copy_as<uint32_t>(count, out);
      case napi_float32_array: return copy_as<float>(count, out);
      default: return copy_as<double>(count, out);
    }
  }

  Napi::Value element(uint32_t index) const { return value_.As<Napi::Object>().Get(index); }

  size_t length() const { return length_; }

 private:
  template <typename Element>
  void copy_as(int32_t count, Coordinates& out) const {
    const auto* first = static_cast<const Element*>(data_);
    out.assign(first, first + count);
  }

  static bool holds_bigints(Napi::Value value) {
    const napi_typedarray_type type = value.As<Napi::TypedArray>().TypedArrayType();
    return type == napi_bigint64_array || type == napi_biguint64_array;
  }

  Napi::Env env_;
  Napi::Value value_;
  bool typed_ = false;
  napi_typedarray_type type_ = napi_float64_array;
  size_t length_ = 0;
  const void* data_ = nullptr;
};

// One coordinate: from the data pointer where it lies inside the typed array, else an
// element read and a number conversion, each failure leaving a pending exception.
class Coordinate_read {
 public:
  Coordinate_read(const Element_source& source, uint32_t index)
      : direct_(source.in_typed_range(index)),
        value_(direct_ ? source.typed_at(index) : 0.0),
        element_(direct_ ? Napi::Value() : source.element(index)) {}

  // A failed read yields an empty value with no environment, on which any further
  // call would abort the process: it counts as 0.0, its exception already pending.
  double number() const {
    if (direct_) return value_;
    if (element_.IsEmpty()) return 0.0;
    return element_.As<Napi::Number>().DoubleValue();
  }

 private:
  bool direct_;
  double value_;
  Napi::Value element_;
};

size_t capacity_hint(const Element_source& xs, double count) {
  if (!xs.typed()) return 0;
  return static_cast<size_t>(std::min(static_cast<double>(xs.length()), std::ceil(count)));
}

// While both arguments are typed arrays no script code can run between the reads,
// so their leading in-range elements are copied in one pass.
int32_t copy_typed_prefix(const Element_source& xs, const Element_source& ys, double count,
                          Coordinate_lists& lists) {
  if (!xs.typed() || !ys.typed()) return 0;
  const double in_range = std::min({std::ceil(count), static_cast<double>(xs.length()),
                                    static_cast<double>(ys.length()), 2147483647.0});
  const auto n = static_cast<int32_t>(in_range);
  xs.copy_prefix(n, lists.x);
  ys.copy_prefix(n, lists.y);
  return n;
}

}  // namespace

Coordinate_lists read_coordinates(Napi::Env env, Napi::Value xs, Napi::Value ys, double count) {
  Coordinate_lists lists;
  if (!(count > 0.0)) return lists;
  Element_source x_source(env, xs);
  Element_source y_source(env, ys);
  int32_t i = copy_typed_prefix(x_source, y_source, count, lists);
  if (!(static_cast<double>(i) < count)) return lists;
  lists.x.reserve(capacity_hint(x_source, count));
  lists.y.reserve(capacity_hint(x_source, count));
  do {
    x_source.refresh();
    const Coordinate_read x_read(x_source, static_cast<uint32_t>(i));
    y_source.refresh();
    const Coordinate_read y_read(y_source, static_cast<uint32_t>(i));
    lists.x.push_back(x_read.number());
    lists.y.push_back(y_read.number());
    if (env.IsExceptionPending()) return lists;
    if (i == std::numeric_limits<int32_t>::max()) {
      throw std::length_error("count exceeds the 2147483647 elements that one call can read");
    }
    ++i;
  } while (static_cast<double>(i) < count);
  return lists;
}

}  // namespace plotsift
