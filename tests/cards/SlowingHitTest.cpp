// A slowing shot (the icy card's) leaves its victim slowed for the seconds the slow takes to
// decay, not for the one frame until the slow is recomputed.
#include "fighter/CharacterStatModifiers.h"
#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/HitInfo.h"
#include "weapons/ProjectileHit.h"
#include "weapons/SpawnedAttack.h"

namespace game::testing {
namespace {

class SlowingHitTest : public WeaponTestWorld {};

TEST_F(SlowingHitTest, TheSlowOfAHitLastsAndDecays) {
  Player& shooter = Fighter(0, {-3, 0});
  Player& victim = Fighter(1, {3, 0});
  Settle();
  eng::Object& o = world->Instantiate("TestShot", {-3, 0, 0}, eng::Quat::LookRotation({1, 0, 0}, {0, 0, 1}));
  auto* shot = o.Get<ProjectileHit>();
  shot->damage = 1;
  shot->hasControl = true;
  shot->ownPlayer = &shooter;
  shot->movementSlow = 0.3f;
  o.Get<SpawnedAttack>()->spawner = &shooter;
  Frames(1);  // standing on its shooter, whom a fresh shot spares
  ASSERT_TRUE(eng::Ref<ProjectileHit>(shot));
  HitInfo h;
  h.point = victim.GetTransform().Position().xy();
  h.normal = {-1, 0};
  h.collider = victim.mainCol;
  h.transform = &victim.GetTransform();
  shot->Hit(h, false);
  Frames(3);
  EXPECT_GT(victim.stats->slow, 0.28f) << "still slowed a few frames on";
  Run(0.5f);  // it wears off at 0.3 a second
  // 0.3 a second of game time, which runs a little slower than the engine's in a fight.
  EXPECT_GT(victim.stats->slow, 0.1f);
  EXPECT_LT(victim.stats->slow, 0.2f);
}

}  // namespace
}  // namespace game::testing
