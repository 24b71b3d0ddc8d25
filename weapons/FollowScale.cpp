/*
 * Copies the target's local scale; without a live target the last scale stays.
 */
#include "weapons/FollowScale.h"

#include "platform/core/Object.h"

namespace game {

void FollowScale::Update() {
  if (const eng::Object* t = target.Get(); t && !t->IsDestroyed())
    GetTransform().SetLocalScale(t->GetTransform().LocalScale());
}

}  // namespace game
