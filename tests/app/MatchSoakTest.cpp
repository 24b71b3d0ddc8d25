// A long scripted match: a minute of running and jumping through three rounds, each on a new map,
// computer fighters killed through the damage interface between rounds. No fighter may leave
// the arena or get a non-finite position, and the match must end with the results panel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/Damagable.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "match/GameController.h"
#include "match/MapController.h"
#include "match/MapTweener.h"
#include "menus/PanelSelectCard.h"
#include "menus/UiController.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIDriver.h"
#include "progression/GameData.h"

namespace {
namespace fs = std::filesystem;

TEST(MatchSoakTest, AMinuteOfPlayAcrossTheRotationKeepsEveryFighterInTheArena) {
  const fs::path dir = fs::temp_directory_path() / ("stickduel-soak-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  eng::Log::SetQuiet(true);
  {
    eng::KeyValueStore store((dir / "save.sqlite").string());
    eng::Prefs::SetCurrent(&store);
    game::GameData::SetMatchLevel(5);  // three rounds, so the rotation moves to the other map
    eng::Rng::Global().Seed(11);
    ASSERT_EQ(game::RegisterGame(), "");
    eng::World world;
    eng::Physics2D physics(world);
    eng::Input::Reset();
    game::OpenScene(world, "game");

    std::vector<std::string> maps;  // in the order played
    double t = 0, roundStart = -1;
    bool resultsShown = false;
    int roundsWon = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      eng::Input::BeginFrame();
      const int phase = frame % 180;  // run right, run left, jumping on the way
      if (phase == 0) eng::Input::InjectKey("D", true);
      if (phase == 90) {
        eng::Input::InjectKey("D", false);
        eng::Input::InjectKey("A", true);
      }
      if (phase == 179) eng::Input::InjectKey("A", false);
      if (frame % 42 == 0) eng::Input::InjectKey("Space", true);
      if (frame % 42 == 3) eng::Input::InjectKey("Space", false);
      world.RunFrame(1.f / 60, t += 1.0 / 60);

      game::GameController* gc = game::GameController::Find();
      ASSERT_NE(gc, nullptr);
      if (auto* cards = world.FindByPath("UI/Panels/PanelSelectCard"))
        if (auto* panel = cards->Get<game::PanelSelectCard>()) panel->AutoPick();
      if (world.FindByPath("UI/Panels/PanelEndgame")) resultsShown = true;
      if (auto* mc = game::MapController::Find(); mc && mc->CurrentMapTweener())
        if (maps.empty() || maps.back() != mc->CurrentMapTweener()->GetObject().name)
          maps.push_back(mc->CurrentMapTweener()->GetObject().name);

      auto* pm = game::PlayerManager::Instance();
      ASSERT_NE(pm, nullptr);
      const eng::Vec3 half = gc->screenSize;
      for (game::Player* p : pm->Live()) {
        const eng::Vec3 pos = p->GetTransform().Position();
        ASSERT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y)) << "fighter " << p->playerID << " at frame " << frame;
        if (p->dead) continue;
        EXPECT_LT(std::fabs(pos.x), half.x + 1.5f) << "fighter " << p->playerID << " left the arena at frame " << frame
                                                   << " holding " << ::testing::PrintToString(p->stats->cards);
        EXPECT_GT(pos.y, -half.y - 1.5f) << "fighter " << p->playerID << " fell out at frame " << frame;
      }
      // Three seconds into each fight, the computer fighters are killed through the damage
      // interface, as a hit would (the human, run by keys alone, may not outlive them longer).
      const bool fighting = !gc->startGame && !gc->gamePaused && !gc->MatchOver();
      if (fighting && roundStart < 0) roundStart = t;
      if (!fighting) roundStart = -1;
      if (fighting && roundStart >= 0 && t - roundStart > 3) {
        for (game::Player* ai : pm->GetPlayersNotInID(0, true)) {
          if (auto* target = ai->GetObject().Get<game::Damagable>())
            target->CallTakeDamage({0, 1}, 10000, ai->GetTransform().Position().xy(), nullptr, nullptr, true);
        }
        ++roundsWon;
        roundStart = -1;
      }
    }
    EXPECT_GE(maps.size(), 3u) << "every round on a map other than the one before";
    EXPECT_GE(roundsWon, 3);
    EXPECT_TRUE(resultsShown);
    EXPECT_EQ(game::GameData::MatchLevel(), 6) << "the match was won once";
    world.Clear();
    eng::Prefs::SetCurrent(nullptr);
  }
  eng::Input::Reset();
  eng::Log::SetQuiet(false);
  fs::remove_all(dir);
}

}  // namespace
