// The arena frame drawn headless on GL at 1280x720: the real game scene (map, three fighters,
// interface) empty, then with 125, 250 and 500 live shots, each an outlined capsule with its
// trail, and sparks bursting around them. Prints the frame time of each population, its 95th
// percentile, the draw calls (which must stay flat as the shots grow) and the ratio of the
// 500-shot frame to the empty one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIDriver.h"

namespace {
using namespace eng;

constexpr int kShotLayer = 11;

// The transform belongs to an object in the world, so the pointer is good only until the world is
// cleared.
struct Shot {
  Transform* t;
  float phase, radius, speed;
};

struct Phase {
  double meanMs = 0, p95Ms = 0;
  int drawCalls = 0, vertices = 0;
};

// Wall time of each frame including the read-back (a GL frame is only done once its pixels
// are back); the frames are sorted for the percentile.
Phase Measure(int frames, const std::function<void()>& step, Renderer& renderer) {
  std::vector<double> ms;
  ms.reserve(frames);
  // One image serves all frames, so its storage can be reused between read-backs.
  FrameImage img;
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    step();
    renderer.ReadLastFrame(img);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Phase p;
  for (double m : ms) p.meanMs += m / frames;
  std::sort(ms.begin(), ms.end());
  // For 300 frames the index is 0.95 * 299, cut to 284, the 285th fastest frame. At least one
  // frame is needed.
  p.p95Ms = ms[static_cast<size_t>(0.95 * (frames - 1))];
  // These two counts describe the last frame alone, while the times cover the whole run.
  p.drawCalls = renderer.DrawCallsLastFrame();
  p.vertices = renderer.VerticesLastFrame();
  return p;
}

// Plays the game into a fight, measures it empty, then adds shots in stages to the same world,
// measuring each stage. The stages cannot be reordered, as shots are added and never removed.
void BM_ArenaFrameShots(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path save = fs::temp_directory_path() / "stickduel-bench-arena.sqlite";
  // A save left by an earlier run would change the starting state, so each run begins without one.
  fs::remove(save);
  Log::SetQuiet(true);
  KeyValueStore store(save.string());
  Prefs::SetCurrent(&store);
  // Fixed seeds, here and for the shots below, keep the scene comparable between runs.
  Rng::Global().Seed(5);
  if (!game::RegisterGame().empty()) {
    state.SkipWithError("game data did not load");
    return;
  }
  RenderSettings rs;
  rs.headless = true;
  rs.renderEveryFrame = true;
  rs.headlessGl = true;
  rs.windowWidth = 1280;
  rs.windowHeight = 720;
  std::unique_ptr<Renderer> renderer = Renderer::Create(rs);
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  state.SetLabel(renderer->Backend());
  {
    // The world lives in an inner scope so that it is gone before the preferences are detached and
    // the renderer is destroyed.
    World world;
    Physics2D physics(world);
    world.AddSystem(renderer.get());
    Input::Reset();
    game::OpenScene(world, "game");
    double t = 0;
    std::vector<Shot> shots;
    auto step = [&] {
      Input::BeginFrame();
      const float now = static_cast<float>(t);
      for (Shot& s : shots) {
        const float a = s.phase + now * s.speed;
        s.t->SetPosition({std::cos(a) * s.radius, 1.5f + std::sin(a) * s.radius * 0.45f, 0});
        // The direction is the derivative of the ellipse above, so the capsule points the way it
        // travels. At angle 0 the shot is at the right-hand end and points straight up.
        s.t->PointUpAlong({-std::sin(a), std::cos(a) * 0.45f, 0});
      }
      // Game time advances by a sixtieth of a second per frame however long drawing takes, so a
      // slow machine simulates the same fight as a fast one.
      world.RunFrame(1.f / 60, t += 1.0 / 60);
    };
    for (int i = 0; i < 30; ++i) step();
    // The card must be picked before Continue is clicked. The 30 frames before this give the scene
    // half a second to bring the panel up.
    UIDriver::Click(world, "UI/Panels/PanelSelectCard/Cards/Card0/PickButton");
    UIDriver::Click(world, "UI/Panels/PanelSelectCard/ContinueButton");
    for (int i = 0; i < 240; ++i) step();  // map arrival and countdown: the fight is on
    if (game::PlayerManager* pm = game::PlayerManager::Instance()) {
      // Fighters that cannot be hurt stay in the fight, so the measured populations differ by the
      // shots and sparks rather than by a death.
      for (game::Player* p : pm->Live())
        if (p->healthHandler) p->healthHandler->canTakeDamage = false;
    }
    const Phase empty = Measure(300, step, *renderer);
    // Read before any shot exists, so the count describes the game scene alone.
    const int interpolatedNodes = Transform::InterpolatedCount();

    Rng rng(11);
    const Color colours[] = {Palette::AccentYellow, Palette::EnemyOrange, Palette::PlayerBlue};
    std::vector<ParticleEffect*> sparks;
    // Tops the population up to a total instead of adding that many: the calls for 125, 250 and
    // 500 create 125, 125 and 250 shots.
    auto addShots = [&](int upTo) {
      while (static_cast<int>(shots.size()) < upTo) {
        const int i = static_cast<int>(shots.size());
        const Color c = colours[i % 3];
        Object& root = world.CreateObject("Shot");
        Object& outline = world.CreateObject("Outline", &root.GetTransform());
        // The outline is 0.05 larger than the body both ways, which leaves a rim of 0.025. The
        // body's higher order in the layer keeps it on top.
        auto* o = outline.Add<SpriteRenderer>(Sprite::Generated(SpriteShape::Capsule, true), Palette::Outline,
                                              Vec2{0.17f, 0.37f});
        o->sortingLayer = kShotLayer;
        Object& body = world.CreateObject("Body", &root.GetTransform());
        auto* b = body.Add<SpriteRenderer>(Sprite::Generated(SpriteShape::Capsule, true), c, Vec2{0.12f, 0.32f});
        b->sortingLayer = kShotLayer;
        b->orderInLayer = 1;
        auto* trail = root.Add<TrailRenderer>();
        trail->time = 0.12f;
        trail->widthMultiplier = 0.08f;
        trail->startColor = c.WithAlpha(0.8f);
        trail->endColor = c.WithAlpha(0);
        trail->minVertexDistance = 0.05f;
        trail->sortingLayer = kShotLayer;
        shots.push_back({&root.GetTransform(), rng.Range(0.f, 6.28f), rng.Range(1.f, 8.f), rng.Range(1.f, 3.f)});
        // Sparks: one emitter per ten shots, each keeping about twenty particles alive.
        if (i % 10 == 0) {
          Object& fx = world.CreateObject("Sparks", &root.GetTransform());
          auto* p = fx.Add<ParticleEffect>();
          // These emitters give off sparks only when burstStep calls Emit.
          p->playOnEnable = false;
          // The cap is what holds the number steady. Two sparks a frame is 120 a second, and at an
          // average life of 0.45 seconds that would be about 54 alive.
          p->maxParticles = 20;
          p->startLifetime = {0.3f, 0.6f};
          p->startSpeed = {1.f, 3.f};
          p->startSize = {0.05f, 0.12f};
          p->startColor = {c, Palette::AccentYellow};
          p->sortingLayer = kShotLayer;
          sparks.push_back(p);
        }
      }
    };
    auto burstStep = [&] {
      for (ParticleEffect* p : sparks) p->Emit(2);
      step();
    };
    Phase phases[3];
    const int counts[3] = {125, 250, 500};
    for (int k = 0; k < 3; ++k) {
      addShots(counts[k]);
      for (int i = 0; i < 30; ++i) burstStep();  // trails and spark pools fill up
      // The first two populations are measured here. The third is left to the benchmark loop
      // below, so the library's own time covers the 500-shot frames and not the set-up.
      if (k < 2) phases[k] = Measure(300, burstStep, *renderer);
    }
    for (auto _ : state) phases[2] = Measure(600, burstStep, *renderer);
    state.counters["empty_ms"] = empty.meanMs;
    state.counters["empty_p95_ms"] = empty.p95Ms;
    state.counters["empty_draws"] = empty.drawCalls;
    state.counters["s125_draws"] = phases[0].drawCalls;
    state.counters["s250_draws"] = phases[1].drawCalls;
    state.counters["s250_ms"] = phases[1].meanMs;
    state.counters["s500_ms"] = phases[2].meanMs;
    state.counters["s500_p95_ms"] = phases[2].p95Ms;
    state.counters["s500_draws"] = phases[2].drawCalls;
    // Vertices matter on a software rasteriser: each small triangle costs more than its pixels.
    state.counters["empty_vertices"] = empty.vertices;
    state.counters["s500_vertices"] = phases[2].vertices;
    state.counters["interpolated_nodes"] = interpolatedNodes;
    state.counters["ratio"] = empty.meanMs > 0 ? phases[2].meanMs / empty.meanMs : 0;
    state.counters["p95_ratio"] = empty.p95Ms > 0 ? phases[2].p95Ms / empty.p95Ms : 0;
    // The renderer was created outside this scope and outlives the world, so it is detached before
    // the world is emptied.
    world.RemoveSystem(renderer.get());
    world.Clear();
  }
  Prefs::SetCurrent(nullptr);
  Input::Reset();
  fs::remove(save);
}
// One iteration is enough because it already averages 600 frames. Real time is used so that
// waiting for the read-back counts, which CPU time could miss.
BENCHMARK(BM_ArenaFrameShots)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
