// Routines: C++20 coroutines owned by a behaviour. A routine awaits a number of seconds of game
// time, the next frame, a condition, or an HTTP request, and ends when its object is deactivated
// or destroyed. Routines are resumed by the engine once per frame, after the timed calls.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#define ZEL_COROUTINE_NS std
#else
// The browser toolchain's C++ library still keeps coroutines under std::experimental.
#include <experimental/coroutine>
#define ZEL_COROUTINE_NS std::experimental
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#if __has_include(<source_location>)
#include <source_location>
#define ZEL_HAS_SOURCE_LOCATION 1
#endif

namespace zel {

namespace co {
using ZEL_COROUTINE_NS::coroutine_handle;
using ZEL_COROUTINE_NS::suspend_always;
}  // namespace co

using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type {
    // The routine's function, for tools that list what is pending ("Blaster::Sweep").
#ifdef ZEL_HAS_SOURCE_LOCATION
    explicit promise_type(std::source_location where = std::source_location::current())
        : function(where.function_name()) {}
#else
    // The browser toolchain's library has no source_location; the compiler's builtin names the
    // function without its class.
    explicit promise_type(const char* where = __builtin_FUNCTION()) : function(where) {}
#endif
    std::function<bool()> ready;  // the current wait is over when this returns true
    const char* function;
    double wakeAt = -1;  // engine time a WaitForSeconds ends; -1 for any other wait
    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

// co_await WaitForSeconds{1.5f};
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame{};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().ready = [] { return true; };
  }
  void await_resume() const noexcept {}
};

// co_await WaitUntil{[&] { return done; }};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const { h.promise().ready = condition; }
  void await_resume() const noexcept {}
};

}  // namespace zel
