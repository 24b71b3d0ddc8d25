// Shared set-up of the movement and contact tests: a temporary store, a headless world with
// physics, the game clock and a roster, the authored fighter template, and a small arena of
// static boxes to stand on and cling to.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/FighterConfig.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerVelocity.h"
#include "match/FighterTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/Prefs.h"
#include "tests/support/TestSave.h"

namespace game::testing {

class F1Arena : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;
  static constexpr int kGroundLayer = 0;

  void SetUp() override {
    save = std::make_unique<TestSave>("f1");
    eng::Log::SetQuiet(true);
    eng::Input::Reset();
    eng::Rng::Global().Seed(11);
    auto loaded = FighterConfig::Load(FighterConfig::DefaultPath());
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    cfg = loaded.config;
    FighterTemplates::Register(cfg);

    world = std::make_unique<eng::World>();
    physics = std::make_unique<eng::Physics2D>(*world);
    clock = world->CreateObject("TimeHandler").Add<TimeHandler>();
    roster = world->CreateObject("PlayerManager").Add<PlayerManager>();
  }

  void TearDown() override {
    physics.reset();
    world.reset();
    eng::Input::Reset();
    save.reset();
    eng::Log::SetQuiet(false);
  }

  // A static box centred at `center`.
  eng::BoxCollider2D& Box(const std::string& name, eng::Vec2 center, eng::Vec2 size, int layer = kGroundLayer) {
    eng::Object& o = world->CreateObject(name);
    o.layer = layer;
    o.GetTransform().SetPosition({center.x, center.y, 0});
    return *o.Add<eng::BoxCollider2D>(size);
  }
  // The floor's top is at y = 0.
  void Floor(float halfWidth = 20) { Box("Floor", {0, -0.5f}, {2 * halfWidth, 1}); }

  // A fighter from the template, in the roster under `id`, released and playing.
  Player& Spawn(eng::Vec2 at, int id = 0, bool ai = false) {
    eng::Object& o = world->Instantiate("Fighter", {at.x, at.y, 0});
    Player* p = o.Get<Player>();
    EXPECT_NE(p, nullptr);
    PlayerManager::RegisterPlayer(*p);
    p->AssignPlayerID(id);
    if (ai) p->SetAI(nullptr);
    Release(*p);
    return *p;
  }
  static void Release(BaseCharacter& p) {
    p.isPlaying = true;
    p.playerVel->simulated = true;
    p.playerVel->isKinematic = false;
  }

  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
  }
  // One frame as the app runs it: last frame's key presses end, then the world steps.
  void Frame() {
    eng::Input::BeginFrame();
    realNow += kFrame;
    world->RunFrame(kFrame, realNow);
  }
  // Runs frames until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  bool RunUntil(float seconds, F&& done) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  // A key pressed for one frame, then released.
  void Tap(const char* key) {
    eng::Input::BeginFrame();
    eng::Input::InjectKey(key, true);
    realNow += kFrame;
    world->RunFrame(kFrame, realNow);
    eng::Input::InjectKey(key, false);
  }

  std::unique_ptr<TestSave> save;
  std::unique_ptr<eng::World> world;
  std::unique_ptr<eng::Physics2D> physics;
  TimeHandler* clock = nullptr;
  PlayerManager* roster = nullptr;
  FighterConfig cfg;
  double realNow = 0;
};

}  // namespace game::testing
