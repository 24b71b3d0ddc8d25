// Shared set-up of the weapon tests: a temporary save, a headless world with physics, the game
// clock and a roster, a hand-built gun with a plain test projectile, walls and fighters.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TimeHandler.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerVelocity.h"
#include "match/FighterTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "progression/DailyMission.h"
#include "tests/support/TestSave.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"
#include "weapons/MoveTransform.h"
#include "weapons/ProjectileHit.h"
#include "weapons/ProjectileInit.h"
#include "weapons/RayCastTrail.h"
#include "weapons/ShootPos.h"
#include "weapons/SpawnedAttack.h"
#include "weapons/WeaponTemplates.h"

namespace game::testing {

class WeaponTestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;
  static constexpr int kArena = 8, kFighters = 9, kAttacks = 10;

  void SetUp() override {
    save = std::make_unique<TestSave>("weapons");
    eng::Log::SetQuiet(true);
    eng::Rng::Global().Seed(3);
    ASSERT_TRUE(WeaponTemplates::Register());
    ASSERT_TRUE(FighterTemplates::Register());
    // A straight, weightless shot at 50 units/s that sweeps walls thinly and fighters with 0.1.
    eng::Templates::Register("TestShot", [](eng::Object& root) {
      root.layer = kAttacks;
      auto* m = root.Add<MoveTransform>();
      m->localForce = {0, 0, 50};
      m->gravity = 0;
      auto* t = root.Add<RayCastTrail>();
      t->mask = eng::LayerBit(kArena) | eng::LayerBit(kAttacks);
      t->playerMask = eng::LayerBit(kFighters);
      t->size = 0.1f;
      root.Add<ProjectileHit>()->force = 1000;
      root.Add<ProjectileInit>();
      root.Add<SpawnedAttack>();
    });
    world = std::make_unique<eng::World>();
    physics = std::make_unique<eng::Physics2D>(*world);
    world->CreateObject("TimeHandler").Add<TimeHandler>();
    roster = world->CreateObject("PlayerManager").Add<PlayerManager>();
  }

  void TearDown() override {
    physics.reset();
    world.reset();
    save.reset();
    eng::Log::SetQuiet(false);
  }

  // A gun on its own at `at`, muzzle along +x, with a magazine of `ammo` rounds.
  Gun& MakeGun(eng::Vec3 at = {}, int ammo = 90, float reloadTime = 1.5f) {
    eng::Object& o = world->CreateObject("Gun");
    o.GetTransform().SetPosition(at);
    eng::Object& muzzle = world->CreateObject("ShootPos", &o.GetTransform());
    muzzle.GetTransform().SetLocalRotation(eng::Quat::LookRotation({1, 0, 0}, {0, 0, 1}));
    muzzle.Add<ShootPos>();
    auto* mag = world->CreateObject("Magazine", &o.GetTransform()).Add<GunAmmo>();
    mag->maxAmmo = ammo;
    mag->reloadTime = reloadTime;
    Gun* g = o.Add<Gun>();
    g->numberOfProjectiles = 1;
    g->projectiles = {ProjectilesToSpawn{"TestShot", 1}};
    return *g;
  }

  eng::Object& Wall(eng::Vec2 at, eng::Vec2 size = {0.4f, 4}) {
    eng::Object& o = world->CreateObject("Wall");
    o.layer = kArena;
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.Add<eng::BoxCollider2D>(size);
    return o;
  }

  // A roster fighter from the real template, held still, playing, with `maxHealth`.
  Player& Fighter(int id, eng::Vec2 at, float maxHealth = 100) {
    eng::Object& o = world->Instantiate("Fighter", {at.x, at.y, 0});
    Player* p = o.Get<Player>();
    p->playerVel->isKinematic = true;
    PlayerManager::RegisterPlayer(*p);
    p->AssignPlayerID(id);
    p->AI = id != 0;
    p->isPlaying = true;
    health[p] = maxHealth;
    return *p;
  }
  // The first frame sets health from the saved state; put back what the test asked for.
  void Settle() {
    Frames(1);
    for (auto& [p, h] : health) {
      p->maxHealth = p->health = h;
      p->level = 1;
    }
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      realNow += kFrame;
      world->RunFrame(kFrame, realNow);
    }
  }
  void Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  std::vector<ProjectileHit*> Shots() const { return world->FindObjectsOfType<ProjectileHit>(); }

  std::unique_ptr<TestSave> save;
  std::unique_ptr<eng::World> world;
  std::unique_ptr<eng::Physics2D> physics;
  PlayerManager* roster = nullptr;
  std::map<Player*, float> health;
  double realNow = 0;
};

}  // namespace game::testing
