// The block pool hands a freed block to the next request of its size class, and only then; big
// blocks and sanitizer builds go straight to the heap.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/core/BlockPool.h"
#include "platform/core/World.h"

namespace {
using eng::BlockPool;

TEST(BlockPoolTest, AFreedBlockIsReusedBySameClassRequestsOnly) {
  if (!BlockPool::Enabled()) GTEST_SKIP() << "sanitizer build: every block comes from the heap";
  struct Case {
    std::size_t freed, next;
    bool reused;
  };
  const Case cases[] = {
      {24, 24, true},                                               // same size
      {17, 32, true},                                               // same 16-byte class
      {16, 17, false},                                              // the next class up
      {BlockPool::kMaxBlock, BlockPool::kMaxBlock, true},           // the largest pooled size
      {BlockPool::kMaxBlock + 1, BlockPool::kMaxBlock + 1, false},  // heap blocks are not kept
  };
  for (const Case& c : cases) {
    void* a = BlockPool::Allocate(c.freed);
    const std::size_t waiting = BlockPool::FreeBlocks();
    BlockPool::Free(a, c.freed);
    EXPECT_EQ(BlockPool::FreeBlocks(), waiting + (c.freed <= BlockPool::kMaxBlock ? 1 : 0)) << c.freed;
    void* b = BlockPool::Allocate(c.next);
    // A heap block may come back at the same address by chance; only a kept one must.
    if (c.reused) {
      EXPECT_EQ(b, a) << c.freed << " then " << c.next;
    } else if (c.freed <= BlockPool::kMaxBlock) {
      EXPECT_NE(b, a) << c.freed << " then " << c.next;
    }
    BlockPool::Free(b, c.next);
  }
}

struct Marker : eng::Component {
  int value = 0;
};

TEST(BlockPoolTest, AHandleToARecycledComponentReadsEmpty) {
  eng::World world;
  Marker* first = world.CreateObject("first").Add<Marker>();
  first->value = 1;
  eng::Ref<Marker> old(first);
  world.Destroy(first->GetObject());
  world.RunFrame(1.f / 60, 1.0 / 60);  // freed at the end of the frame

  Marker* next = world.CreateObject("next").Add<Marker>();
  if (BlockPool::Enabled()) {
    ASSERT_EQ(next, first) << "the pool reuses the freed component's block";
  }
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_FALSE(old.Is(next));
  EXPECT_FALSE(old == eng::Ref<Marker>(next));
  EXPECT_EQ(eng::Ref<Marker>(next)->value, 0);
}

}  // namespace
