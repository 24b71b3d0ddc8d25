// Integration of the fighter's point mass: base gravity, then the position from the velocity; and
// the torso's reel, drawn on the body node.
#include "fighter/PlayerVelocity.h"

#include <algorithm>
#include <cmath>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace game {

void PlayerVelocity::Awake() { data = Get<BaseCharacter>(); }

eng::Vec2 PlayerVelocity::Position() const { return GetTransform().Position().xy(); }

void PlayerVelocity::SetPosition(eng::Vec2 p) { GetTransform().SetPosition({p.x, p.y, 0}); }

void PlayerVelocity::AddForce(eng::Vec2 force, ForceMode forceMode) {
  // A force acts as if for one 50 Hz step, whatever the real step length is.
  const float k = forceMode == ForceMode::Impulse ? 1.f : 0.02f;
  velocity += force * (k / mass);
}

void PlayerVelocity::AddForce(eng::Vec3 force, ForceMode forceMode) { AddForce(force.xy(), forceMode); }

void PlayerVelocity::Reel(eng::Vec2 force, ForceMode forceMode) {
  const float k = forceMode == ForceMode::Impulse ? 1.f : 0.02f;
  angularVelocity -= force.x * (k / mass) * leanPerSpeed;
}

void PlayerVelocity::StepLean(float step) {
  angularVelocity *= std::max(0.f, 1 - leanDrag * step);
  lean += angularVelocity * step;
  if (std::abs(lean) > maxLean) {
    lean = std::clamp(lean, -maxLean, maxLean);
    angularVelocity = 0;
  }
  if (eng::Object* node = leanNode.Get()) node->GetTransform().SetLocalRotation(eng::Quat::Euler(0, 0, lean));
}

void PlayerVelocity::FixedUpdate() {
  if (!data || !data->isPlaying) return;
  const float step = eng::Time::fixedDeltaTime * TimeHandler::TimeScale();
  // The reel is drawn only: it swings on while the fighter is held still.
  StepLean(step);
  if (isKinematic) velocity = {};
  if (!simulated || isKinematic) return;
  velocity += eng::Vec2{0, -1} * (step * 20);
  SetPosition(Position() + velocity * step);
}

}  // namespace game
