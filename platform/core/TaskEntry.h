// Engine-private: the scheduler's record of one running sequence.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/BlockPool.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Task.h"

namespace eng {

class Component;

struct TaskEntry : Pooled {
  uint64_t id = 0;
  Component* owner = nullptr;
  Task::Handle root;            // owns the coroutine frames; empty once the entry is over
  co::coroutine_handle<> leaf;  // the innermost sequence, the one to resume
  WaitKind kind = WaitKind::None;
  double wake = 0;
  uint64_t regFrame = 0, regStep = 0, regEof = 0;
  std::function<bool()> condition;
  bool running = false;
  bool cancelled = false;
  bool finished = false;
};

}  // namespace eng
