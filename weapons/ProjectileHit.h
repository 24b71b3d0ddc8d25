// A projectile's hit handler: who may be hit, blocks, damage and push, impact effects and
// spawns, then bounces or drills keep it flying or it ends.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "weapons/ObjectsToSpawn.h"
#include "weapons/RayHit.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;
class HealthHandler;
class MoveTransform;
class RayHitEffect;
class SpawnedAttack;

class ProjectileHit : public RayHit {
 public:
  bool canPushBox = true;
  float force = 0;
  float damage = 0;
  float stun = 0;
  float percentageDamage = 0;
  float movementSlow = 0;
  float shake = 0;
  std::vector<ObjectsToSpawn> objectsToSpawn;
  eng::Ref<BaseCharacter> ownPlayer;
  eng::Ref<eng::Object> ownWeapon;
  eng::PooledVector<eng::Ref<RayHitEffect>> effects;
  eng::PooledVector<eng::Ref<HealthHandler>> playersHit;
  eng::Color projectileColor = eng::Color::Black();
  eng::Event<> hitAction;
  eng::Event<const HitInfo&> hitActionWithData;
  bool unblockable = false;
  bool fullSelfDamage = false;
  eng::Event<> deathEvent;
  bool destroyOnBlock = false;
  float holdPlayerFor = 0.5f;
  std::string bulletImmunity;
  eng::Ref<SpawnedAttack> spawnedAttack;
  float sinceReflect = 10;
  float dealDamageMultiplierr = 1;
  bool hasControl = false;
  eng::Ref<MoveTransform> move;
  bool bulletCanDealDeamage = true;
  bool isAllowedToSpawnObjects = true;
  bool sendCollisions = true;
  std::string hitBlockFx;        // template
  bool hitCharacterFx = false;   // presence enables the character hit sound
  std::string soundHitTemplate;  // BulletHitSound template
  float t = 0.005f;

  void Hit(const HitInfo& hit, bool forceCall) override;
  void DoHit(const HitInfo& hit, eng::Vec2 vel, int viewID, int colliderID, bool wasBlocked);
  void AddPlayerToHeld(HealthHandler* health);
  void RemoveOwnPlayerFromPlayersHit();
  eng::Subscription AddHitAction(std::function<void()> action) { return hitAction.Add(std::move(action)); }
  eng::Subscription AddHitActionWithData(std::function<void(const HitInfo&)> action) {
    return hitActionWithData.Add(std::move(action));
  }
  void DestroyMe();
  bool IsHeld(const HealthHandler* health) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  eng::Task HoldPlayer(eng::Ref<HealthHandler> health);
  // The end of a hit that no effect kept alive: the hit callbacks, the death event, destruction.
  void End(const HitInfo& hit);
};

}  // namespace game
