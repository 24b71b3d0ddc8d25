// A contact hazard (a saw, a thorn): whatever damageable touches it is pushed and hurt, at most
// once per `cd` seconds; saws and thorns take a share of the fighter's maximum health.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Collider2D;
class Object;
class ParticleEffect;
}  // namespace eng

namespace game {

class SpawnedAttack;

class DamageBox : public eng::Component {
 public:
  enum class Kind { Saw = 0, Thorn = 1, Authored = 2 };

  Kind kind = Kind::Saw;
  bool towardsCenterOfMap = false;
  bool awayFromMe = false;
  float damage = 25;
  float force = 0;
  float setFlyingFor = 0;
  float shake = 0;
  float cd = 0.3f;
  bool ignoreBlock = false;
  eng::Ref<eng::ParticleEffect> dmgPart;
  float time = -1000;  // engine time of the last hit
  eng::Ref<SpawnedAttack> spawned;

  // A contact with `other` at `point` (what a collision's start hands over).
  void Touch(eng::Object& other, eng::Vec2 point);

 protected:
  void Start() override;
  void OnCollisionEnter(const eng::Contact& contact) override;
  // A hazard built as a trigger (fighters pass through it) reports its touches the same way.
  void OnTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace game
