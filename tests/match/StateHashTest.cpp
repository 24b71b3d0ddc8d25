// The match checksum sees every change that decides how a match goes on and none that is only
// drawn or heard; and what is only drawn or heard draws from its own random stream.
#include <functional>

#include "feel/ImpactSparks.h"
#include "feel/MenuMusic.h"
#include "feel/ShowDamage.h"
#include "fighter/Block.h"
#include "fighter/Player.h"
#include "match/LoadingBar.h"
#include "match/StateHash.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/TweenFill.h"
#include "tests/match/MatchTestWorld.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"

namespace game::testing {
namespace {

// Start picks the track; the engine would call it on the next frame, which would also run the match.
struct StartableMusic : MenuMusic {
  using MenuMusic::Start;
};

class StateHashTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    OpenGame();
    PlayFirstRound();
    human = Fighter(0);
    ASSERT_NE(human, nullptr);
    ASSERT_NE(human->HeldGun(), nullptr);
    ASSERT_NE(human->HeldGun()->gunAmmo.Get(), nullptr);
    ASSERT_NE(human->block, nullptr);
  }
  uint64_t Hash() { return StateHash::Compute(*world); }
  Player* human = nullptr;
};

TEST_F(StateHashTest, EveryGameplayChangeShowsAndUndoingItRestoresTheHash) {
  // Each change is made and then undone: the hash must move with it and come back after it.
  struct Change {
    const char* what;
    std::function<void()> make, undo;
  };
  eng::Rng savedRng = eng::Rng::Global();
  const eng::Vec3 at = human->GetTransform().Position();
  const float health = human->health;
  GunAmmo* mag = human->HeldGun()->gunAmmo.Get();
  const int ammo = mag->currentAmmo;
  Gun* gun = human->HeldGun();
  const float since = gun->sinceAttack;
  const float counter = human->block->counter;
  const std::vector<Change> changes = {
      {"a fighter moved by a millimetre", [&] { human->GetTransform().SetPosition(at + eng::Vec3(0.001f, 0, 0)); },
       [&] { human->GetTransform().SetPosition(at); }},
      {"health", [&] { human->health = health - 1; }, [&] { human->health = health; }},
      {"ammo", [&] { mag->currentAmmo = ammo - 1; }, [&] { mag->currentAmmo = ammo; }},
      {"the gun's cooldown", [&] { gun->sinceAttack = since + 0.5f; }, [&] { gun->sinceAttack = since; }},
      {"the off-hand's cooldown", [&] { human->block->counter = counter * 0.5f + 0.01f; },
       [&] { human->block->counter = counter; }},
      {"death", [&] { human->dead = true; }, [&] { human->dead = false; }},
      {"a gameplay draw", [&] { eng::Rng::Global().NextU32(); }, [&] { eng::Rng::Global() = savedRng; }},
      {"the match paused", [&] { Gc()->gamePaused = !Gc()->gamePaused; },
       [&] { Gc()->gamePaused = !Gc()->gamePaused; }},
  };
  const uint64_t base = Hash();
  EXPECT_EQ(Hash(), base) << "reading the state changes it";
  for (const Change& c : changes) {
    c.make();
    EXPECT_NE(Hash(), base) << c.what;
    c.undo();
    EXPECT_EQ(Hash(), base) << c.what << " undone";
  }
}

TEST_F(StateHashTest, WhatIsOnlySeenOrHeardLeavesTheHashAndTheGameStreamAlone) {
  eng::Object& barObject = world->CreateObject("Bar");
  LoadingBar bar;
  bar.tweenFill = barObject.Add<eng::TweenFill>();
  auto* music = world->CreateObject("Music").Add<StartableMusic>();
  music->clips = {eng::Assets("sounds/music_menu_sunny"), eng::Assets("sounds/music_menu_cool")};
  ShowDamage* numbers = Gc()->showDamage.Get();
  ASSERT_NE(numbers, nullptr);
  struct Effect {
    const char* what;
    bool draws;  // from the cosmetic stream, so the check below is not passed by drawing nothing
    std::function<void()> play;
  };
  const std::vector<Effect> effects = {
      {"sparks", true,
       [] {
         ImpactSparks::Play({0, 0}, {0, 1}, true);
       }},
      {"a damage number", true,
       [&] {
         numbers->Show(37, {0, 0}, true);
       }},
      {"the loading bar", true, [&] { bar.Begin(); }},
      {"the menu music", true, [&] { music->Start(); }},
      {"drawing without interpolation", false, [] { eng::Transform::SetInterpolation(false); }},
      {"the camera moved", false,
       [] {
         eng::Camera::Main()->GetTransform().SetPosition({3, 2, -10});
       }},
  };
  const uint64_t base = Hash();
  for (const Effect& e : effects) {
    const eng::Rng game = eng::Rng::Global();
    const eng::Rng cosmetic = eng::Rng::Cosmetic();
    e.play();
    EXPECT_EQ(eng::Rng::Global().State(), game.State()) << e.what << " drew from the game's stream";
    EXPECT_EQ(Hash(), base) << e.what;
    if (e.draws) {
      EXPECT_NE(eng::Rng::Cosmetic().State(), cosmetic.State()) << e.what << " drew nothing";
    }
  }
  eng::Transform::SetInterpolation(true);
}

}  // namespace
}  // namespace game::testing
