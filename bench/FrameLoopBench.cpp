// The headless frame loop with 10,000 live components: time per frame, and heap allocations
// per frame after warm-up (counted by the binary's replaced global operator new),
// which must be zero in steady state.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCount.h"
#include "platform/core/World.h"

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
  const long before = AllocationCount();
  for (auto _ : state) {
    world.RunFrame(1.f / 60, t += 1.0 / 60);
    ++frames;
  }
  const long allocations = AllocationCount() - before;
  state.counters["components"] = 10000;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_FrameLoop10kComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
