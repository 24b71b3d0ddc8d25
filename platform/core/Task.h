// Timed sequences as C++20 coroutines. A component starts one with StartTask(Foo()); the
// body runs up to its first co_await inside that call, then resumes in later frames:
//   co_await Seconds{0.5f};      engine time (scaled by the engine time scale)
//   co_await RealSeconds{2};     real time, unaffected by any scale
//   co_await NextFrame{};        the next frame
//   co_await EndOfFrame{};       after this frame is drawn
//   co_await NextFixedStep{};    after the next physics step's FixedUpdate calls
//   co_await Until{[&]{ ... }};  the first frame the condition holds
//   co_await OtherSequence();    runs a nested sequence to its end
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/BlockPool.h"
#include "platform/core/Coroutine.h"

namespace eng {

struct TaskEntry;

class Task {
 public:
  struct promise_type {
    co::coroutine_handle<> continuation;
    // Sequence frames are made and ended every shot; the pool recycles them by size.
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::Free(p, bytes); }
    Task get_return_object() { return Task(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle(h) {}
  Task(Task&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle) handle.destroy();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  ~Task() {
    if (handle) handle.destroy();
  }
  Handle Release() { return std::exchange(handle, {}); }
  bool Valid() const { return static_cast<bool>(handle); }

  // Awaiting a Task runs it as a nested step of the current sequence.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    co::coroutine_handle<> await_suspend(co::coroutine_handle<> parent) noexcept {
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {handle}; }
  Awaiter operator co_await() const&& noexcept { return {handle}; }

 private:
  Handle handle;
};

// Identifies a started sequence; stays valid (and reads as not running) after it ends.
struct TaskHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, NextFixedStep, Until };

namespace detail {
// Registers the wait on the sequence that is running now.
void SuspendCurrent(co::coroutine_handle<> leaf, WaitKind kind, double amount, std::function<bool()> pred);
}  // namespace detail

struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::Seconds, seconds, {}); }
  void await_resume() const noexcept {}
};
struct RealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::RealSeconds, seconds, {}); }
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::NextFrame, 0, {}); }
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::EndOfFrame, 0, {}); }
  void await_resume() const noexcept {}
};
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::NextFixedStep, 0, {}); }
  void await_resume() const noexcept {}
};
// Waits at least one frame, then until the condition holds (checked once per frame).
struct Until {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::Until, 0, condition); }
  void await_resume() const noexcept {}
};

}  // namespace eng
