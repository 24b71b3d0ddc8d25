#include "weapons/FollowTransform.h"

#include "platform/core/Object.h"

namespace game {

void FollowTransform::Start() { TakeOffset(); }

void FollowTransform::TakeOffset() {
  const eng::Object* t = target.Get();
  if (!t) return;
  spawnOffset = GetTransform().Position() - t->GetTransform().Position();
  offsetTaken = true;
}

void FollowTransform::FixedUpdate() {
  // A target handed over after the start keeps the place it found this object in.
  if (!offsetTaken) TakeOffset();
  if (const eng::Object* t = target.Get(); t && !t->IsDestroyed())
    GetTransform().SetPosition(t->GetTransform().Position() + spawnOffset + offset);
}

}  // namespace game
