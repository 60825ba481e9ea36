// The one place the engine reaches the coroutine library.
//
// Standard libraries that ship C++20 coroutines provide <coroutine>; the browser toolchain's older
// standard library has only <experimental/coroutine>, with the same types one namespace deeper.
// Everything else in the engine names them through platform::coro so that both build unchanged.
// That older coroutine_handle's resume() and destroy() are not const members, so a handle that is
// resumed or destroyed is never held in a const variable.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>

namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace platform::coro

#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>

namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace platform::coro

#else
#error "This toolchain provides neither <coroutine> nor <experimental/coroutine>."
#endif
