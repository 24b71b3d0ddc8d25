// Off-hands in the real game scene: their guns hit as hard as the equipment level (the human)
// or the match level (the computer fighters) says, and nothing an off-hand does reaches across
// the pause between two rounds.
#include <gtest/gtest.h>

#include <vector>

#include "MatchTestWorld.h"
#include "fighter/Block.h"
#include "fighter/BlockTrigger.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerMovement.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "weapons/Gun.h"
#include "weapons/ProjectileHit.h"
#include "weapons/SpawnedAttack.h"

namespace game::testing {
namespace {

constexpr int kBombard = 1, kIceStorm = 2, kRing = 3;

class OffHandInMatchTest : public MatchTestWorld {
 protected:
  // The damage of the shots fighter `id`'s off-hand gun has in flight now.
  std::vector<float> OffHandShotDamage(int id) const {
    std::vector<float> out;
    const Gun* gun = Fighter(id)->blockTrigger->blockGun.Get();
    for (const ProjectileHit* ph : world->FindObjectsOfType<ProjectileHit>())
      if (gun && ph->ownWeapon.Get() == &gun->GetObject()) out.push_back(ph->damage);
    return out;
  }
  // Shows off-hand `offHand` on fighter `id`, ready, and uses it as the computer fighters do.
  void Cast(int id, int offHand) {
    Player& p = *Fighter(id);
    p.blockTrigger->ActiveBlock(offHand);
    Frame();  // the shown off-hand's gun starts
    p.block->ResetCD(false);
    p.block->TryBlock();
  }
  size_t Leftovers() const { return world->FindObjectsOfType<SpawnedAttack>().size(); }
};

TEST_F(OffHandInMatchTest, OffHandShotsScaleWithTheEquipmentLevelOrTheMatchLevel) {
  struct Case {
    int fighter, offHand, upgradeLevel, matchLevel;
    float damage;  // each shot's damage
  } cases[] = {
      {0, kBombard, 1, 1, 30},   // the authored shell
      {0, kBombard, 10, 1, 71},  // 30 x 1.1^9, rounded
      {1, kRing, 1, 1, 8.4f},    // level 1 for the first rounds of a new player, x 0.7 at match level 1
      {1, kBombard, 1, 1, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fighter " + std::to_string(c.fighter) + " off-hand " + std::to_string(c.offHand) + " level " +
                 std::to_string(c.upgradeLevel));
    TearDown();
    SetUp();
    GameData::SetMatchLevel(c.matchLevel);
    GameData::SetCurrentOffHandId(c.offHand);
    GameFollowData::Instance()->offHandList[static_cast<size_t>(c.offHand)].SetItemLevel(c.upgradeLevel);
    OpenGame();
    PlayFirstRound();
    Cast(c.fighter, c.offHand);
    std::vector<float> shots;
    RunUntil(1.5f, [&] { return !(shots = OffHandShotDamage(c.fighter)).empty(); });
    ASSERT_FALSE(shots.empty()) << "the off-hand fired nothing";
    for (float d : shots) EXPECT_NEAR(d, c.damage, 1e-3f);
  }
}

TEST_F(OffHandInMatchTest, NothingAnOffHandDoesReachesAcrossTheChangeOfMap) {
  GameData::SetMatchLevel(2);  // two rounds
  OpenGame();
  PlayFirstRound();
  Player& human = *Fighter(0);
  // A ring turret and its shots in flight as the round is won.
  Cast(1, kRing);
  Run(0.3f);
  ASSERT_GT(Leftovers(), 0u);
  Kill(*Fighter(1), &human);
  Kill(*Fighter(2), &human);
  int hitsOnHuman = 0;
  const eng::Subscription watch =
      HealthHandler::healthLostAction.Add([&](BaseCharacter& victim, BaseCharacter*, float) {
        if (&victim == &human) ++hitsOnHuman;
      });

  // Through the taunt, the map change and the card pick, the revived computer fighters keep
  // asking for their off-hands, which are ready again after the revive.
  bool armed[3] = {false, false, false}, pickOpened = false;
  for (int i = 0; i < 60 * 8 && !pickOpened; ++i) {
    for (int id : {1, 2}) {
      Player& ai = *Fighter(id);
      if (ai.dead) continue;
      if (!armed[id]) ai.blockTrigger->ActiveBlock(id == 1 ? kIceStorm : kRing);
      armed[id] = true;
      ai.movement->shieldWasPressed = true;
    }
    Frame();
    pickOpened = PanelNamed("PanelSelectCard") != nullptr;
  }
  ASSERT_TRUE(pickOpened);
  EXPECT_EQ(Leftovers(), 0u) << "what the round left in flight went with its map";
  Run(3);  // the card pick stays open
  EXPECT_EQ(Leftovers(), 0u);
  for (int id : {1, 2}) EXPECT_TRUE(Fighter(id)->block->active) << "fighter " << id << " used its off-hand";

  PickFirstCard();
  ASSERT_TRUE(Click("UI/Panels/PanelSelectCard/ContinueButton"));
  ASSERT_GT(RunUntil(4, [&] { return !Gc()->gamePaused; }), 0);
  EXPECT_EQ(hitsOnHuman, 0) << "nothing hit the human between the rounds";
  EXPECT_FLOAT_EQ(human.health, human.maxHealth);
  HealthHandler::healthLostAction.Remove(watch);
}

}  // namespace
}  // namespace game::testing
