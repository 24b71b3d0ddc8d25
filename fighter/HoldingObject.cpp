/*
 * Polls the gap to the holder on update and closes it in one jump, without easing.
 */
#include "fighter/HoldingObject.h"

#include "fighter/Holding.h"
#include "platform/core/Transform.h"

namespace game {

void HoldingObject::Update() {
  const Holding* h = holder.Get();
  if (!h) return;
  const eng::Vec3 target = h->GetTransform().Position();
  // A gap of exactly 100 is left alone.
  if (eng::Vec3::Distance(GetTransform().Position(), target) > kMaxDistance) GetTransform().SetPosition(target);
}

}  // namespace game
