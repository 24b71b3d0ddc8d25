// The growing pull is an acceleration: it is scaled by the frame time (relative to a 60 Hz frame,
// so authored amounts keep their strength), the same at any frame rate and nothing while the game
// clock is stopped.
#include "weapons/MoveTransformGravity.h"

#include <cmath>

#include "common/TimeHandler.h"
#include "platform/core/Object.h"
#include "weapons/MoveTransform.h"

namespace game {

namespace {
constexpr float kReferenceRate = 60;
}

void MoveTransformGravity::Start() { move = GetInParent<MoveTransform>(); }

void MoveTransformGravity::Update() { Step(TimeHandler::DeltaTime()); }

void MoveTransformGravity::Step(float dt) {
  MoveTransform* m = move.Get();
  if (!m || dt <= 0) return;
  counter += dt;
  m->velocity += eng::Vec3{0, -1, 0} * (std::pow(amount * counter, pow) * dt * kReferenceRate);
}

}  // namespace game
