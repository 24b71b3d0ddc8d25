// The part of a weapon object that ties it to the fighter holding it. The weapon is a root object
// of its own (it swings on a spring), so it ends with its fighter instead of with a parent.
// The arms read the grips: where the right and the left hand close on the weapon.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/physics/RigidBody2D.h"

namespace eng {
class Transform;
}

namespace game {

class BaseCharacter;

class Holdable : public eng::Component {
 public:
  eng::Ref<eng::RigidBody2D> rig;  // the weapon's own simulated body
  eng::Ref<BaseCharacter> holder;
  // Child nodes named "GripRight" and "GripLeft" (either may be missing: the weapon's node stands in).
  eng::Transform* rightGrip = nullptr;
  eng::Transform* leftGrip = nullptr;

  // World positions of the hand targets on the weapon.
  eng::Vec3 RightGripPosition() const;
  eng::Vec3 LeftGripPosition() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool wasHeld = false;
};

}  // namespace game
