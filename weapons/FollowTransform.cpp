#include "weapons/FollowTransform.h"

#include "platform/core/Object.h"

namespace game {

void FollowTransform::Start() {
  if (const eng::Object* t = target.Get()) spawnOffset = GetTransform().Position() - t->GetTransform().Position();
}

void FollowTransform::FixedUpdate() {
  if (const eng::Object* t = target.Get(); t && !t->IsDestroyed())
    GetTransform().SetPosition(t->GetTransform().Position() + spawnOffset + offset);
}

}  // namespace game
