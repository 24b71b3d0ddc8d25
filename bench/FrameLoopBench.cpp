// The headless frame loop with 10,000 live components: time per frame, and heap allocations
// per frame after warm-up (counted by replacing the global operator new in this binary),
// which must be zero in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/AllocationCount.h"
#include "platform/core/World.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

long AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace eng;

// A typical per-frame and per-step worker: moves its object a little and keeps a timer.
struct Worker : Component {
  float timer = 0;
  void Update() override {
    timer += Time::deltaTime;
    GetTransform().SetLocalPosition({timer, 0, 0});
  }
  void FixedUpdate() override { timer -= Time::fixedDeltaTime * 0.5f; }
};

// A sequence that waits a frame at a time, as countdowns and transitions do.
struct Ticker : Component {
  int ticks = 0;
  Task Run() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
  void Start() override { StartTask(Run()); }
};

void BM_FrameLoop10kComponents(benchmark::State& state) {
  World world;
  for (int i = 0; i < 100; ++i) {
    Object& parent = world.CreateObject("Group" + std::to_string(i));
    for (int k = 0; k < 99; ++k) world.CreateObject("W", &parent.GetTransform()).Add<Worker>();
    parent.Add<Ticker>();
  }
  double t = 0;
  for (int i = 0; i < 120; ++i) world.RunFrame(1.f / 60, t += 1.0 / 60);  // warm-up
  long frames = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    world.RunFrame(1.f / 60, t += 1.0 / 60);
    ++frames;
  }
  const long allocations = gAllocations.load() - before;
  state.counters["components"] = 10000;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_FrameLoop10kComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
