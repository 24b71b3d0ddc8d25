/*
 * Turns the object's pose into the target's local space once, in Follow, and back into world space
 * on every fixed step, so it moves and turns with the target. Start attaches only when a target is
 * set but no offset has been stored yet.
 */
#include "fighter/FollowLocalPos.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

void FollowLocalPos::Start() {
  if (eng::Object* t = target.Get(); t && relative == eng::Vec3{}) Follow(&t->GetTransform());
}

void FollowLocalPos::Follow(eng::Transform* targetTransform) {
  if (!targetTransform) return;
  target = &targetTransform->GetObject();
  eng::Transform& self = GetTransform();
  eng::Vec3 anchor = self.Position();
  if (BaseCharacter* fighter = targetTransform->Root().GetObject().Get<BaseCharacter>()) {
    targetPlayer = fighter;
    // On a fighter the anchor sits 1.1 units from the target's centre, on the side the object came
    // from: target at 0, object at x = 0.5 facing +x, backs off to -1.5 and anchors at -1.1.
    self.Translate(self.Forward() * -2);
    const eng::Vec3 tp = targetTransform->Position();
    anchor = tp + (self.Position() - tp).Normalized() * 1.1f;
    eng::Vec3 p = self.Position();
    p.z = fighter->GetTransform().Position().z;
    self.SetPosition(p);
  }
  relative = targetTransform->InverseTransformPoint(anchor);
  relativeForward = targetTransform->InverseTransformDirection(self.Forward());
  relativeUp = targetTransform->InverseTransformDirection(self.Up());
}

void FollowLocalPos::FixedUpdate() {
  eng::Object* t = target.Get();
  // A merely deactivated target, such as a hidden fighter, also ends this object.
  if (!t || !t->ActiveInHierarchy()) {
    if (!GetObject().IsDestroyed()) GetWorld().Destroy(GetObject());
    return;
  }
  eng::Transform& tt = t->GetTransform();
  GetTransform().SetPosition(tt.TransformPoint(relative));
  GetTransform().LookAlong(tt.TransformDirection(relativeForward), tt.TransformDirection(relativeUp));
}

}  // namespace game
