// The five off-hands on real fighters: each press runs its ability once, the cooldowns with the
// talent, the refused press, echoes and empower uses of the chain, and the block's reflection.
#include <algorithm>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/BlockTrigger.h"
#include "fighter/CharacterStats.h"
#include "fighter/PlayerMovement.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/Explosion.h"

namespace game::testing {
namespace {

class OffHandTest : public WeaponTestWorld {
 protected:
  // The human with the off-hand `offHandId` shown, and two computer opponents far off.
  Player& Armed(int offHandId, eng::Vec2 at = {0, 0}) {
    GameData::SetCurrentOffHandId(offHandId);
    Player& p = Fighter(0, at);
    ai1 = &Fighter(1, {at.x + 30, at.y});
    ai2 = &Fighter(2, {at.x - 30, at.y});
    Settle();
    p.blockTrigger->SetBlock();
    return p;
  }
  void SetTalent(int position, float percent) {
    auto* follow = GameFollowData::Instance();
    ASSERT_GT(follow->talentItemList.size(), static_cast<size_t>(position));
    GameData::WriteFloat("talent_" + follow->talentItemList[static_cast<size_t>(position)].itemName + "_val", percent);
  }
  Player* ai1 = nullptr;
  Player* ai2 = nullptr;
};

TEST_F(OffHandTest, EachOffHandGetsItsBaseCooldownShortenedByTheTalent) {
  world->CreateObject("CharacterStats").Add<CharacterStats>();
  SetTalent(5, 20);
  Player& p = Armed(0);
  const float base[5] = {12, 16, 20, 25, 14};
  for (int id = 0; id < 5; ++id) {
    p.blockTrigger->ActiveBlock(id);
    EXPECT_NEAR(p.block->Cooldown(), base[id] / 1.2f, 1e-4f) << "off-hand " << id;
    EXPECT_EQ(p.blockTrigger->blockGun.Get() != nullptr, id == 1 || id == 3) << "only bombard and ring carry a gun";
  }
  p.blockTrigger->ActiveBlock(7);
  EXPECT_EQ(p.blockTrigger->blockGun.Get(), nullptr) << "an unknown id shows nothing";
}

TEST_F(OffHandTest, APressRunsTheShownAbilityOnce) {
  // Medic: 10 % of the maximum at level 1, once (the button and the chain's relay used to both heal).
  Player& p = Armed(4);
  p.health = 50;
  p.blockTrigger->DoBlock();
  Frames(2);
  EXPECT_FLOAT_EQ(p.health, 60);
  EXPECT_FLOAT_EQ(ai1->health, 100) << "the medic heals its own fighter only";
}

TEST_F(OffHandTest, TheMedicShowsWhatItRestoredEvenAtFullHealth) {
  Player& p = Armed(4);
  std::vector<float> shown;
  const eng::Subscription sub =
      HealthHandler::healNumberAction.Add([&](float amount, eng::Vec3) { shown.push_back(amount); });
  // 10 % of 100 a use; the number is what was restored, so a press at full health answers "+0".
  const struct {
    float health;
    float number;
  } cases[] = {{50, 10}, {95, 5}, {100, 0}};
  for (const auto& c : cases) {
    p.health = c.health;
    p.block->ResetCD(false);
    shown.clear();
    p.blockTrigger->DoBlock();
    Frames(1);
    ASSERT_EQ(shown.size(), 1u) << "from " << c.health;
    EXPECT_FLOAT_EQ(shown[0], c.number) << "from " << c.health;
    EXPECT_FLOAT_EQ(p.health, c.health + c.number) << "never above the maximum";
  }
  HealthHandler::healNumberAction.Remove(sub);
}

TEST_F(OffHandTest, BombardShellsExplodeOnTheOpponentAndSpareTheCaster) {
  Player& p = Armed(1);
  // An opponent close by, a wall behind it and a floor under both: the shells are lobbed onto it.
  ai1->GetTransform().SetPosition({2.5f, 0.8f, 0});
  Wall({3.5f, 0}, {0.4f, 10});
  Wall({0, -1.2f}, {20, 0.4f});
  Frames(1);
  p.blockTrigger->DoBlock();
  // Blasts seen, each once (a live handle to it is kept); the first hit's slow motion spreads
  // the landings over more time than a blast lasts.
  std::vector<eng::Ref<Explosion>> seen;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    for (Explosion* e : world->FindObjectsOfType<Explosion>())
      if (std::none_of(seen.begin(), seen.end(), [e](const eng::Ref<Explosion>& r) { return r.Get() == e; }))
        seen.emplace_back(e);
  }
  EXPECT_EQ(seen.size(), 3u) << "each of the three shells explodes where it lands";
  EXPECT_LT(ai1->health, 100);
  EXPECT_FLOAT_EQ(p.health, 100) << "blasts never touch their owner";
  EXPECT_FLOAT_EQ(ai2->health, 100) << "out of reach";
}

TEST_F(OffHandTest, TheRingFiresItsBurstAllRound) {
  Player& p = Armed(3);
  ai1->GetTransform().SetPosition({0, 2.5f, 0});  // right above: one of the ring's lines
  p.blockTrigger->DoBlock();
  Frames(1);
  std::vector<eng::Vec2> dirs;
  for (ProjectileHit* s : Shots()) dirs.push_back(s->move->velocity.xy().Normalized());
  ASSERT_EQ(dirs.size(), 12u) << "the first round: twelve shots at once";
  float sx = 0, sy = 0;
  for (eng::Vec2 d : dirs) sx += d.x, sy += d.y;
  EXPECT_NEAR(sx, 0, 0.05f) << "spread evenly all round";
  EXPECT_NEAR(sy, 0, 0.05f);
  Run(0.4f);
  // A gun of attack speed 0.17 fires round(0.5 / 0.17) = 3 rounds, 0.1 s apart.
  EXPECT_LT(ai1->health, 100) << "the ring hits an opponent next to the caster";
  EXPECT_FLOAT_EQ(p.health, 100);
  EXPECT_EQ(p.blockTrigger->blockGun->ShotsFired(), 36) << "three rounds of twelve";
  EXPECT_FALSE(p.blockTrigger->blockGun->GetObject().IsDestroyed()) << "the off-hand's turret stays";
}

TEST_F(OffHandTest, TheIceStormStrikesAndSlowsEveryOpponentOnce) {
  Player& p = Armed(2);
  p.blockTrigger->DoBlock();
  Frames(2);
  for (Player* o : {ai1, ai2}) {
    EXPECT_FLOAT_EQ(o->health, 85) << "15 damage, once per press";
    EXPECT_FLOAT_EQ(o->movement->slowAmount, 0.5f);
  }
  EXPECT_FLOAT_EQ(p.health, 100);
  EXPECT_FLOAT_EQ(p.movement->slowAmount, 1);
  Run(3.2f);
  EXPECT_FLOAT_EQ(ai1->movement->slowAmount, 1) << "the slow lasts three seconds";
}

TEST_F(OffHandTest, TheNextPressIsRefusedUntilTheCooldownHasPassedInGameTime) {
  Player& p = Armed(4);
  p.health = 10;
  p.blockTrigger->DoBlock();
  Frames(1);
  EXPECT_FLOAT_EQ(p.health, 20);
  EXPECT_FALSE(p.block->active);
  EXPECT_LT(p.block->counter, 0.1f) << "the use restarts the counter";
  // Game time stands still during a time stop: the counter must not run on engine time.
  TimeHandler* clock = TimeHandler::Instance();
  clock->timeStop = 0;
  Run(20);
  clock->timeStop = 1;
  p.blockTrigger->DoBlock();
  Frames(1);
  EXPECT_FLOAT_EQ(p.health, 20) << "refused while the off-hand recharges";
  // Game time runs at its base scale of engine time.
  const float scale = clock->baseTimeScale;
  Run(13.5f / scale);
  EXPECT_FALSE(p.block->active);
  Run(0.7f / scale);
  EXPECT_TRUE(p.block->active) << "recharged after its 14 s";
  p.blockTrigger->DoBlock();
  Frames(1);
  EXPECT_FLOAT_EQ(p.health, 30);
}

TEST_F(OffHandTest, EchoesFollowTheUseAndEmpowerUsesLeaveTheWindowAndCooldownAlone) {
  Player& p = Armed(0);
  Block& b = *p.block;
  std::vector<std::pair<Block::TriggerType, float>> chains;
  float now = 0;
  b.BlockAction.Add([&](Block::TriggerType t) { chains.emplace_back(t, now); });
  b.additionalBlocks = 2;
  b.TryBlock();
  for (int i = 0; i < 40; ++i) {
    now += kFrame;
    Frames(1);
  }
  ASSERT_EQ(chains.size(), 3u);
  EXPECT_EQ(chains[0].first, Block::TriggerType::Default);
  EXPECT_EQ(chains[1].first, Block::TriggerType::Echo);
  EXPECT_EQ(chains[2].first, Block::TriggerType::Echo);
  EXPECT_NEAR(chains[1].second, 0.2f, 0.05f);
  EXPECT_NEAR(chains[2].second, 0.4f, 0.05f);
  EXPECT_GT(b.counter, 0.45f) << "echoes do not restart the cooldown";

  chains.clear();
  Run(1);
  const float counter = b.counter;
  b.DoBlockAtPosition(true, true, Block::TriggerType::Empower, {3, 1, 0}, true);
  EXPECT_EQ(chains.size(), 1u) << "an empower use raises the chain but no echoes";
  EXPECT_FALSE(b.IsBlocking()) << "nor opens the window";
  EXPECT_FLOAT_EQ(b.counter, counter) << "nor restarts the cooldown";
  EXPECT_NEAR(p.GetTransform().Position().x, 0, 1e-4f) << "the fighter is back where it was";
}

TEST_F(OffHandTest, ExtraBlocksRepeatTheAbilityUnlessTheTriggerRefusesEchoes) {
  Player& p = Armed(4);
  p.maxHealth = 1000;
  p.health = 100;
  p.block->additionalBlocks = 2;
  p.blockTrigger->DoBlock();
  Run(0.6f);
  EXPECT_FLOAT_EQ(p.health, 400) << "the use and its two echoes each heal 10 % of 1000";
  p.block->ResetCD(false);
  p.blockTrigger->blackListedType = BlockTrigger::BlockTriggerType::Echo;
  p.blockTrigger->DoBlock();
  Run(0.6f);
  EXPECT_FLOAT_EQ(p.health, 500) << "echoes refused: one heal";
}

TEST_F(OffHandTest, AComputerHoldingItsRequestReCastsOnEveryCooldown) {
  Player& human = Armed(0);
  GameData::CurrentOffHandAi1Id = 4;
  ai1->blockTrigger->SetBlock();
  GameData::CurrentOffHandAi1Id = 0;
  ai1->maxHealth = 1000;
  ai1->health = 100;
  ai1->movement->shieldWasPressed = true;
  Frames(2);
  EXPECT_FLOAT_EQ(ai1->health, 200) << "at once";
  Run(10 / TimeHandler::Instance()->baseTimeScale);
  EXPECT_FLOAT_EQ(ai1->health, 200);
  Run(4.5f / TimeHandler::Instance()->baseTimeScale);
  EXPECT_FLOAT_EQ(ai1->health, 300) << "again once the 14 s have passed, with the request still held";
  EXPECT_FLOAT_EQ(human.health, 100);
}

TEST_F(OffHandTest, ABlockedShotTurnsBackAtItsShooterAndHoldsTheBlocker) {
  Player& p = Armed(0);
  Gun& gun = MakeGun({3, 0.3f});
  gun.GetTransform().SetLocalRotation(eng::Quat::Euler(0, 0, 180));  // muzzle toward the blocker
  int reflected = 0;
  p.block->BlockProjectileAction.Add([&](eng::Object*, eng::Vec3, eng::Vec3) { ++reflected; });
  p.blockTrigger->DoBlock();
  Frames(1);
  ASSERT_TRUE(p.block->IsBlocking());
  ASSERT_TRUE(gun.Attack(0, true, 1, 1, false));
  // The shooter's shield against its own fresh shot must not save it from the one sent back.
  ProjectileHit* shot = Shots().front();
  shot->ownPlayer = ai1;
  shot->RemoveOwnPlayerFromPlayersHit();
  ai1->GetTransform().SetPosition({5, 0.3f, 0});
  ai1->healthHandler->GetObject().GetTransform().SetPosition({5, 0, 0});
  for (int i = 0; i < 30 && reflected == 0; ++i) Frames(1);
  ASSERT_EQ(reflected, 1);
  EXPECT_FLOAT_EQ(p.health, 100) << "the block takes nothing of the hit";
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_TRUE(Shots().front()->IsHeld(p.healthHandler)) << "the blocker is not hit by the shot it turned";
  EXPECT_GT(Shots().front()->move->velocity.x, 0) << "flying back the way it came";
  Run(0.4f);
  EXPECT_LT(ai1->health, 100) << "the turned shot hits the one who fired it";
}

}  // namespace
}  // namespace game::testing
