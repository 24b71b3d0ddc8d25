// What recording costs in a live match: the state hash taken once per second of play, timed on its
// own, and a minute of the match stepped with the recorder taking it, as game seconds per wall
// second (the speed a replay or the match runner plays at on one core).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "match/StateHash.h"
#include "platform/app/ReplaySession.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIDriver.h"

namespace {

void BM_RecordedMatch(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path save = fs::temp_directory_path() / "stickduel-bench-hash.sqlite";
  fs::remove(save);
  eng::Log::SetQuiet(true);
  eng::KeyValueStore store(save.string());
  eng::Prefs::SetCurrent(&store);
  eng::Rng::SeedRun(3);
  if (!game::RegisterGame().empty()) {
    state.SkipWithError("game data did not load");
    return;
  }
  eng::World world;
  eng::Physics2D physics(world);
  eng::Input::Reset();
  game::OpenScene(world, "game");
  eng::ReplaySession recorder(world, eng::ReplaySession::Mode::Record, {}, game::StateHash::Compute);
  world.AddSystem(&recorder);
  double t = 0;
  long frame = 0;
  // The human runs to and fro, jumps and fires.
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
    eng::Input::InjectKey("K", frame % 20 < 10);
    world.RunFrame(1.f / 60, t += 1.0 / 60);
    ++frame;
  };
  for (int i = 0; i < 30; ++i) step();
  eng::UIDriver::Click(world, "UI/Panels/PanelSelectCard/ContinueButton");
  for (int i = 0; i < 240; ++i) step();  // map arrival and countdown: the fight is on
  double hashSeconds = 0, playSeconds = 0;
  long hashes = 0;
  const long framesPerRun = 60 * 60;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(game::StateHash::Compute(world));
    hashSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++hashes;
    start = std::chrono::steady_clock::now();
    for (long i = 0; i < framesPerRun; ++i) step();
    playSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["hash_us"] = hashes ? hashSeconds / static_cast<double>(hashes) * 1e6 : 0;
  state.counters["game_s_per_wall_s"] =
      playSeconds > 0 ? static_cast<double>(hashes * framesPerRun) / 60.0 / playSeconds : 0;
  state.counters["hashes_recorded"] = static_cast<double>(recorder.File().hashes.size());
  world.RemoveSystem(&recorder);
  world.Clear();
  eng::Prefs::SetCurrent(nullptr);
  eng::Input::Reset();
  fs::remove(save);
}
BENCHMARK(BM_RecordedMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
