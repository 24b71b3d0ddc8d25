// The five off-hands on real fighters: each press runs its ability once, the cooldowns with the
// talent, the refused press, echoes and empower uses of the chain, and the block's reflection.
#include <algorithm>
#include <cmath>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/BlockRechargeUI.h"
#include "fighter/BlockTrigger.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/CharacterStats.h"
#include "fighter/FighterTuning.h"
#include "fighter/OffHandAbility.h"
#include "fighter/PlayerMovement.h"
#include "fighter/ShieldBubble.h"
#include "platform/math/MathUtil.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/SaveStore.h"
#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/Explosion.h"
#include "weapons/FollowTransform.h"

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
    SaveStore::WriteFloat("talent_" + follow->talentItemList[static_cast<size_t>(position)].itemName + "_val", percent);
  }
  Player* ai1 = nullptr;
  Player* ai2 = nullptr;
};

TEST_F(OffHandTest, EachOffHandGetsItsBaseCooldownShortenedByTheTalent) {
  world->CreateObject("CharacterStats").Add<CharacterStats>();
  SetTalent(5, 20);
  Player& p = Armed(0);
  // Each off-hand's base cooldown is the catalogue's.
  const std::vector<ShopItemInfo>& offHands = GameFollowData::Instance()->offHandList;
  ASSERT_EQ(offHands.size(), 5u);
  for (int id = 0; id < 5; ++id) {
    p.blockTrigger->ActiveBlock(id);
    EXPECT_NEAR(p.block->Cooldown(), offHands[static_cast<size_t>(id)].coolDown / 1.2f, 1e-4f) << "off-hand " << id;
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

TEST_F(OffHandTest, TheRingThrowsOutATurretThatRidesWithItsFighterAndGivesThePictureBack) {
  Player& p = Armed(3);
  Frames(1);
  p.blockTrigger->DoBlock();
  Frames(1);
  const std::vector<FollowTransform*> made = world->FindObjectsOfType<FollowTransform>();
  ASSERT_EQ(made.size(), 1u) << "one turret per use";
  eng::Object& turret = made[0]->GetObject();
  eng::Ref<eng::Object> alive = &turret;
  EXPECT_EQ(turret.Get<SpawnedAttack>()->spawner.Get(), &p);
  const eng::Vec3 offset = turret.GetTransform().Position() - p.GetTransform().Position();
  const eng::Vec3 chest = p.blockTrigger->ring->Get<OffHandAbility>()->deployAt;
  EXPECT_NEAR(offset.x, chest.x, 1e-3f) << "on the chest";
  EXPECT_NEAR(offset.y, chest.y, 1e-3f) << "on the chest";

  // One barrel along each of its eight lines, in its owner's colour.
  eng::Transform* barrels = turret.GetTransform().Find("Barrels");
  ASSERT_NE(barrels, nullptr);
  ASSERT_EQ(barrels->ChildCount(), 8);
  const eng::Color own = p.skinHandler->ColorForSetup();
  for (int i = 0; i < 8; ++i) {
    eng::Transform& b = *barrels->Child(i);
    const float a = 45.f * static_cast<float>(i) * eng::kDeg2Rad;
    EXPECT_NEAR(b.Up().x, -std::sin(a), 1e-3f) << "barrel " << i;
    EXPECT_NEAR(b.Up().y, std::cos(a), 1e-3f) << "barrel " << i;
    EXPECT_EQ(b.GetObject().Get<eng::SpriteRenderer>()->color, own) << "barrel " << i;
  }
  // The ring's picture has left the hand.
  auto picture = p.blockTrigger->ring->GetAllInChildren<eng::SpriteRenderer>(true);
  ASSERT_FALSE(picture.empty());
  for (eng::SpriteRenderer* sr : picture) EXPECT_FALSE(sr->Enabled());

  // It rides with the fighter.
  p.GetTransform().SetPosition(p.GetTransform().Position() + eng::Vec3{1, 0.5f, 0});
  Frames(3);
  const eng::Vec3 now = turret.GetTransform().Position() - p.GetTransform().Position();
  EXPECT_NEAR(now.x, offset.x, 1e-3f);
  EXPECT_NEAR(now.y, offset.y, 1e-3f);

  // Its own shots keep their authored damage, whatever its gun's says: two rings of eight (a gun
  // of attack speed 0.25 fires two rounds), after the off-hand's own.
  Run(0.6f);
  int own6 = 0;
  for (ProjectileHit* shot : Shots()) own6 += shot->damage == 6;
  EXPECT_EQ(own6, 16);
  Run(1.5f);
  EXPECT_FALSE(alive) << "gone once its rings are fired";
  for (eng::SpriteRenderer* sr : picture) EXPECT_TRUE(sr->Enabled()) << "the picture is back in the hand";
}

TEST_F(OffHandTest, TheBombardsArcLandsOnTheTargetAndAvoidsALedgeAbove) {
  Player& p = Armed(1);
  OffHandAbility& lob = *p.blockTrigger->boomBard->Get<OffHandAbility>();
  // Where an arc launched at `dir`, `factor` × the shell's speed, crosses x = to.x.
  auto heightAt = [&](eng::Vec2 from, eng::Vec2 to, eng::Vec2 dir, float factor) {
    const float v = lob.lobSpeed * factor;
    const float t = (to.x - from.x) / (dir.x * v);
    return from.y + dir.y * v * t - 0.5f * lob.lobGravity * t * t;
  };
  const struct {
    eng::Vec2 to;
    float angle;  // expected launch angle, degrees above the horizontal
  } open[] = {{{6, 0}, 60}, {{-6, 0}, 60}, {{4, -3}, 60}, {{3, 6}, 70}};
  for (const auto& c : open) {
    eng::Vec2 dir;
    float factor = 0;
    ASSERT_TRUE(lob.LobAt({0, 0}, c.to, dir, factor)) << c.to.x << ", " << c.to.y;
    EXPECT_NEAR(std::atan2(dir.y, std::abs(dir.x)) * eng::kRad2Deg, c.angle, 0.01f) << c.to.x << ", " << c.to.y;
    EXPECT_EQ(dir.x > 0, c.to.x > 0) << "toward the target";
    EXPECT_NEAR(heightAt({0, 0}, c.to, dir, factor), c.to.y, 1e-3f) << "comes down on it";
  }
  eng::Vec2 dir;
  float factor = 0;
  EXPECT_FALSE(lob.LobAt({0, 0}, {60, 0}, dir, factor)) << "out of reach: the aim's own lob stands";
  EXPECT_FALSE(lob.LobAt({0, 0}, {0.2f, 3}, dir, factor)) << "straight above: no arc";

  // A ledge over the shooter's head closes the steep arc: a flatter one goes under it.
  Wall({1.5f, 1.6f}, {2, 0.3f});
  Frames(1);
  ASSERT_TRUE(lob.LobAt({0, 0}, {6, 0}, dir, factor));
  EXPECT_LT(std::atan2(dir.y, dir.x) * eng::kRad2Deg, 59) << "not the blocked 60 degrees";
  EXPECT_NEAR(heightAt({0, 0}, {6, 0}, dir, factor), 0, 1e-3f);
}

TEST_F(OffHandTest, TheBlocksBubbleShowsWhileItProtectsAndThenFades) {
  Player& p = Armed(0);
  ShieldBubble* bubble = p.GetObject().GetInChildren<ShieldBubble>();
  ASSERT_NE(bubble, nullptr);
  Frames(2);
  EXPECT_FALSE(bubble->Shown());
  p.blockTrigger->DoBlock();
  Frames(1);
  EXPECT_TRUE(bubble->Shown());
  // The protection lasts its seconds of engine time, a time stop or not.
  TimeHandler::Instance()->timeStop = 0;
  Run(FighterTuning::Shared().blockProtectionSeconds - 0.1f);
  EXPECT_TRUE(bubble->Shown());
  Run(0.1f + ShieldBubble::kFadeSeconds + 0.05f);
  EXPECT_FALSE(bubble->Shown()) << "faded once the protection ended";
  TimeHandler::Instance()->timeStop = 1;
}

TEST_F(OffHandTest, TheRechargeRingFillsClockwiseFromTheTopAndHidesWhenReady) {
  const float r = 1;
  const struct {
    float fill;
    eng::Vec2 end;
  } arcs[] = {{0, {0, 1}}, {0.25f, {1, 0}}, {0.5f, {0, -1}}, {0.75f, {-1, 0}}, {1, {0, 1}}, {1.5f, {0, 1}}};
  for (const auto& a : arcs) {
    eng::Vec3 pts[BlockRechargeUI::kRingPoints];
    BlockRechargeUI::ArcPoints(a.fill, r, pts);
    EXPECT_NEAR(pts[0].x, 0, 1e-4f);
    EXPECT_NEAR(pts[0].y, 1, 1e-4f) << "starts at the top";
    EXPECT_NEAR(pts[BlockRechargeUI::kRingPoints - 1].x, a.end.x, 1e-4f) << "fill " << a.fill;
    EXPECT_NEAR(pts[BlockRechargeUI::kRingPoints - 1].y, a.end.y, 1e-4f) << "fill " << a.fill;
  }
  Player& p = Armed(4);
  BlockRechargeUI* ui = p.GetObject().GetInChildren<BlockRechargeUI>();
  ASSERT_NE(ui, nullptr);
  eng::Object& ring = ui->img->GetObject();
  Frames(1);
  EXPECT_FALSE(ring.ActiveSelf()) << "ready: no ring";
  p.blockTrigger->DoBlock();
  Frames(1);
  EXPECT_TRUE(ring.ActiveSelf());
  // Half the 14 s of game time.
  Run(7 / TimeHandler::Instance()->baseTimeScale);
  EXPECT_NEAR(ui->Fill(), 0.5f, 0.01f);
  Run(7.1f / TimeHandler::Instance()->baseTimeScale);
  EXPECT_FALSE(ring.ActiveSelf()) << "hidden again once recharged";
}

TEST_F(OffHandTest, EveryComputerFighterCarriesItsOwnOffHandWhateverItsPlaceInTheRoster) {
  Player& human = Armed(3);
  Player& fourth = Fighter(3, {0, 20});  // a roster longer than three
  Settle();
  const struct {
    Player* fighter;
    int offHand;
  } rows[] = {{ai1, 4}, {ai2, 1}, {&fourth, 2}};
  for (const auto& r : rows) {
    r.fighter->offHandId = r.offHand;
    r.fighter->blockTrigger->SetBlock();
  }
  Frames(1);
  const std::vector<ShopItemInfo>& offHands = GameFollowData::Instance()->offHandList;
  const auto check = [&](Player& p, int want) {
    const BlockTrigger& t = *p.blockTrigger;
    const eng::Object* abilities[5] = {t.block.Get(), t.boomBard.Get(), t.iceStorm.Get(), t.ring.Get(), t.medic.Get()};
    for (int id = 0; id < 5; ++id)
      EXPECT_EQ(abilities[id]->ActiveSelf(), id == want) << "fighter " << p.playerID << ", ability " << id;
    EXPECT_FLOAT_EQ(p.block->Cooldown(), offHands[static_cast<size_t>(want)].coolDown) << "fighter " << p.playerID;
    const BlockRechargeUI* ui = p.GetObject().GetInChildren<BlockRechargeUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->shownId, want) << "fighter " << p.playerID << "'s icon";
    EXPECT_EQ(p.OffHandId(), want);
  };
  for (const auto& r : rows) check(*r.fighter, r.offHand);
  check(human, 3);  // the human keeps the saved choice
  human.offHandId = 1;
  EXPECT_EQ(human.OffHandId(), 3) << "the human's off-hand is the saved one, never a draw";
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

TEST_F(OffHandTest, AComputerAskingEveryFrameCastsOnEveryCooldownAndOnlyWhileItPlays) {
  Player& human = Armed(0);
  ai1->offHandId = 4;
  ai1->blockTrigger->SetBlock();
  ai1->maxHealth = 1000;
  ai1->health = 100;
  const auto askFor = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      ai1->movement->shieldWasPressed = true;
      Frames(1);
    }
  };
  askFor(2 * kFrame);
  EXPECT_FLOAT_EQ(ai1->health, 200) << "at once";
  askFor(10 / TimeHandler::Instance()->baseTimeScale);
  EXPECT_FLOAT_EQ(ai1->health, 200);
  askFor(4.5f / TimeHandler::Instance()->baseTimeScale);
  EXPECT_FLOAT_EQ(ai1->health, 300) << "again once the 14 s have passed";
  EXPECT_FLOAT_EQ(human.health, 100);

  // Out of play (between rounds, on the card pick) a ready off-hand is not used, and the request
  // is not kept for later.
  ai1->block->ResetCD(false);
  ai1->isPlaying = false;
  askFor(1);
  EXPECT_FLOAT_EQ(ai1->health, 300);
  ai1->isPlaying = true;
  Frames(2);
  EXPECT_FLOAT_EQ(ai1->health, 300) << "a request is not stored";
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
