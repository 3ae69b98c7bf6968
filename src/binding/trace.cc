#include "binding/trace.h"

#include <algorithm>
#include <string>

#include "binding/coordinate_reader.h"
#include "binding/failure.h"
#include "dispatch/autotrace.h"

namespace plotsift {

namespace {

// The mode is compared only up to its first NUL byte. A failed conversion (a Symbol,
// or an exception already pending) leaves an empty value: the mode is then "".
std::string mode_name(Napi::Value mode) {
  const Napi::String text = mode.ToString();
  if (text.IsEmpty()) return std::string();
  const std::string bytes = text.Utf8Value();
  return std::string(bytes.c_str());
}

// Each number is a new handle; a scope per block of them keeps a long result from
// holding millions of handles at once.
void store_numbers(Napi::Env env, Napi::Array& result, uint32_t first, const Coordinates& values) {
  constexpr size_t k_block = 4096;
  for (size_t start = 0; start < values.size(); start += k_block) {
    const Napi::HandleScope scope(env);
    const size_t end = std::min(values.size(), start + k_block);
    for (size_t i = start; i < end; ++i) {
      result.Set(first + static_cast<uint32_t>(i), Napi::Number::New(env, values[i]));
    }
  }
}

Napi::Value joined_results(Napi::Env env, const Coordinates& xs, const Coordinates& ys) {
  const auto total = static_cast<uint32_t>(xs.size() + ys.size());
  Napi::Array result = Napi::Array::New(env, total);
  store_numbers(env, result, 0, xs);
  store_numbers(env, result, static_cast<uint32_t>(xs.size()), ys);
  return result;
}

Napi::Value run_trace(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const Napi::Value xs = info[0];
  const Napi::Value ys = info[1];
  const double count = info[2].As<Napi::Number>().DoubleValue();
  const double size = info[3].As<Napi::Number>().DoubleValue();
  const std::string mode = mode_name(info[4]);
  const double fraction = info[5].As<Napi::Number>().DoubleValue();
  if (env.IsExceptionPending()) return env.Undefined();
  Coordinate_lists lists = read_coordinates(env, xs, ys, count);
  if (env.IsExceptionPending()) return env.Undefined();
  const Autotrace autotrace(std::move(lists.x), std::move(lists.y), size, mode, fraction);
  const Coordinates& x_results = autotrace.x_autotrace_func();
  const Coordinates& y_results = autotrace.y_autotrace_func();
  if (x_results.size() + y_results.size() > 0xFFFFFFFFu) {
    return throw_failure(env, Failure{Error_kind::range_error,
                                      "ERR_LIMIT",
                                      "the result holds more numbers than an array can",
                                      {}});
  }
  return joined_results(env, x_results, y_results);
}

}  // namespace

Napi::Value trace(const Napi::CallbackInfo& info) {
  return guard(info, "tracing this series", run_trace);
}

}  // namespace plotsift
