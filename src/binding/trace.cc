#include "binding/trace.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "binding/coordinate_reader.h"
#include "binding/entry.h"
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

struct Trace_request {
  Coordinate_lists lists;
  double size = 0;
  std::string mode;
  double fraction = 0;
};

// The six arguments in the script's order: count, size, mode, fraction, then the
// coordinates; nullopt at the first pending exception.
std::optional<Trace_request> trace_request(const Napi::CallbackInfo& info) {
  const Napi::Env env = info.Env();
  const Napi::Value xs = info[0];
  const Napi::Value ys = info[1];
  const double count = info[2].As<Napi::Number>().DoubleValue();
  const double size = info[3].As<Napi::Number>().DoubleValue();
  const std::string mode = mode_name(info[4]);
  const double fraction = info[5].As<Napi::Number>().DoubleValue();
  if (env.IsExceptionPending()) return std::nullopt;
  Coordinate_lists lists = read_coordinates(env, xs, ys, count);
  if (env.IsExceptionPending()) return std::nullopt;
  return Trace_request{std::move(lists), size, mode, fraction};
}

Coordinate_lists traced(Coordinate_lists lists, double size, const std::string& mode,
                        double fraction) {
  Extraction found = autotrace(std::move(lists.x), std::move(lists.y), size, mode, fraction);
  return {std::move(found.x), std::move(found.y)};
}

Napi::Value trace_value(Napi::Env env, const Coordinate_lists& results) {
  if (results.x.size() + results.y.size() > 0xFFFFFFFFu) {
    return throw_failure(env, Failure{Error_kind::range_error,
                                      "ERR_LIMIT",
                                      "the result holds more numbers than an array can",
                                      {}});
  }
  return joined_results(env, results.x, results.y);
}

Napi::Value run_trace(const Napi::CallbackInfo& info) {
  std::optional<Trace_request> request = trace_request(info);
  if (!request) return info.Env().Undefined();
  return trace_value(info.Env(), traced(std::move(request->lists), request->size, request->mode,
                                        request->fraction));
}

Coordinate_lists traced_request(Trace_request request) {
  return traced(std::move(request.lists), request.size, request.mode, request.fraction);
}

const Entry<Trace_request, Coordinate_lists> trace_entry{"tracing this series", trace_request,
                                                         traced_request, trace_value, nullptr};

}  // namespace

Napi::Value trace(const Napi::CallbackInfo& info) {
  return guard(info, "tracing this series", run_trace);
}

void export_trace_async(Napi::Env env, Napi::Object exports) {
  void* data = const_cast<Entry<Trace_request, Coordinate_lists>*>(&trace_entry);
  exports.Set("traceAsync", Napi::Function::New(
                                env, entry_detail::async_function<Trace_request, Coordinate_lists>,
                                "traceAsync", data));
}

}  // namespace plotsift
