// What impacts and abilities leave behind: spawn placement and scaling, blasts (falloff, the
// owner's side, healing, ownerless hazards), saws and thorns, the stacking drain, turret rounds
// and the empowered shot after a block.
#include <algorithm>

#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/FighterTuning.h"
#include "fighter/HealthHandler.h"
#include "fighter/Holding.h"
#include "fighter/PlayerMovement.h"
#include "platform/physics/CircleCollider2D.h"
#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/DamageBox.h"
#include "weapons/DealDamageToPlayer.h"
#include "weapons/Empower.h"
#include "weapons/Explosion.h"
#include "weapons/HitInfo.h"
#include "weapons/ObjectsToSpawn.h"
#include "weapons/RotatingShooter.h"

namespace game::testing {
namespace {

// Sets off blasts, boxes, drains, turrets and block-charged shots in a small world, then checks
// fighters' health, made objects and shot values after a chosen number of frames. Tests with
// fighters create them first and call Settle, which runs one frame and then writes the requested
// health, so the attack under test starts from known numbers. Attacks get a frame of their own to
// start before a test touches them. Time moves only through Frames and Run, at 60 frames a second,
// which is what makes the cooldown and firing-rate checks exact.
class SpawnedAttackTest : public WeaponTestWorld {
 protected:
  void SetUp() override {
    WeaponTestWorld::SetUp();
    // The builder adds nothing, so a component found on a made effect did not come from its
    // template.
    eng::Templates::Register("TestEffect", [](eng::Object&) {});
  }
  // A blast of `damage` and `range` at `at`, owned by `owner` (or nobody), set off by hand.
  Explosion& Blast(eng::Vec2 at, float damage, float range, BaseCharacter* owner) {
    // The owner stamp goes on before the first frame, so the blast already has its owner when it
    // starts. With a null owner no stamp is added at all, which is the hazard case.
    eng::Object& o = world->CreateObject("Blast");
    o.GetTransform().SetPosition({at.x, at.y, 0});
    if (owner) o.Add<SpawnedAttack>()->spawner = owner;
    auto* e = o.Add<Explosion>();
    // Without this the frame below would set the blast off, and the caller's Explode would not be
    // the only one measured.
    e->autoExplode = false;
    e->damage = damage;
    e->range = range;
    e->force = 0;
    Frames(1);           // its start
    e->damage = damage;  // an owned blast takes half its owner's gun; the tests set their own
    return *e;
  }
};

// The first half checks size from damage and stacks, the second which hits make anything, how many
// objects come out and what the stamp hands on.
TEST_F(SpawnedAttackTest, SpawnsFollowTheDamageTheStacksAndTheRules) {
  eng::Object& shot = world->CreateObject("Shot");
  HitInfo hit;
  hit.point = {1, 2};
  hit.normal = {0, 1};
  // The expected sizes fit 1 + (damage / 55 - 1) * fromDamage: 110 at 0.5 gives 1 + 1 * 0.5 = 1.5,
  // and 55 gives 1 whatever the share. The stacks case has a damage share of 0, so its 2 comes
  // from the two stacks alone. In the last case damage is cut to the cap first, which leaves 0.5 +
  // cap / 110.
  struct Case {
    float damage, fromDamage;
    bool stacks;
    int count;
    float scale;
  } cases[] = {
      {110, 1, false, 0, 2},
      {110, 0.5f, false, 0, 1.5f},
      {55, 1, false, 0, 1},
      {55, 0, true, 2, 2},
      // a top-level gun's blast: the size at the cap, not thousands of times its own
      {FighterTuning::Shared().sizeDamageCap * 70, 0.5f, false, 0, 0.5f + FighterTuning::Shared().sizeDamageCap / 110}};
  for (const Case& c : cases) {
    ObjectsToSpawn o;
    o.effect = "TestEffect";
    o.scaleFromDamage = c.fromDamage;
    o.scaleStacks = c.stacks;
    o.stacks = c.count;
    auto made = ObjectsToSpawn::SpawnObject(shot.GetTransform(), hit, o, nullptr, c.damage, nullptr, false);
    // An ASSERT, because the next lines index the first element.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->GetTransform().LocalScale().x, c.scale, 1e-4f) << "damage " << c.damage;
    EXPECT_NEAR(made[0]->GetTransform().Position().z, 5, 1e-4f);
  }
  Player& p = Fighter(0, {0, 0});
  Settle();
  ObjectsToSpawn o;
  o.effect = "TestEffect";
  // Three spawns are asked for, so the empty results below come from the rules and not from a
  // count of zero.
  o.numberOfSpawns = 3;
  o.spawnOn = ObjectsToSpawn::SpawnOn::notPlayer;
  EXPECT_TRUE(ObjectsToSpawn::SpawnObject(shot.GetTransform(), hit, o, p.healthHandler, 55, nullptr, false).empty());
  o.spawnOn = ObjectsToSpawn::SpawnOn::all;
  o.stickToAllTargets = true;
  EXPECT_TRUE(ObjectsToSpawn::SpawnObject(shot.GetTransform(), hit, o, p.healthHandler, 55, nullptr, true).empty())
      << "a glued effect has nothing to stick to on a blocked hit";
  o.stickToAllTargets = false;
  // The stamp holds values unlike one another, so a level or id copied into the wrong place would
  // show.
  auto* stamp = shot.Add<SpawnedAttack>();
  stamp->spawner = &p;
  stamp->attackLevel = 3;
  stamp->attackID = 9;
  auto made = ObjectsToSpawn::SpawnObject(shot.GetTransform(), hit, o, nullptr, 55, stamp, false);
  ASSERT_EQ(made.size(), 3u);
  const SpawnedAttack* copy = made[0]->Get<SpawnedAttack>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->spawner.Get(), &p);
  EXPECT_EQ(copy->attackLevel, 3);
  EXPECT_EQ(copy->attackID, -1) << "the attack id is the copy's own";
}

// Owner and near stand on the same spot, so only ownership can explain why one is hurt and the
// other is not.
TEST_F(SpawnedAttackTest, BlastsFallOffTowardTheEdgeAndNeverTouchTheOwnersSide) {
  Player& owner = Fighter(0, {0, 0});
  Player& near = Fighter(1, {0, 0});
  Player& edge = Fighter(2, {3, 0});
  Settle();
  // Distance is wanted to the body's nearest side, not its centre: the fighter stands at 3, less
  // half its width.
  const float edgeGap = 3 - edge.mainCol->Bounds().Size().x * 0.5f;  // centre to the edge fighter's side
  // The range reaches just 0.2 past that side, so the edge fighter is caught in the weakest part
  // of the falloff and loses less than 3 of the 20.
  Blast({0, 0}, 20, edgeGap + 0.2f, &owner).Explode();
  EXPECT_FLOAT_EQ(owner.health, 100) << "the owner is untouched";
  EXPECT_NEAR(near.health, 80, 0.01f) << "at the centre the full damage";
  EXPECT_GT(edge.health, 97) << "at the rim almost nothing";
  EXPECT_LT(edge.health, 100);

  // Negative damage heals, still sparing the owner's side.
  near.health = 50;
  // Both start below their maximum of 100, so a heal has room to show: near goes to 60, while the
  // owner would too if it were not spared.
  owner.health = 50;
  Blast({0, 0}, -10, 1, &owner).Explode();
  EXPECT_FLOAT_EQ(near.health, 60);
  EXPECT_FLOAT_EQ(owner.health, 50);
}

TEST_F(SpawnedAttackTest, AnOwnerlessBlastIsAHazardToEveryone) {
  Player& a = Fighter(0, {0, 0});
  Player& b = Fighter(1, {0.2f, 0});
  Settle();
  eng::Object& o = world->CreateObject("Hazard");
  // No SpawnedAttack is added and autoExplode keeps its default, so the single frame below both
  // starts the blast and sets it off.
  auto* e = o.Add<Explosion>();
  e->damage = 30;
  e->force = 0;
  Frames(1);  // starts and explodes by itself with its authored damage
  EXPECT_NEAR(a.health, 70, 0.01f);
  EXPECT_LT(b.health, 100);
  EXPECT_FLOAT_EQ(e->radius, 2);
}

TEST_F(SpawnedAttackTest, SawsAndThornsHurtByShareOfMaximumHealthAtMostEveryCooldown) {
  // A maximum of 200 instead of the usual 100 separates a share from a flat amount: the saw's 40
  // is 20 % and the thorn's 30 is 15 %.
  Player& p = Fighter(1, {0, 0}, 200);
  Settle();
  struct Case {
    DamageBox::Kind kind;
    float hit;
  } cases[] = {{DamageBox::Kind::Saw, 40}, {DamageBox::Kind::Thorn, 30}, {DamageBox::Kind::Authored, 25}};
  for (const Case& c : cases) {
    // The fighter is shared by the three cases, so its health is put back before each box.
    p.health = 200;
    eng::Object& o = world->CreateObject("Box");
    auto* box = o.Add<DamageBox>();
    box->kind = c.kind;
    Frames(1);
    box->Touch(p.GetObject(), {0, 0});
    box->Touch(p.GetObject(), {0, 0});
    EXPECT_FLOAT_EQ(p.health, 200 - c.hit) << "one hit within the cooldown";
    // 12 frames, or 0.2 s after the hit, is still inside the cooldown. The 9 frames of the next
    // Run bring it to 0.35 s, just past 0.3.
    Run(0.2f);
    box->Touch(p.GetObject(), {0, 0});
    EXPECT_FLOAT_EQ(p.health, 200 - c.hit);
    Run(0.15f);
    box->Touch(p.GetObject(), {0, 0});
    EXPECT_FLOAT_EQ(p.health, 200 - 2 * c.hit) << "again once 0.3 s have passed";
    world->Destroy(o);
  }
}

TEST_F(SpawnedAttackTest, AnOwnerlessThornHurtsAFighterWalkingIntoIt) {
  Player& p = Fighter(1, {0, 0});
  Settle();
  eng::Object& o = world->CreateObject("Thorn");
  o.layer = Explosion::kIgnoredLayer;
  o.GetTransform().SetPosition({3, 0, 0});
  o.Add<eng::CircleCollider2D>(0.3f)->SetIsTrigger(true);
  o.Add<DamageBox>()->kind = DamageBox::Kind::Thorn;
  // The thorn starts while the fighter is still at the origin, so the move below is a real entry
  // into the trigger.
  Frames(1);
  p.GetTransform().SetPosition({3, 0, 0});
  // Three frames are 0.05 s, too short for a second hit after the cooldown, so 85 means exactly
  // one.
  Frames(3);
  EXPECT_FLOAT_EQ(p.health, 85) << "once on entering, a thorn's 15 %";
}

TEST_F(SpawnedAttackTest, ASecondDrainDoublesTheFirst) {
  // The owner's maximum is twice the other's, which shows whose health the drain is measured by:
  // 0.02 * 2 * 200 takes 8, where the other's 100 would give 4.
  Player& owner = Fighter(0, {0, 0}, 200);
  Player& other = Fighter(1, {5, 0});
  Settle();
  auto make = [&] {
    eng::Object& o = world->CreateObject("Drain");
    o.Add<SpawnedAttack>()->spawner = &owner;
    return o.Add<DealDamageToPlayer>();
  };
  DealDamageToPlayer* first = make();
  // The first drain must have started and be known to the owner before the second one starts, or
  // there would be nothing to add to.
  Frames(1);
  // Held by handle because this drain is destroyed during the next frame; a plain pointer would
  // dangle.
  eng::Ref<DealDamageToPlayer> second = make();
  Frames(1);
  EXPECT_FALSE(second) << "the second adds to the first and goes";
  EXPECT_EQ(owner.dealDamageToPlayer.Get(), first);
  EXPECT_FLOAT_EQ(first->RealDamage(), 0.02f * 2 * 200);
  first->Go();
  EXPECT_FLOAT_EQ(other.health, 92);
  EXPECT_FLOAT_EQ(owner.health, 200);
}

TEST_F(SpawnedAttackTest, ATurretFiresItsRoundsAndGoes) {
  // The counts fit half a second divided by the attack speed, held between 1 and 5: 0.25 gives 2,
  // 2 gives a quarter and is raised to 1, 0.01 gives 50 and is cut to 5.
  EXPECT_EQ(RotatingShooter::Rounds(0.1f), 5);
  EXPECT_EQ(RotatingShooter::Rounds(0.25f), 2);
  EXPECT_EQ(RotatingShooter::Rounds(2), 1);
  EXPECT_EQ(RotatingShooter::Rounds(0.01f), 5);

  Gun& gun = MakeGun();
  gun.attackSpeed = 0.1f;
  eng::Ref<eng::Object> root = &gun.GetObject();
  auto* turret = gun.GetObject().Add<RotatingShooter>();
  Frames(1);
  turret->Attack();
  EXPECT_EQ(Shots().size(), 10u) << "the first ring at once";
  // Only 0.05 s pass here, half the wait between rings.
  Frames(3);
  EXPECT_EQ(Shots().size(), 10u) << "the next ring 0.1 s later";
  // This brings the total to 0.55 s; the fifth ring is due at 0.4 s.
  Run(0.5f);
  EXPECT_EQ(Shots().size(), 50u) << "five rings of ten";
  EXPECT_FALSE(root) << "then it removes itself";

  Gun& idle = MakeGun();
  auto* none = idle.GetObject().Add<RotatingShooter>();
  none->bulletsToFire = 0;
  Frames(1);
  none->Attack();
  Run(0.6f);
  // Shots counts the whole world, so the first turret's fifty are still in the number and an extra
  // ring would raise it.
  EXPECT_EQ(Shots().size(), 50u) << "no shots asked for: no ring, and no division by zero";
}

TEST_F(SpawnedAttackTest, AnEmpoweredShotFollowsADefaultBlockOnlyOnce) {
  Player& p = Fighter(0, {0, 0});
  Settle();
  Gun& gun = MakeGun({0, 5});
  gun.damage = 10;
  // The empower reads the fighter's held gun; a stand-alone one is handed over instead.
  eng::Object& holder = world->CreateObject("Empower", &p.GetTransform());
  auto* e = holder.Add<Empower>();
  Frames(1);
  e->gun = &gun;
  gun.ShootPojectileAction.Add([e](eng::Object& o) { e->Attack(o); }, e);
  // Finds the new shot by comparing the lists before and after the pull, so it does not depend on
  // their order.
  auto fire = [&] {
    const std::vector<ProjectileHit*> before = Shots();
    EXPECT_TRUE(gun.Attack(0, true, 1, 1, false));
    for (ProjectileHit* s : Shots())
      if (std::find(before.begin(), before.end(), s) == before.end()) return s;
    ADD_FAILURE() << "no shot";
    return before.front();
  };
  p.block->RPCA_DoBlock(false, true, Block::TriggerType::Echo, {}, false);
  Frames(1);
  EXPECT_FALSE(e->empowered) << "an echo does not charge it";
  p.block->TryBlock();
  Frames(1);
  ASSERT_TRUE(e->empowered);
  // The order matters: the first pull spends the charge, and the second gives the plain shot it is
  // compared with.
  ProjectileHit* strong = fire();
  ProjectileHit* plain = fire();
  EXPECT_FLOAT_EQ(strong->damage, plain->damage * 2);
  const auto speed = [](ProjectileHit* h) { return h->GetObject().Get<MoveTransform>()->localForce.z; };
  EXPECT_FLOAT_EQ(speed(strong), speed(plain) * 2);
  // The block made a moment ago is still cooling down; without the reset this one could be refused
  // and the charge never set.
  p.block->ResetCD(false);
  p.block->TryBlock();
  Frames(1);
  ASSERT_TRUE(e->empowered);
  p.healthHandler->Revive(true);
  EXPECT_FALSE(e->empowered) << "a revive clears the charge";
}

TEST_F(SpawnedAttackTest, TheEmpowerChargeGoesToTheGunTheFighterHoldsNow) {
  // A computer fighter is re-armed between rounds; its card's charge must reach the new gun.
  Player& p = Fighter(1, {0, 0});
  Settle();
  p.holding->holdableTemplate = p.weaponList[0];
  p.holding->SpawnGun();
  eng::Object& holder = world->CreateObject("Empower", &p.GetTransform());
  auto* e = holder.Add<Empower>();
  // The empower starts while the first weapon is held, so the swap below leaves it to find the new
  // gun by itself.
  Frames(1);
  p.holding->holdableTemplate = p.weaponList[1];
  p.holding->SpawnGun();
  Frames(1);
  Gun* gun = p.HeldGun();
  ASSERT_NE(gun, nullptr);
  std::vector<float> damage;
  gun->ShootPojectileAction.Add(
      [&](eng::Object& o) {
        if (auto* hit = o.Get<ProjectileHit>()) damage.push_back(hit->damage);
      },
      e);
  p.block->TryBlock();
  Frames(1);
  ASSERT_TRUE(e->empowered);
  gun->Attack(0, true, 1, 1, false);
  ASSERT_FALSE(damage.empty()) << "the new gun fired";
  EXPECT_FALSE(e->empowered) << "the new gun's shot spent the charge";
  EXPECT_EQ(e->gun.Get(), gun);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(SpawnedAttackTest, ASeekerTurnsTheShotTowardAnOpponentAheadOfItsMovingOwner) {
  Player& owner = Fighter(0, {0, 0});
  Player& target = Fighter(1, {12, 4});
  Settle();
  owner.movement->controlledElseWhere = true;  // the test steers it, not the keyboard
  auto shoot = [&](eng::Vec3 move) {
    Gun& gun = MakeGun({0, 0.5f});
    Frames(1);
    gun.data = &owner;
    ObjectsToSpawn rider;
    rider.AddToProjectile = "FrostSeeker";
    gun.objectsToSpawn = {rider};
    owner.movement->moveDirection = move;
    const size_t before = Shots().size();
    gun.Attack(0, true, 1, 1, false);
    ProjectileHit* shot = Shots()[before];
    // The shot may be destroyed during the frames below, so it is held by handle, and a lost one
    // reads as 0.
    eng::Ref<MoveTransform> m = shot->GetObject().Get<MoveTransform>();
    // Eight frames at 50 units a second carry the shot about 6.7 units, so its turn is read well
    // before the opponent at x = 12.
    for (int i = 0; i < 8; ++i) {
      // Written again before each frame, so the owner is still moving as asked whenever the seeker
      // looks.
      owner.movement->moveDirection = move;
      Frames(1);
    }
    return m ? m->velocity.y : 0.f;
  };
  EXPECT_GT(shoot({1, 0, 0}), 1) << "moving toward the opponent: the shot bends up toward it";
  EXPECT_NEAR(shoot({0, 0, 0}), 0, 1e-3f) << "standing still: it flies straight";
  EXPECT_NEAR(shoot({-1, 0, 0}), 0, 1e-3f) << "moving away: no target ahead";
  EXPECT_FLOAT_EQ(target.health, 100);
}

}  // namespace
}  // namespace game::testing
