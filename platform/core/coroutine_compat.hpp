#pragma once
// <coroutine> for every standard library we build with. The libc++ of the web toolchain
// (emscripten 3.1.6, libc++ 13) still keeps the coroutine support in <experimental/coroutine>;
// its names are brought into std here so that the rest of the code uses std:: throughout.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
