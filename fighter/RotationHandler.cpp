#include "fighter/RotationHandler.h"

#include <algorithm>
#include <cmath>

#include "common/TimeHandler.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"

namespace game {

void RotationHandler::Awake() {
  if (!rig) rig = GetInParent<PlayerVelocity>();
}

float RotationHandler::TorqueFor(eng::Vec3 up) const {
  const eng::Vec3 world = eng::Vec3::Up();
  const float l = up.Length();
  if (l <= 0) return 0;
  const float cosA = std::clamp(eng::Vec3::Dot(world, up) / l, -1.f, 1.f);
  const float angle = std::acos(cosA) * eng::kRad2Deg;
  const eng::Vec3 n = eng::Vec3::Cross(world, up).Normalized();
  // Toward world up: the turn from up to the axis, reversed (taken as it stands, the product pushes
  // a tilted body further over).
  return -torque * TimeHandler::TimeScale() * (n * angle).z;
}

void RotationHandler::FixedUpdate() {
  if (rig) rig->AddTorque(TorqueFor(GetTransform().Up()));
}

}  // namespace game
