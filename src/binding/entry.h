// A native entry defined once as three steps, exported twice: `name`, which runs on the
// JavaScript thread and returns the value, and `nameAsync`, which returns a promise of
// the same value and runs the work on the runtime's thread pool (async_call.h).
//
// In:   read     (JavaScript thread) the call's arguments as a plain request, or nullopt
//                with an error pending; a bad argument throws at once in both forms
//       work     (any thread) the request, handed over, to a plain result, touching no
//                runtime value; what it throws becomes the call's error (failure.h)
//       convert  (JavaScript thread) the result as a script value; empty when the
//                runtime made none (results.h)
//       held     the objects whose memory the work reads (an image's typed array), kept
//                from the collector until the promise settles; null when the request
//                holds copies only
// Out:  the two script functions on `exports`.
// Cost: the async form adds one pool task; read and convert stay on the JavaScript
//       thread, so only the answer's size is paid there.
#pragma once

#include <napi.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "binding/async_call.h"
#include "binding/failure.h"

namespace plotsift {

template <typename Request, typename Result>
struct Entry {
  const char* doing;  // completes "out of memory while ..."
  std::optional<Request> (*read)(const Napi::CallbackInfo&);
  Result (*work)(Request);
  Napi::Value (*convert)(Napi::Env, const Result&);
  std::vector<Napi::Object> (*held)(const Request&);
};

namespace entry_detail {

template <typename Request, typename Result>
const Entry<Request, Result>& entry_of(const Napi::CallbackInfo& info) {
  return *static_cast<const Entry<Request, Result>*>(info.Data());
}

template <typename Request, typename Result>
Napi::Value run_here(const Napi::CallbackInfo& info) {
  const Entry<Request, Result>& entry = entry_of<Request, Result>(info);
  std::optional<Request> request = entry.read(info);
  if (!request) return info.Env().Undefined();
  return entry.convert(info.Env(), entry.work(std::move(*request)));
}

template <typename Request, typename Result>
Napi::Value run_on_pool(const Napi::CallbackInfo& info) {
  const Entry<Request, Result>& entry = entry_of<Request, Result>(info);
  std::optional<Request> request = entry.read(info);
  if (!request) return info.Env().Undefined();
  // Shared so that the work's function object may be copied; the work runs once and
  // takes the request over.
  const auto shared = std::make_shared<Request>(std::move(*request));
  std::vector<Napi::Object> held;
  if (entry.held != nullptr) held = entry.held(*shared);
  const auto work = entry.work;
  return queue_async<Result>(
      info.Env(), held, entry.doing, [shared, work] { return work(std::move(*shared)); },
      entry.convert);
}

template <typename Request, typename Result>
Napi::Value sync_function(const Napi::CallbackInfo& info) {
  return guard(info, entry_of<Request, Result>(info).doing, run_here<Request, Result>);
}

template <typename Request, typename Result>
Napi::Value async_function(const Napi::CallbackInfo& info) {
  return guard(info, entry_of<Request, Result>(info).doing, run_on_pool<Request, Result>);
}

}  // namespace entry_detail

// `entry` must outlive the module: a static.
template <typename Request, typename Result>
void export_entry(Napi::Env env, Napi::Object exports, const std::string& name,
                  const Entry<Request, Result>& entry) {
  void* data = const_cast<Entry<Request, Result>*>(&entry);
  const std::string async_name = name + "Async";
  exports.Set(name,
              Napi::Function::New(env, entry_detail::sync_function<Request, Result>, name, data));
  exports.Set(async_name, Napi::Function::New(env, entry_detail::async_function<Request, Result>,
                                              async_name, data));
}

}  // namespace plotsift
