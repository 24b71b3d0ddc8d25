// Recycled storage for the small blocks the frame makes and drops by the hundred: objects,
// components, liveness tokens, sequence frames. A freed block waits on a free list of its size
// and the next block of that size reuses it, so a match that keeps spawning and removing shots
// reaches a steady state with no heap allocation per frame.
#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace eng {

class BlockPool {
 public:
  // Blocks above this size go to the heap directly; the frame's hot blocks are all below it.
  static constexpr std::size_t kMaxBlock = 2048;
  static constexpr std::size_t kGranule = 16;

  static void* Allocate(std::size_t bytes);
  // `bytes` must be the size the block was allocated with.
  static void Free(void* block, std::size_t bytes) noexcept;
  // False in sanitizer builds: there every block goes to the heap and back, so a use after free
  // is caught where it happens instead of landing in a recycled block.
  static bool Enabled();
  // Blocks waiting on the free lists (for tests and the benchmark's report).
  static std::size_t FreeBlocks();
};

// Class-scope allocation through the pool. A type derives from this (its deleting destructor
// passes the dynamic size, so derived classes of any size share it).
struct Pooled {
  static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::Free(p, bytes); }
  // Pool blocks are only 16-byte aligned: a more strictly aligned type goes to the heap.
  static void* operator new(std::size_t bytes, std::align_val_t a) { return ::operator new(bytes, a); }
  // The unsized global form: clang offers the sized one only with -fsized-deallocation.
  static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }
};

// A standard allocator over the pool, for std::allocate_shared and node containers.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= BlockPool::kGranule, "pool blocks are 16-byte aligned");
    return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

// A vector whose buffers come from the pool: for lists that objects made every frame own or
// that a hot query hands back.
template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace eng
