// A blast where a shot lands or an ability goes off: damage and push that fall off toward the
// edge of its circle, heal when its damage is negative, and never touch its owner's side.
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class AudioSource;
class Collider2D;
}  // namespace eng

namespace game {

class BaseCharacter;
class Damagable;
class SpawnedAttack;

class Explosion : public eng::Component {
 public:
  static constexpr int kIgnoredLayer = 19;

  eng::Ref<eng::AudioSource> audioSource;
  float slow = 0, silence = 0, fastSlow = 0, stun = 0;  // carried
  float force = 2000;
  float objectForceMultiplier = 1;  // carried
  bool forceIgnoreMass = false;
  float damage = 25;
  float range = 2;
  float radius = 0;  // the last radius used
  float flyingFor = 0;
  bool autoExplode = true;  // `auto` in the authored data
  bool ignoreTeam = false;
  bool ignoreWalls = false;  // carried
  bool staticRangeMultiplier = false;
  bool scaleSlow = true, scaleSilence = true, scaleDmg = true, scaleRadius = true, scaleStun = true, scaleForce = true;
  float immunity = 0;  // carried
  eng::Ref<SpawnedAttack> spawned;
  bool locallySimulated = false;
  eng::Event<Damagable*> DealDamageAction, DealHealAction;
  eng::Event<Damagable*, float> HitTargetAction;
  eng::Event<BaseCharacter*, float> hitPlayerAction;
  bool gunBlock = false;

  void Explode();
  void DoExplosionEffects(eng::Collider2D& hitCol, float rangeMultiplier, float distance);

 protected:
  void Start() override;
};

}  // namespace game
