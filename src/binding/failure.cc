#include "binding/failure.h"

namespace plotsift {

Napi::Error error_of(Napi::Env env, const Failure& failure) {
  const std::string message = "plotsift: " + failure.message;
  Napi::Error error = failure.kind == Error_kind::type_error ? Napi::TypeError::New(env, message)
                      : failure.kind == Error_kind::range_error
                          ? Napi::RangeError::New(env, message)
                          : Napi::Error::New(env, message);
  // A stopping environment makes no objects: the error is then empty and dropped.
  if (error.IsEmpty()) return error;
  error.Set("code", Napi::String::New(env, failure.code));
  if (!failure.option.empty()) error.Set("option", Napi::String::New(env, failure.option));
  return error;
}

Napi::Value throw_failure(Napi::Env env, const Failure& failure) {
  const Napi::Error error = error_of(env, failure);
  if (!error.IsEmpty()) error.ThrowAsJavaScriptException();
  return env.Undefined();
}

Napi::Value throw_option_error(Napi::Env env, Error_kind kind, const std::string& option,
                               const std::string& what) {
  return throw_failure(env, Failure{kind, "ERR_OPTION", option + " " + what, option});
}

Napi::Value guard(const Napi::CallbackInfo& info, const char* doing, Callback run) {
  Napi::Value result;
  const std::optional<Failure> failure = failure_of([&] { result = run(info); }, doing);
  if (failure) return throw_failure(info.Env(), *failure);
  return result;
}

}  // namespace plotsift
