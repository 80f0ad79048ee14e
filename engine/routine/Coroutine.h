// <coroutine>, or its older std::experimental form where the standard library still lacks the
// C++20 header (libc++ 13, which the browser build's compiler ships). Include this instead of
// <coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
