/*
 * Turns a shot's velocity toward the Chase's current target while keeping its speed. Start looks
 * up whichever of the two references is unset; Update rewrites the velocity held by the
 * MoveTransform, which does the moving.
 */
#include "weapons/HomingSteer.h"

#include <algorithm>
#include <cmath>

#include "common/TimeHandler.h"
#include "fighter/Player.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "weapons/Chase.h"
#include "weapons/MoveTransform.h"

namespace game {

void HomingSteer::Start() {
  if (!chase) chase = Get<Chase>();
  if (!move) move = GetInParent<MoveTransform>();
}

void HomingSteer::Update() {
  const Chase* c = chase.Get();
  MoveTransform* m = move.Get();
  const Player* target = c && c->isOn ? c->currentTarget.Get() : nullptr;
  if (!m || !target) return;
  const eng::Vec2 v = m->velocity.xy();
  const eng::Vec2 to = (target->GetTransform().Position() - GetTransform().Position()).xy();
  // A zero vector has no direction to turn from or to.
  if (v.SqrLength() <= 0 || to.SqrLength() <= 0) return;
  const float have = std::atan2(v.y, v.x);
  // Headings of 170 and -170 degrees differ by -340, which the loops wrap to 20, the short way
  // round.
  float diff = std::atan2(to.y, to.x) - have;
  while (diff > eng::kPi) diff -= 2 * eng::kPi;
  while (diff < -eng::kPi) diff += 2 * eng::kPi;
  const float step = turnRate * eng::kDeg2Rad * TimeHandler::DeltaTime();
  // At 180 degrees per second a 0.02 s frame turns at most 3.6 degrees; a smaller difference is
  // closed exactly, without overshoot.
  const float a = have + std::clamp(diff, -step, step);
  const float speed = v.Length();
  m->velocity = eng::Vec3{std::cos(a) * speed, std::sin(a) * speed, m->velocity.z};
}

}  // namespace game
