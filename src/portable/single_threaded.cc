// Linked into the prebuilt binary only, beside the static C++ runtime. That runtime was
// compiled against a C library that tells it, through this flag (glibc 2.32 and later),
// when the process has a single thread, so that reference counts may skip their atomic
// operations. Its own copy, always 0 ("threads may exist"), keeps those counts atomic
// and spares the binary a dependency on that C library version: the binary then runs
// on glibc 2.14 and later.
extern "C" {
__attribute__((visibility("hidden"))) char __libc_single_threaded = 0;
}
