#include "binding/results.h"

#include <cstring>
#include <initializer_list>

namespace plotsift {

namespace {

template <typename Element>
Napi::Value typed_array(Napi::Env env, const std::vector<Element>& values) {
  Napi::TypedArrayOf<Element> array = Napi::TypedArrayOf<Element>::New(env, values.size());
  if (array.IsEmpty()) return Napi::Value();
  if (values.empty()) return array;
  Element* data = array.Data();
  if (data == nullptr) return Napi::Value();
  std::memcpy(data, values.data(), values.size() * sizeof(Element));
  return array;
}

Napi::Value number_list(Napi::Env env, std::initializer_list<double> values) {
  Napi::Array out = Napi::Array::New(env, values.size());
  if (out.IsEmpty()) return Napi::Value();
  uint32_t i = 0;
  for (const double value : values) out.Set(i++, Napi::Number::New(env, value));
  return out;
}

}  // namespace

Napi::Value float64_array(Napi::Env env, const std::vector<double>& values) {
  return typed_array(env, values);
}

Napi::Value uint32_array(Napi::Env env, const std::vector<std::uint32_t>& values) {
  return typed_array(env, values);
}

Napi::Value box_value(Napi::Env env, const raster::Pixel_box& box) {
  return number_list(env, {static_cast<double>(box.x0), static_cast<double>(box.y0),
                           static_cast<double>(box.x1), static_cast<double>(box.y1)});
}

Napi::Value rgb_value(Napi::Env env, const raster::Rgb& rgb) {
  return number_list(env, {rgb.r, rgb.g, rgb.b});
}

Napi::Value coordinate_lists(Napi::Env env, const std::vector<double>& xs,
                             const std::vector<double>& ys) {
  const Napi::Value x = float64_array(env, xs);
  const Napi::Value y = float64_array(env, ys);
  Napi::Object out = Napi::Object::New(env);
  if (x.IsEmpty() || y.IsEmpty() || out.IsEmpty()) return Napi::Value();
  out.Set("xs", x);
  out.Set("ys", y);
  return out;
}

}  // namespace plotsift
