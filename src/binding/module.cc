// Registration with the runtime: one static module record, handed to the runtime by
// a static initialiser when the shared library is loaded; the runtime then calls
// __napi_Init, which installs "trace" and the image functions beside it.
#include <napi.h>

#include "binding/analysis.h"
#include "binding/chart_analysis.h"
#include "binding/evidence.h"
#include "binding/pixel_selection.h"
#include "binding/trace.h"
#include "binding/upright.h"

namespace {

Napi::Object Init(Napi::Env env, Napi::Object exports) {
  // Creates the function with an empty name and attaches the finalizer that frees its
  // callback record; on failure the record is freed and an exception left pending.
  const Napi::Function trace = Napi::Function::New(env, plotsift::trace);
  exports.Set(Napi::String::New(env, "trace"), trace);
  plotsift::export_analysis(env, exports);
  plotsift::export_chart_analysis(env, exports);
  plotsift::export_evidence(env, exports);
  plotsift::export_pixel_selection(env, exports);
  plotsift::export_trace_async(env, exports);
  plotsift::export_upright(env, exports);
  return exports;
}

// The registration name the runtime calls, reserved spelling and all.
napi_value __napi_Init(napi_env env, napi_value exports) {  // NOLINT(bugprone-reserved-identifier)
  return Init(Napi::Env(env), Napi::Object(env, exports));
}

// By hand, not with NODE_API_MODULE (which exports napi_register_module_v1 instead): the
// addon registers this record, named "siftmod", from a static initialiser at load.
napi_module module_record = {
    1,            // nm_version
    0,            // nm_flags
    __FILE__,     // nm_filename
    __napi_Init,  // nm_register_func
    "siftmod",    // nm_modname
    nullptr,      // nm_priv
    {nullptr, nullptr, nullptr, nullptr},
};

struct Module_registration {
  Module_registration() { napi_module_register(&module_record); }
};

const Module_registration registration;

}  // namespace

// A library still loaded from an earlier load (by a worker thread that has ended, when
// the library cannot be unloaded) runs no static initialiser again; the runtime then
// looks for this symbol instead.
extern "C" NAPI_MODULE_EXPORT napi_value napi_register_module_v1(napi_env env, napi_value exports) {
  return __napi_Init(env, exports);
}
