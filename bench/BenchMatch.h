// A game scene on a scratch save, set up and torn down as every match benchmark needs it, and
// the scripted human the match benchmarks share.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIDriver.h"

class BenchMatch {
 public:
  enum class Human { Idle, Runs, RunsAndFires, Fires };

  // A fresh save named `saveName` in the temporary folder, both random streams seeded, the game's
  // data registered (see LoadError). The scene opens with Open(), after any saved values the
  // benchmark wants in place.
  BenchMatch(const std::string& saveName, uint64_t seed)
      : save(FreshPath(saveName)), store(save.string()), physics(world) {
    eng::Log::SetQuiet(true);
    eng::Prefs::SetCurrent(&store);
    eng::Rng::SeedRun(seed);
    loadError = game::RegisterGame();
  }
  ~BenchMatch() {
    world.Clear();
    eng::Prefs::SetCurrent(nullptr);
    eng::Input::Reset();
    std::filesystem::remove(save);
  }
  BenchMatch(const BenchMatch&) = delete;
  BenchMatch& operator=(const BenchMatch&) = delete;

  const std::string& LoadError() const { return loadError; }
  void Open() {
    eng::Input::Reset();
    game::OpenScene(world, "game");
  }
  // One 1/60 s frame. Runs: to and fro, jumping every 0.7 s; RunsAndFires also fires in bursts;
  // Fires holds the attack key and stands.
  void Frame(Human human) {
    eng::Input::BeginFrame();
    if (human == Human::Runs || human == Human::RunsAndFires) {
      const long phase = frame % 180;
      if (phase == 0) eng::Input::InjectKey("D", true);
      if (phase == 90) {
        eng::Input::InjectKey("D", false);
        eng::Input::InjectKey("A", true);
      }
      if (phase == 179) eng::Input::InjectKey("A", false);
      if (frame % 42 == 0) eng::Input::InjectKey("Space", true);
      if (frame % 42 == 3) eng::Input::InjectKey("Space", false);
    }
    if (human == Human::RunsAndFires) eng::Input::InjectKey("K", frame % 20 < 10);
    if (human == Human::Fires) eng::Input::InjectKey("K", true);
    world.RunFrame(1.f / 60, t += 1.0 / 60);
    ++frame;
  }
  // From the card pick to the fight: the first card taken, continue, the map's arrival and the
  // countdown.
  void StartFight(Human human) {
    for (int i = 0; i < 30; ++i) Frame(human);
    eng::UIDriver::Click(world, "UI/Panels/PanelSelectCard/Cards/Card0/PickButton");
    eng::UIDriver::Click(world, "UI/Panels/PanelSelectCard/ContinueButton");
    for (int i = 0; i < 240; ++i) Frame(human);
  }

 private:
  static std::filesystem::path FreshPath(const std::string& name) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove(p);
    return p;
  }

  std::filesystem::path save;
  eng::KeyValueStore store;
  std::string loadError;

 public:
  eng::World world;
  eng::Physics2D physics;
  double t = 0;
  long frame = 0;
};
