// A whole round won by shooting: the human holds K from the round start and shoots the computer
// fighters to death; every shot counts toward the daily shooting mission.
#include "fighter/Player.h"
#include "platform/input/Input.h"
#include "progression/GameData.h"
#include "tests/match/MatchTestWorld.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"
#include "weapons/ProjectileHit.h"

namespace game::testing {
namespace {

class ScriptedDuelTest : public MatchTestWorld {
 protected:
  void TearDown() override {
    eng::Input::Reset();
    MatchTestWorld::TearDown();
  }
  void Hold(const char* key, float seconds, const std::function<bool()>& until = {}) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      eng::Input::BeginFrame();
      eng::Input::InjectKey(key, true);
      Frame();
      if (until && until()) return;
    }
  }
};

TEST_F(ScriptedDuelTest, TheHumanShootsTheComputerFightersDeadAndWinsTheRound) {
  eng::Input::Reset();
  AddMissionPool();
  // The far computer fighter stands level with the middle platform: the drilling gun reaches it.
  GameData::SetCurrentMainHandId(7);
  OpenGameOn("MapStorm", {CardInfo::Velocity});
  BeginFirstRound();
  Run(2.2f);
  Player* human = Fighter(0);
  ASSERT_NE(human, nullptr);
  Gun* gun = human->HeldGun();
  ASSERT_NE(gun, nullptr) << "the human holds a gun";
  for (Player* ai : Roster()->GetPlayersNotInID(0, false)) ASSERT_NE(ai->HeldGun(), nullptr);
  // What is checked is the human's shooting, not how long it lasts under the computer
  // fighters' fire: it outlasts them whatever their guns and off-hands do.
  human->maxHealth = human->health = 1e6f;

  bool sawShots = false, sawReload = false;
  Hold("K", 40, [&] {
    sawShots |= !world->FindObjectsOfType<ProjectileHit>().empty();
    sawReload |= gun->isReloading;
    return Gc()->MatchOver();
  });
  for (Player* ai : Roster()->GetPlayersNotInID(0, false)) EXPECT_TRUE(ai->dead) << "fighter " << ai->playerID;
  EXPECT_FALSE(human->dead);
  // The first match has a single round: winning it wins the match and raises the round level.
  EXPECT_TRUE(Gc()->MatchOver()) << "shooting won the round";
  EXPECT_EQ(GameData::RoundLevel(), 2);
  EXPECT_TRUE(sawShots);
  EXPECT_TRUE(sawReload) << "the magazine ran dry at least once";
  EXPECT_GT(gun->ShotsFired(), 0);
  EXPECT_EQ(Progress(DailyMissionType::ShootBullet), gun->ShotsFired());
}

TEST_F(ScriptedDuelTest, KFiresNothingBeforeTheFightersAreReleased) {
  eng::Input::Reset();
  OpenGame();
  Player* human = Fighter(0);
  ASSERT_NE(human, nullptr);
  Hold("K", 0.5f);
  ASSERT_NE(human->HeldGun(), nullptr);
  GunAmmo* mag = human->HeldGun()->gunAmmo.Get();
  ASSERT_NE(mag, nullptr);
  EXPECT_EQ(mag->currentAmmo, mag->maxAmmo);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(ScriptedDuelTest, AStoredWeaponIdOutsideTheListHoldsTheFirstWeapon) {
  for (int stored : {99, -3}) {
    GameData::SetCurrentMainHandId(stored);
    OpenGame();
    Player* human = Fighter(0);
    ASSERT_NE(human, nullptr);
    ASSERT_NE(human->HeldGun(), nullptr) << stored;
    EXPECT_EQ(human->HeldGun()->GetObject().name, human->weaponList[0]) << stored;
  }
}

}  // namespace
}  // namespace game::testing
