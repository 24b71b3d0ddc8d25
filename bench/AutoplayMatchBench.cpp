// Whole matches with nobody at the controls, as `--autoplay` plays them headless: the game scene
// with the autoplayer driving the human through the same controller as the computer fighters
// and answering the card pick, stepped until the match is decided. Reports game seconds per wall
// second and per CPU second (the run is single-threaded, so CPU time is what one core gives),
// the mean and worst frame, and heap allocations per frame once the fight has settled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "ai/PlayerAI.h"
#include "app/AutoPlay.h"
#include "bench/AllocationCount.h"
#include "bench/BenchMatch.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "match/GameController.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr long kLimitFrames = 60 * 600;  // a match not decided in ten minutes of play is stuck
// Allocations are counted from this long into the match: past the countdown, the first path
// requests and the pools' first growth, so what remains is the fight's steady state.
constexpr long kSettleFrames = 60 * 15;
// The worst frame leaves out the scene's first frames, which build it.
constexpr long kSceneFrames = 30;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The game scene as a headless --autoplay run that neither captures nor dumps has it, with the
// autoplayer in it; false (and the benchmark skipped) when the game data did not load.
bool OpenAutoplayed(BenchMatch& m, benchmark::State& state) {
  if (!m.LoadError().empty()) {
    state.SkipWithError("game data did not load");
    return false;
  }
  m.world.SetDrawnPlacementsRead(false);
  m.Open();
  m.world.CreateObject("AutoPlay").Add<game::AutoPlay>();
  return true;
}

// One iteration is one whole match on a fresh save; the argument is the seed of the first one.
void BM_AutoplayMatch(benchmark::State& state) {
  uint64_t seed = static_cast<uint64_t>(state.range(0));
  double wallSeconds = 0, cpuSeconds = 0, worst = 0;
  long frames = 0, settledFrames = 0, settledAllocations = 0, decided = 0;
  for (auto _ : state) {
    BenchMatch m("stickduel-bench-autoplay.sqlite", seed++);
    if (!OpenAutoplayed(m, state)) return;
    long allocStart = 0;
    const double cpuStart = CpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    long frame = 0;
    for (; frame < kLimitFrames; ++frame) {
      if (frame == kSettleFrames) allocStart = AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      m.Frame(BenchMatch::Human::Idle);
      if (frame >= kSceneFrames)
        worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      const game::GameController* gc = game::GameController::Find();
      if (gc && gc->MatchOver()) break;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    cpuSeconds += CpuSeconds() - cpuStart;
    if (frame > kSettleFrames) {
      settledAllocations += AllocationCount() - allocStart;
      settledFrames += frame - kSettleFrames;
    }
    frames += frame;
    if (frame < kLimitFrames) ++decided;
  }
  const double gameSeconds = static_cast<double>(frames) * kFrame;
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["game_s_per_cpu_s"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
  state.counters["mean_ms"] = frames ? wallSeconds * 1e3 / static_cast<double>(frames) : 0;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["match_s"] = state.iterations() ? gameSeconds / static_cast<double>(state.iterations()) : 0;
  state.counters["decided"] = static_cast<double>(decided);
  state.counters["allocs_per_frame"] =
      settledFrames ? static_cast<double>(settledAllocations) / static_cast<double>(settledFrames) : 0;
}
BENCHMARK(BM_AutoplayMatch)->Unit(benchmark::kMillisecond)->Arg(1)->Iterations(8);

// The controllers' steady state alone: the same autoplayed match, but once the fighters are
// released nobody can be hurt, so the round never ends and no hit, death or panel makes
// anything. What is left each frame is the three controllers (targets, paths, sight, shield,
// fire), their shots and the arena's rescans. One iteration is one frame, after a warm-up.
void BM_AutoplayFight(benchmark::State& state) {
  BenchMatch m("stickduel-bench-autoplay-fight.sqlite", static_cast<uint64_t>(state.range(0)));
  if (!OpenAutoplayed(m, state)) return;
  const auto step = [&] { m.Frame(BenchMatch::Human::Idle); };
  game::PlayerManager* roster = game::PlayerManager::Instance();
  const auto released = [&] {
    for (game::Player* p : roster->Live())
      if (const auto* ai = p->GetObject().Get<game::PlayerAI>(); !ai || !ai->enableMovement) return false;
    return true;
  };
  for (long i = 0; i < 60 * 20 && !(roster && released()); ++i) step();
  if (!roster || !released()) {
    state.SkipWithError("the fighters were never released");
    return;
  }
  for (game::Player* p : roster->Live())
    if (p->healthHandler) p->healthHandler->canTakeDamage = false;
  // A minute of fighting first: every map piece, path and shot pool has met its peak.
  for (long i = 0; i < 60 * 60; ++i) step();
  double worst = 0, total = 0;
  long frames = 0;
  const long allocBefore = AllocationCount();
  const double cpuStart = CpuSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, s);
    total += s;
    ++frames;
  }
  const double cpu = CpuSeconds() - cpuStart;
  const long allocations = AllocationCount() - allocBefore;
  long waypoints = 0;
  for (game::Player* p : roster->Live())
    if (const auto* ai = p->GetObject().Get<game::PlayerAI>()) waypoints += static_cast<long>(ai->path.size());
  const double gameSeconds = static_cast<double>(frames) * kFrame;
  state.counters["game_s_per_wall_s"] = total > 0 ? gameSeconds / total : 0;
  state.counters["game_s_per_cpu_s"] = cpu > 0 ? gameSeconds / cpu : 0;
  state.counters["mean_ms"] = frames ? total * 1e3 / static_cast<double>(frames) : 0;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["waypoints_left"] = static_cast<double>(waypoints);
}
BENCHMARK(BM_AutoplayFight)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(4)->Iterations(60 * 60);

}  // namespace
