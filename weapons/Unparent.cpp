/*
 * Start notes the root while still attached, because after the first FixedUpdate has detached this
 * object Root() would no longer lead there. Once that root is gone, done keeps the delayed removal
 * to one request.
 */
#include "weapons/Unparent.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace game {

void Unparent::Start() { parent = &GetObject().Root(); }

void Unparent::FixedUpdate() {
  if (done) return;
  eng::Transform& tr = GetTransform();
  if (tr.Parent()) tr.SetParent(nullptr, true);
  eng::Object* p = parent.Get();
  if (p && !p->IsDestroyed()) {
    if (follow) tr.SetPosition(p->GetTransform().Position());
    return;
  }
  done = true;
  eng::Object* self = &GetObject();
  if (parent.Get() == self) return;  // it was its own root: nothing to outlive
  GetWorld().Destroy(*self, destroyDelay);
}

}  // namespace game
