// The walk graph of a duel arena: a full build from boxes, the periodic rescan through the
// physics colliders of an arena where nothing moved and of one where a platform moves (the
// rebuild works out only what the move changed), and one path search across the arena, with the
// graph's size and the heap allocations of the steady calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCount.h"
#include "platform/core/World.h"
#include "platform/nav/ColliderSolids.h"
#include "platform/nav/NavGraph.h"
#include "platform/nav/NavQuery.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
using namespace eng;

constexpr Bounds2D kArea{{-9.9f, -6}, {9.9f, 6}};
constexpr uint32_t kMask = 1u << 8;

// The game's fighter as a walker (assets/ai/paths.json).
NavWalker Fighter() {
  NavWalker w;
  w.height = 1.6f;
  w.width = 0.7f;
  w.standHeight = 0.94f;
  w.jumpHeight = 2.6f;
  w.jumpReach = 2.5f;
  w.fallReach = 4;
  w.wallClimb = true;
  return w;
}

// The courtyard arena as shipped (assets/maps/maps.json): floor, two walls, three platforms, a crate.
BoxSolids Arena() {
  BoxSolids s;
  s.Add({0, -4.3f}, {17.8f, 1.4f});
  s.Add({-8.4f, 0.4f}, {1, 8});
  s.Add({8.4f, 0.4f}, {1, 8});
  s.Add({-4.2f, -1.2f}, {3.6f, 0.5f});
  s.Add({4.2f, -1.2f}, {3.6f, 0.5f});
  s.Add({0, 1.4f}, {4.2f, 0.5f});
  s.Add({0, -3}, {1, 1});
  return s;
}

void BM_NavGraphBuild(benchmark::State& state) {
  const BoxSolids solids = Arena();
  // A build for another walker is a whole build; these two differ by a hair in where the
  // reference point sits, so the graphs are the same size and the storage is reused.
  NavWalker walkers[2] = {Fighter(), Fighter()};
  walkers[1].standHeight += 0.01f;
  NavGraph g;
  g.Build({kArea, 0.25f}, walkers[1], solids);
  const long before = AllocationCount();
  int which = 0;
  for (auto _ : state) {
    g.Build({kArea, 0.25f}, walkers[which ^= 1], solids);
    benchmark::DoNotOptimize(g.EdgeCount());
  }
  state.counters["nodes"] = g.NodeCount();
  state.counters["edges"] = g.EdgeCount();
  state.counters["allocs/build"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavGraphBuild)->Unit(benchmark::kMicrosecond);

// The rescan as the match makes it: colliders gathered through the physics queries, then
// nothing (a still arena) or a rebuild (a side platform rises and sinks by a cell between
// rescans, as the floating platforms do).
void BM_NavRescanFromColliders(benchmark::State& state) {
  const bool moved = state.range(0) != 0;
  World world;
  Physics2D physics(world);
  const BoxSolids boxes = Arena();
  std::vector<Object*> pieces;
  for (const Bounds2D& b : boxes.boxes) {
    Object& o = world.CreateObject("Piece");
    o.layer = 8;
    o.GetTransform().SetPosition({b.Center().x, b.Center().y, 0});
    o.Add<BoxCollider2D>(b.Size());
    pieces.push_back(&o);
  }
  Transform& floating = pieces[4]->GetTransform();
  const Vec3 rest = floating.Position();
  ColliderSolids solids;
  NavGraph g;
  solids.Collect(kArea, kMask);
  g.Build({kArea, 0.25f}, Fighter(), solids);
  const long before = AllocationCount();
  long rebuilt = 0, iteration = 0;
  for (auto _ : state) {
    if (moved) floating.SetPosition(rest + Vec3{0, (++iteration & 1) ? 0.25f : 0.f, 0});
    if (solids.Collect(kArea, kMask) && g.Build({kArea, 0.25f}, Fighter(), solids)) ++rebuilt;
    benchmark::DoNotOptimize(g.NodeCount());
  }
  state.counters["rebuilt"] = static_cast<double>(rebuilt) / static_cast<double>(state.iterations());
  state.counters["allocs/rescan"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavRescanFromColliders)->Arg(0)->Arg(1)->ArgNames({"moving"})->Unit(benchmark::kMicrosecond);

// From the floor's left end up to the top platform: a run, and a jump for each level.
void BM_NavQuery(benchmark::State& state) {
  const BoxSolids solids = Arena();
  NavGraph g;
  g.Build({kArea, 0.25f}, Fighter(), solids);
  NavQuery q;
  q.Start(g, {-7, -2.66f}, {0, 2.59f});
  q.Complete(g);
  const long before = AllocationCount();
  for (auto _ : state) {
    q.Start(g, {-7, -2.66f}, {0, 2.59f});
    q.Complete(g);
    benchmark::DoNotOptimize(q.Waypoints().size());
  }
  state.counters["expanded"] = q.Expanded();
  state.counters["waypoints"] = static_cast<double>(q.Waypoints().size());
  state.counters["allocs/query"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
