// Size-classed free lists over malloc, shared by every thread behind a spin lock (objects are
// made on the main thread; the lock only keeps a stray worker-thread block safe).
#include "platform/core/BlockPool.h"

#include <atomic>
#include <cstdlib>

namespace eng {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolOn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolOn = false;
#else
constexpr bool kPoolOn = true;
#endif
#else
constexpr bool kPoolOn = true;
#endif

struct FreeBlock {
  FreeBlock* next;
};

constexpr std::size_t kClasses = BlockPool::kMaxBlock / BlockPool::kGranule;

// Plain data with constant initialisation: usable before and after every other static, and the
// waiting blocks stay reachable from it, so a leak checker does not report them.
struct Lists {
  std::atomic_flag lock = ATOMIC_FLAG_INIT;
  FreeBlock* head[kClasses] = {};
  std::size_t waiting = 0;
};
constinit Lists gLists;

std::size_t ClassOf(std::size_t bytes) { return (bytes + BlockPool::kGranule - 1) / BlockPool::kGranule - 1; }

struct Guard {
  Guard() {
    while (gLists.lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Guard() { gLists.lock.clear(std::memory_order_release); }
};

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (!kPoolOn || bytes > kMaxBlock) return ::operator new(bytes);
  const std::size_t c = ClassOf(bytes);
  {
    Guard g;
    if (FreeBlock* b = gLists.head[c]) {
      gLists.head[c] = b->next;
      --gLists.waiting;
      return b;
    }
  }
  return ::operator new((c + 1) * kGranule);
}

void BlockPool::Free(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (!kPoolOn || bytes > kMaxBlock) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(bytes);
  Guard g;
  auto* b = static_cast<FreeBlock*>(block);
  b->next = gLists.head[c];
  gLists.head[c] = b;
  ++gLists.waiting;
}

bool BlockPool::Enabled() { return kPoolOn; }

std::size_t BlockPool::FreeBlocks() {
  Guard g;
  return gLists.waiting;
}

}  // namespace eng
