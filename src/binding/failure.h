// Errors at the boundary, and the one guard that keeps C++ exceptions out of the runtime.
//
// In:   a failure (kind, code, message, the request field it is about) or a callable that
//       may throw.
// Out:  a JavaScript Error, TypeError or RangeError whose message starts "plotsift: " and
//       which carries a stable `code`, and `option` where a request field is at fault, so
//       the package's error model wraps it without reading its text:
//         ERR_OPTION           a request field of the wrong type or range (TypeError,
//                              RangeError), `option` names the field
//         ERR_IMAGE_TOO_LARGE  an image past the limits of raster/rgba_view.h (RangeError)
//         ERR_OUT_OF_MEMORY    memory ran out (RangeError)
//         ERR_LIMIT            a limit inside the core, such as a result longer than an
//                              array can hold (RangeError)
//         ERR_INTERNAL         any other C++ exception: a fault of plotsift (Error)
// Cost: nothing unless something fails.
#pragma once

#include <napi.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace plotsift {

enum class Error_kind { error, type_error, range_error };

struct Failure {
  Error_kind kind = Error_kind::error;
  const char* code = "ERR_INTERNAL";
  std::string message;  // without the "plotsift: " that every message starts with
  std::string option;   // empty: no request field is at fault
};

Napi::Error error_of(Napi::Env env, const Failure& failure);

// Leaves the failure pending as the call's exception; returns undefined to return at once.
Napi::Value throw_failure(Napi::Env env, const Failure& failure);

// "plotsift: <option> <what>" as ERR_OPTION.
Napi::Value throw_option_error(Napi::Env env, Error_kind kind, const std::string& option,
                               const std::string& what);

// Runs `work` and returns what it threw as a failure: exhausted memory and the core's
// limits (range_error, length_error) are RangeErrors, anything else an Error. `doing`
// completes "out of memory while ...". Plain C++: safe on any thread.
template <typename Work>
std::optional<Failure> failure_of(Work&& work, const char* doing) {
  try {
    work();
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return Failure{Error_kind::range_error,
                   "ERR_OUT_OF_MEMORY",
                   std::string("out of memory while ") + doing,
                   {}};
  } catch (const std::range_error& limit) {
    return Failure{Error_kind::range_error, "ERR_LIMIT", limit.what(), {}};
  } catch (const std::length_error& limit) {
    return Failure{Error_kind::range_error, "ERR_LIMIT", limit.what(), {}};
  } catch (const std::exception& fault) {
    return Failure{Error_kind::error, "ERR_INTERNAL", fault.what(), {}};
  }
}

// A script function body run under failure_of: what it throws becomes the pending exception.
using Callback = Napi::Value (*)(const Napi::CallbackInfo&);
Napi::Value guard(const Napi::CallbackInfo& info, const char* doing, Callback run);

}  // namespace plotsift
