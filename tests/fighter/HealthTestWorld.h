// Shared set-up of the health tests: a temporary saved-state store, a headless world with a
// game clock and a roster, fighters put together from the real components, and a log catcher.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TimeHandler.h"
#include "fighter/Block.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/DamageOverTime.h"
#include "fighter/DeathEffect.h"
#include "fighter/HealthHandler.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "fighter/StunHandler.h"
#include "match/FighterTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "progression/DailyMission.h"
#include "tests/support/TestSave.h"

namespace game::testing {

class HealthTestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    save = std::make_unique<TestSave>("health");
    eng::Log::SetQuiet(true);
    eng::Log::SetSink([this](std::string_view, std::string_view line) { logLines.emplace_back(line); });
    eng::Rng::Global().Seed(7);
    DeathEffect::RegisterTemplates();
    ASSERT_TRUE(FighterTemplates::Register());

    world = std::make_unique<eng::World>();
    clock = world->CreateObject("TimeHandler").Add<TimeHandler>();
    roster = world->CreateObject("PlayerManager").Add<PlayerManager>();
    missions = DailyMission::Instance();
    // The pool by position; 8 has no type of its own and stands in as a copy of 7.
    for (int p = 0; p < 10; ++p) {
      DailyMissionInfo info;
      info.type = static_cast<DailyMissionType>(p == 8 ? 7 : p);
      missions->dailyMissionList.push_back(info);
    }
  }

  void TearDown() override {
    world.reset();
    save.reset();
    eng::Log::SetSink({});
    eng::Log::SetQuiet(false);
  }

  // A fighter of the roster made from the fighter template, playing, with full health of
  // `maxHealth`. It is held in place (kinematic) so no fall or bounds push mixes into a test.
  Player& AddFighter(int id, float maxHealth = 100) {
    eng::Object& o = world->Instantiate("Fighter", {static_cast<float>(id) * 3, 0, 0});
    Player* p = o.Get<Player>();
    p->playerVel->isKinematic = true;
    PlayerManager::RegisterPlayer(*p);
    p->AssignPlayerID(id);
    p->AI = id != 0;
    p->isPlaying = true;
    p->maxHealth = maxHealth;
    p->health = maxHealth;
    p->level = 1;
    fighters.push_back({p, maxHealth});
    return *p;
  }

  // Runs the first frame (the fighters' own start sets level and health from the saved
  // state), then puts back the level and health each test asked for.
  void Settle() {
    RunFrames(1);
    for (auto& [p, maxHealth] : fighters) {
      p->level = 1;
      p->maxHealth = maxHealth;
      p->health = maxHealth;
    }
  }

  // Runs frames of 1/60 s; real time advances `realRate` times as fast as engine time.
  void Run(float seconds, float realRate = 1) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      realNow += kFrame * realRate;
      world->RunFrame(kFrame, realNow);
    }
  }
  void RunFrames(int n) { Run(static_cast<float>(n) * kFrame); }

  static int Progress(DailyMissionType type) {
    DailyMissionInfo info;
    info.type = type;
    return info.MissionProgress();
  }
  int CountLog(std::string_view line) const {
    int n = 0;
    for (const std::string& l : logLines) n += l == line ? 1 : 0;
    return n;
  }

  std::unique_ptr<TestSave> save;
  std::unique_ptr<eng::World> world;
  TimeHandler* clock = nullptr;
  PlayerManager* roster = nullptr;
  DailyMission* missions = nullptr;
  std::vector<std::pair<Player*, float>> fighters;
  std::vector<std::string> logLines;
  double realNow = 0;
};

}  // namespace game::testing
