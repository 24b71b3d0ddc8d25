// What the shown off-hand object does when the off-hand is used: the block's protection, the
// bombard's lobbed shells, the ice storm, the ring's burst all round and the turret it throws
// out, or the medic's heal.
// Hung on its BlockTrigger's main reaction; a hidden off-hand object does nothing.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;
class Gun;

class OffHandAbility : public eng::Component {
 public:
  enum class Kind { Block = 0, Bombard = 1, IceStorm = 2, Ring = 3, Medic = 4 };

  Kind kind = Kind::Block;
  // The fighter this object belongs to (an ancestor): it goes only when this component goes.
  BaseCharacter* data = nullptr;
  // With no opponent to lob at, how much the bombard raises its shells above the aim.
  float lobUp = 0.6f;
  // The bombard lobs at the nearest opponent at this angle (degrees), given its shells' own launch
  // speed and fall (the off-hand gun's projectile): the launch speed is scaled to land them there.
  float lobAngle = 60;
  float lobSpeed = 28, lobGravity = 40;
  float maxLobSpeedFactor = 1.5f;
  eng::Vec3 deployAt{0, 0.1f, 0};  // the fighter's chest, in its own space: where a turret is put

  void Use();
  // Puts what the off-hand made on use at its fighter's chest, riding with the fighter; the ring's
  // picture leaves the hand while a turret is out and comes back when the turret goes.
  void Deploy(eng::Object& made);
  // The launch direction and the speed factor that land a shell from `from` at `to`, preferring
  // `lobAngle`, then other arcs the arena leaves open; false (and both left alone) when no arc
  // reaches it within the speed limit.
  bool LobAt(eng::Vec2 from, eng::Vec2 to, eng::Vec2& direction, float& speedFactor) const;

 protected:
  void Awake() override;

 private:
  // The opponent the bombard lobs at, or none.
  const BaseCharacter* Target() const;
  // Whether a shell launched at `velocity` flies clear of the ground layers on its way down.
  bool ArcClear(eng::Vec2 from, eng::Vec2 velocity, float flightTime) const;
};

}  // namespace game
