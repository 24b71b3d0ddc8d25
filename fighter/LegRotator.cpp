// Left runs face the authored way (0, 0, 0); right runs the half turn.
#include "fighter/LegRotator.h"

#include <algorithm>
#include <cmath>

#include "common/TimeHandler.h"
#include "fighter/PlayerVelocity.h"
#include "platform/anim/LimbIK.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"

namespace game {

void LegRotator::Awake() {
  rig = GetInParent<PlayerVelocity>();
  Turn();
}

void LegRotator::Turn() {
  GetTransform().SetLocalEulerAngles(angles);
  // At no turn the legs face left, so forward is minus the node's right axis.
  const float forward = -GetTransform().Right().x;
  for (auto& knee : knees) {
    if (eng::LimbIK* ik = knee.Get()) ik->pole = {kneePole.x * forward, kneePole.y};
  }
}

void LegRotator::Update() {
  if (!rig) return;
  const float vx = rig->velocity.x;
  const eng::Vec3 target = vx < 0 ? eng::Vec3{0, 0, 0} : eng::Vec3{0, 180, 0};
  const float f = TimeHandler::DeltaTime() * 15 * std::clamp(std::fabs(vx), 0.f, 1.f);
  angles = {eng::Lerp(angles.x, target.x, f), eng::Lerp(angles.y, target.y, f), eng::Lerp(angles.z, target.z, f)};
  Turn();
}

}  // namespace game
