// Frame time of a real match headless: the game scene with its map and three fighters, the
// human running and jumping under scripted keys. Reports the mean and the worst frame, so a
// hitch shows up even when the average is fine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "match/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIDriver.h"

namespace {

void BM_MatchFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path save = fs::temp_directory_path() / "stickduel-bench-match.sqlite";
  fs::remove(save);
  eng::Log::SetQuiet(true);
  eng::KeyValueStore store(save.string());
  eng::Prefs::SetCurrent(&store);
  eng::Rng::Global().Seed(3);
  if (!game::RegisterGame().empty()) {
    state.SkipWithError("game data did not load");
    return;
  }
  eng::World world;
  eng::Physics2D physics(world);
  eng::Input::Reset();
  game::OpenScene(world, "game");
  double t = 0;
  long frame = 0;
  auto step = [&] {
    eng::Input::BeginFrame();
    const long phase = frame % 180;
    if (phase == 0) eng::Input::InjectKey("D", true);
    if (phase == 90) {
      eng::Input::InjectKey("D", false);
      eng::Input::InjectKey("A", true);
    }
    if (phase == 179) eng::Input::InjectKey("A", false);
    if (frame % 42 == 0) eng::Input::InjectKey("Space", true);
    if (frame % 42 == 3) eng::Input::InjectKey("Space", false);
    world.RunFrame(1.f / 60, t += 1.0 / 60);
    ++frame;
  };
  for (int i = 0; i < 30; ++i) step();
  eng::UIDriver::Click(world, "UI/Panels/PanelSelectCard/ContinueButton");
  for (int i = 0; i < 240; ++i) step();  // map arrival and countdown: the fight is on
  double worst = 0, total = 0;
  long frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, ms);
    total += ms;
    ++frames;
  }
  state.counters["mean_ms"] = frames ? total / frames : 0;
  state.counters["worst_ms"] = worst;
  world.Clear();
  eng::Prefs::SetCurrent(nullptr);
  eng::Input::Reset();
  fs::remove(save);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
