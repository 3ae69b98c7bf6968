// One native call off the JavaScript thread: plain C++ work runs on the runtime's thread
// pool and a promise settles with its result on the JavaScript thread.
//
// In:   the objects whose memory the work reads (an image's typed array: held until the
//       promise settles, so the collector keeps them), what the work is doing (for the
//       out-of-memory message), the work (returns a Result; runs on a pool thread and must
//       not touch the runtime) and a conversion of the Result to a script value (on the
//       JavaScript thread).
// Out:  the promise. It rejects with the guard's error when the work or the conversion
//       throws, or with the exception the conversion left pending.
// Cost: one pool task; the conversion is the only part on the JavaScript thread.
#pragma once

#include <napi.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "binding/failure.h"

namespace plotsift {

template <typename Result>
class Async_call final : public Napi::AsyncWorker {
 public:
  using Work = std::function<Result()>;
  using Convert = std::function<Napi::Value(Napi::Env, const Result&)>;

  Async_call(Napi::Env env, const std::vector<Napi::Object>& held, const char* doing, Work work,
             Convert convert)
      : Napi::AsyncWorker(env),
        deferred_(Napi::Promise::Deferred::New(env)),
        doing_(doing),
        work_(std::move(work)),
        convert_(std::move(convert)) {
    for (const Napi::Object& object : held) held_.push_back(Napi::Persistent(object));
  }

  Napi::Promise promise() const { return deferred_.Promise(); }

  void Execute() override {
    failure_ = failure_of([&] { result_.emplace(work_()); }, doing_);
  }

  void OnOK() override {
    const Napi::Env env = Env();
    if (!failure_) {
      Napi::Value value;
      failure_ = failure_of([&] { value = convert_(env, *result_); }, doing_);
      if (!failure_ && env.IsExceptionPending()) {
        deferred_.Reject(env.GetAndClearPendingException().Value());
        return;
      }
      if (!failure_ && !value.IsEmpty()) {
        deferred_.Resolve(value);
        return;
      }
    }
    if (failure_) {
      const Napi::Error error = error_of(env, *failure_);
      if (!error.IsEmpty()) deferred_.Reject(error.Value());
    }
  }

 private:
  Napi::Promise::Deferred deferred_;
  std::vector<Napi::ObjectReference> held_;
  const char* doing_;
  Work work_;
  Convert convert_;
  std::optional<Result> result_;
  std::optional<Failure> failure_;
};

// Queues the work and returns its promise (undefined, with an exception pending, when the
// runtime could not start it).
template <typename Result>
Napi::Value queue_async(Napi::Env env, const std::vector<Napi::Object>& held, const char* doing,
                        std::function<Result()> work,
                        std::function<Napi::Value(Napi::Env, const Result&)> convert) {
  auto* call = new Async_call<Result>(env, held, doing, std::move(work), std::move(convert));
  if (env.IsExceptionPending()) {
    delete call;
    return env.Undefined();
  }
  const Napi::Promise promise = call->promise();
  call->Queue();
  return promise;
}

}  // namespace plotsift
