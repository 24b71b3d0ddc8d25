/*
 * Finds the weapon's body and grips when it wakes, then destroys the weapon's own object in the
 * first update that finds its holder gone.
 */
#include "fighter/Holdable.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

void Holdable::Awake() {
  rig = Get<eng::RigidBody2D>();
  rightGrip = GetTransform().Find("GripRight");
  leftGrip = GetTransform().Find("GripLeft");
}

eng::Vec3 Holdable::RightGripPosition() const { return (rightGrip ? *rightGrip : GetTransform()).Position(); }

eng::Vec3 Holdable::LeftGripPosition() const { return (leftGrip ? *leftGrip : GetTransform()).Position(); }

void Holdable::Update() {
  // A weapon whose fighter is gone has nobody to follow.
  if (holder) {
    // Until a holder has been seen, an empty one means not handed over yet, so the weapon stays.
    wasHeld = true;
  } else if (wasHeld && !GetObject().IsDestroyed()) {
    GetWorld().Destroy(GetObject());
  }
}

}  // namespace game
