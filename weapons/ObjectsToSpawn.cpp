// Placing, orienting, gluing and scaling what an impact spawns.
#include "weapons/ObjectsToSpawn.h"

#include "fighter/FighterTuning.h"
#include "fighter/FollowLocalPos.h"
#include "fighter/HealthHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody2D.h"
#include "weapons/HitInfo.h"
#include "weapons/SpawnedAttack.h"

namespace game {

// Each pass makes at most one copy, and a pass whose conditions fail adds nothing, so the result
// can be shorter than numberOfSpawns or empty. A null playerHealth means that no fighter was hit,
// which is what spawnOn and stickToBigTargets test.
std::vector<eng::Object*> ObjectsToSpawn::SpawnObject(eng::Transform& spawnerTransform, const HitInfo& hit,
                                                      const ObjectsToSpawn& o, HealthHandler* playerHealth,
                                                      float damage, SpawnedAttack* spawnedAttack, bool wasBlocked) {
  std::vector<eng::Object*> out;
  eng::World& world = spawnerTransform.GetObject().GetWorld();
  for (int i = 0; i < o.numberOfSpawns; ++i) {
    if (wasBlocked && o.stickToAllTargets) continue;
    const eng::Vec2 at = hit.point + hit.normal * o.normalOffset;
    const eng::Vec3 pos{at.x, at.y, o.zeroZ ? 0.f : 5.f};
    eng::Quat rot;
    if (o.direction == Direction::forward) rot = eng::Quat::LookRotation(spawnerTransform.Forward(), {0, 0, 1});
    if (o.direction == Direction::normal) rot = eng::Quat::LookRotation(eng::Vec3{hit.normal + eng::Vec2{0.005f, 0}});
    if (o.spawnOn == SpawnOn::notPlayer && playerHealth) continue;
    if (o.spawnOn == SpawnOn::player && !playerHealth) continue;
    if (o.effect.empty() || !eng::Templates::Has(o.effect)) continue;
    eng::Object& copy = world.Instantiate(o.effect, pos, rot);
    if (o.spawnAsChild && hit.transform) copy.GetTransform().SetParent(hit.transform, true);
    if (spawnedAttack) spawnedAttack->CopySpawnedAttackTo(copy);
    // A target without a rigidbody counts as heavy, like one with a mass above 500; exactly 500
    // does not.
    const bool heavy = !hit.rigidbody || hit.rigidbody->Mass() > 500;
    if ((o.stickToBigTargets && !playerHealth && heavy) || o.stickToAllTargets) {
      copy.Add<FollowLocalPos>()->Follow(hit.transform);
    }
    eng::Vec3 s = copy.GetTransform().LocalScale();
    // scaleFromDamage blends between the template's own size and one proportional to damage: at
    // 0.5, a sizing damage of 110 gives 1 - 0.5 + 2 * 0.5 = 1.5, while 55 leaves the size
    // unchanged.
    if (o.scaleFromDamage != 0)
      s *= 1 - o.scaleFromDamage + FighterTuning::Shared().SizingDamage(damage) / 55 * o.scaleFromDamage;
    // With scaleStackM 0.5, two stacks double the size and zero stacks leave it alone.
    if (o.scaleStacks) s *= o.scaleStackM * o.stacks + 1;
    copy.GetTransform().SetLocalScale(s);
    out.push_back(&copy);
  }
  return out;
}

}  // namespace game
