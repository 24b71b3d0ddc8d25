// Offscreen frame cost with thousands of sprites, 200 trails and 1,000 particles, and the
// draw calls they batch into: the calls must stay flat as the sprite count grows. Frames are
// drawn on GL as captures are, and on the software fallback for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

namespace {
using namespace eng;

struct Scene {
  World world;
  std::unique_ptr<Renderer> renderer;
  std::vector<Transform*> trails;
  int frame = 0;

  explicit Scene(int sprites, bool draw = true, bool gl = true) {
    Rng::Global().Seed(7);
    RenderSettings s;
    s.headless = true;
    s.renderEveryFrame = draw;
    s.headlessGl = gl;
    renderer = Renderer::Create(s);
    if (!renderer) return;
    world.AddSystem(renderer.get());
    world.CreateObject("Camera").Add<Camera>();
    const SpriteShape shapes[] = {SpriteShape::Circle, SpriteShape::RoundedBox, SpriteShape::Capsule,
                                  SpriteShape::Triangle};
    const Color colours[] = {Palette::PlayerBlue, Palette::EnemyRed, Palette::EnemyOrange, Palette::AccentYellow};
    Rng& rng = Rng::Global();
    for (int i = 0; i < sprites; ++i) {
      Object& o = world.CreateObject("Sprite");
      o.GetTransform().SetPosition({rng.Range(-8.5f, 8.5f), rng.Range(-4.8f, 4.8f), rng.Range(-1.f, 1.f)});
      o.GetTransform().SetEulerAngles({0, 0, rng.Range(0.f, 360.f)});
      auto* r = o.Add<SpriteRenderer>(Sprite::Generated(shapes[i % 4], i % 2 == 0), colours[i % 4], Vec2{0.4f, 0.4f});
      r->orderInLayer = i % 8;
    }
    for (int i = 0; i < 200; ++i) {
      Object& o = world.CreateObject("Trail");
      auto* t = o.Add<TrailRenderer>();
      t->time = 0.3f;
      t->startColor = Palette::AccentYellow;
      trails.push_back(&o.GetTransform());
    }
    for (int i = 0; i < 10; ++i) {
      Object& o = world.CreateObject("Fx");
      o.GetTransform().SetPosition({-7.f + i * 1.5f, 0, 0});
      auto* fx = o.Add<ParticleEffect>();
      fx->playOnEnable = false;
      fx->maxParticles = 100;
      fx->startLifetime = {1e6f, 1e6f};  // stay alive: the pool is the steady 1,000
      fx->startSpeed = {0.05f, 0.2f};
      fx->Emit(100);
    }
    Object& ui = world.CreateObject("UIRoot");
    ui.Add<UIRoot>();
    world.CreateObject("Score", &ui.GetTransform()).Add<UILabel>("分数 12345", 40)->SetOutlineWidth(3);
  }
  ~Scene() {
    if (renderer) world.RemoveSystem(renderer.get());
  }
  void Step() {
    ++frame;
    for (size_t i = 0; i < trails.size(); ++i) {
      float a = frame * 0.15f + static_cast<float>(i);
      trails[i]->SetPosition({std::cos(a) * (2 + i % 6), std::sin(a) * (1 + i % 4), 0});
    }
    world.RunFrame(1.f / 60, frame / 60.0);
  }
};

// A whole frame drawn offscreen and read back, as a capture does before encoding: a GL frame
// is only done once its pixels are back (the driver draws on its own threads), and the
// software one pays the same copy. Wall time, since GL's work is not on this thread.
void OffscreenFrame(benchmark::State& state, bool gl) {
  Scene scene(static_cast<int>(state.range(0)), true, gl);
  if (!scene.renderer) {
    state.SkipWithError("no renderer (font missing?)");
    return;
  }
  state.SetLabel(scene.renderer->Backend());
  FrameImage img;
  for (int i = 0; i < 30; ++i) scene.Step();  // trails fill up
  for (auto _ : state) {
    scene.Step();
    if (!scene.renderer->ReadLastFrame(img)) {
      state.SkipWithError("frame not read back");
      return;
    }
  }
  state.counters["draw_calls"] = scene.renderer->DrawCallsLastFrame();
  state.counters["items"] = scene.renderer->SpritesDrawnLastFrame();
  state.counters["vertices"] = scene.renderer->VerticesLastFrame();
}
void BM_OffscreenFrame(benchmark::State& state) { OffscreenFrame(state, true); }
void BM_OffscreenFrameSoftware(benchmark::State& state) { OffscreenFrame(state, false); }
BENCHMARK(BM_OffscreenFrame)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OffscreenFrameSoftware)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same frame with nothing drawn: the simulation and frame loop alone, the baseline the
// drawing cost above is read against.
void BM_FrameWithoutDrawing(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), false);
  if (!scene.renderer) {
    state.SkipWithError("no renderer (font missing?)");
    return;
  }
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_FrameWithoutDrawing)->Arg(2000)->Unit(benchmark::kMillisecond);

// Sorting and batching alone (no rasteriser): the CPU side of a 4,000-item frame.
void BM_DrawListSortAndBatch(benchmark::State& state) {
  DrawList list;
  const Vec2 p[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Rng rng(3);
  const int n = static_cast<int>(state.range(0));
  std::vector<SortKey> keys(n);
  for (int i = 0; i < n; ++i)
    keys[i] = {0, rng.Range(0, 3), rng.Range(0, 8), rng.Range(-1.f, 1.f), static_cast<uint64_t>(i)};
  for (auto _ : state) {
    list.Clear();
    for (int i = 0; i < n; ++i) {
      list.Begin(keys[i], i % 50 == 0 ? texture_key::kImageBase : texture_key::kAtlas);
      list.Quad(p, p, Color8{});
    }
    list.Finish();
    benchmark::DoNotOptimize(list.Batches().data());
  }
  state.counters["batches"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(BM_DrawListSortAndBatch)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
