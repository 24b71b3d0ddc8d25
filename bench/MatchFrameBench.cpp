// Frame time of a real match headless: the game scene with its map and three fighters, the
// human running and jumping under scripted keys. Reports the mean and the worst frame, so a
// hitch shows up even when the average is fine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/AllocationCount.h"
#include "bench/BenchMatch.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "match/GameController.h"
#include "progression/GameData.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"
#include "weapons/ProjectileHit.h"
#include "weapons/WeaponTemplates.h"

namespace {

void BM_MatchFrame(benchmark::State& state) {
  BenchMatch m("stickduel-bench-match.sqlite", 3);
  if (!m.LoadError().empty()) {
    state.SkipWithError("game data did not load");
    return;
  }
  m.Open();
  const auto step = [&] { m.Frame(BenchMatch::Human::Runs); };
  m.StartFight(BenchMatch::Human::Runs);
  double worst = 0, total = 0;
  long frames = 0;
  const long allocBefore = AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, ms);
    total += ms;
    ++frames;
  }
  // Read before the counters below: filling them allocates.
  const long allocations = AllocationCount() - allocBefore;
  state.counters["mean_ms"] = frames ? total / frames : 0;
  state.counters["worst_ms"] = worst;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// The same match with the human holding the attack key on the fastest-firing weapon, its
// magazine made bottomless and its shots made to spread wide and live long, so about 200
// projectiles are in flight: frame mean and worst, live shots, and heap allocations per frame
// after warm-up.
void BM_MatchFrameFiring(benchmark::State& state) {
  // A seed whose first arena is open between the fighters, so the flight population builds up
  // (an arena with cover or falling blocks stops most shots within a metre).
  BenchMatch m("stickduel-bench-firing.sqlite", 9);
  if (!m.LoadError().empty()) {
    state.SkipWithError("game data did not load");
    return;
  }
  // The fastest-firing weapon of the file.
  const auto& records = game::WeaponTemplates::Records();
  int fastest = 0;
  float best = 1e9f;
  for (const game::WeaponRecord& w : records) {
    game::Gun probe;
    w.ApplyTo(probe);
    if (probe.usedCooldown() < best) best = probe.usedCooldown(), fastest = w.id;
  }
  game::GameData::SetCurrentMainHandId(fastest);
  m.Open();
  const auto step = [&] { m.Frame(BenchMatch::Human::Fires); };
  m.StartFight(BenchMatch::Human::Fires);
  game::PlayerManager* pm = game::PlayerManager::Instance();
  game::Player* human = pm ? pm->GetPlayerWithID(0) : nullptr;
  game::Gun* gun = human ? human->HeldGun() : nullptr;
  if (!gun || !gun->gunAmmo) {
    state.SkipWithError("the human holds no gun");
    return;
  }
  // Nobody may die (the round would end) and the gun must never pause to reload.
  for (game::Player* p : pm->Live())
    if (p->healthHandler) p->healthHandler->canTakeDamage = false;
  game::GunAmmo* mag = gun->gunAmmo.Get();
  gun->numberOfProjectiles = 9;
  gun->spread = 1.5f;
  gun->destroyBulletAfter = 4;
  auto fire = [&] {
    mag->currentAmmo = mag->maxAmmo;  // bottomless
    step();
  };
  // Warm-up until the flight population is steady: fewer and fewer shots land over the first
  // ~40 s, so more stay in flight (about 130 live after 10 s, 165 after 20 s, a steady ~195
  // from 50 s on). Counted any earlier, the pools would still be growing to that population;
  // 100 s also covers the rarer peaks that hit sparks and effects add.
  for (int i = 0; i < 6000; ++i) fire();
  double worst = 0, total = 0;
  long frames = 0, live = 0, countAllocs = 0;
  const long allocBefore = AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    fire();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, ms);
    total += ms;
    ++frames;
    // The count itself allocates its list; that is left out of the figure.
    const long countStart = AllocationCount();
    live += static_cast<long>(m.world.FindObjectsOfType<game::ProjectileHit>().size());
    countAllocs += AllocationCount() - countStart;
  }
  const long allocations = AllocationCount() - allocBefore - countAllocs;
  state.counters["mean_ms"] = frames ? total / frames : 0;
  state.counters["worst_ms"] = worst;
  state.counters["live_shots"] = frames ? static_cast<double>(live) / frames : 0;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  state.counters["shots"] = gun->ShotsFired();
}
BENCHMARK(BM_MatchFrameFiring)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
