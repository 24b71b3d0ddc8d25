/*
 * Adds sizeMultiplier per second to each axis whatever the starting scale: at 0.1, two seconds add
 * 0.2.
 */
#include "weapons/SetScaleFromSizeAndExtraSize.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace game {

void SetScaleFromSizeAndExtraSize::Update() {
  if (destroyBulletAfterMultiplier == 1) return;
  eng::Transform& tr = GetTransform();
  const float d = sizeMultiplier * eng::Time::deltaTime;
  tr.SetLocalScale(tr.LocalScale() + eng::Vec3{d, d, d});
}

}  // namespace game
