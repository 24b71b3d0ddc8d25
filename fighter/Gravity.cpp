// Air-time gravity: zero on contact, growing while airborne, upward while sinceGrounded < 0.
#include "fighter/Gravity.h"

#include <algorithm>
#include <cmath>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"

namespace game {

void Gravity::Awake() {
  rig = Get<PlayerVelocity>();
  data = Get<BaseCharacter>();
}

void Gravity::FixedUpdate() {
  if (!rig || !data) return;
  const float t = std::min(data->sinceWallGrab, data->sinceGrounded);
  const float g = t > 0 ? std::pow(t, exponent) : t;
  rig->AddForce(eng::Vec2{0, -1} * (TimeHandler::TimeScale() * g * gravityForce * rig->mass), ForceMode::Force);
}

}  // namespace game
