/*
 * Eases a node's local position and z angle between two poses, picked by which side of the root
 * Holdable its holder stands on. Step pulls two velocities toward the remaining offset times
 * spring, then moves the node by them, and leaves it alone while there is no holder.
 */
#include "fighter/RightLeftMirrorSpring.h"

#include <cmath>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Holdable.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtil.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void RightLeftMirrorSpring::Start() {
  holdable = GetObject().Root().Get<Holdable>();
  // Replaces any rightPos set before; rightRot keeps its set value.
  rightPos = GetTransform().LocalPosition();
  currentRot = GetTransform().LocalEulerAngles().z;
}

void RightLeftMirrorSpring::Update() { Step(TimeHandler::DeltaTime()); }

void RightLeftMirrorSpring::Step(float dt) {
  const Holdable* h = holdable.Get();
  const BaseCharacter* holder = h ? h->holder.Get() : nullptr;
  if (!holder) return;
  const float holderX = holder->GetTransform().Position().x;
  const float rootX = h->GetTransform().Position().x;
  // With the weapon at x 2, a holder at 1.8 picks the right pose and one at 1.95 the left.
  const bool right = holderX <= rootX - 0.1f;
  const eng::Vec3 pose = right ? rightPos : leftPos;
  const float angle = right ? rightRot : leftRot;
  eng::Transform& t = GetTransform();
  // The same frame-rate-independent easing as the rest of the game feel, on this step's time.
  const float k = 1 - std::exp(-drag * dt);
  posVel = eng::LerpUnclamped(posVel, (pose - t.LocalPosition()) * spring, k);
  rotVel = eng::LerpUnclamped(rotVel, (angle - currentRot) * spring, k);
  currentRot += rotVel * dt;
  t.SetLocalPosition(t.LocalPosition() + posVel * dt);
  if (!notChangeAngle) t.SetLocalEulerAngles({0, 0, currentRot});
  if (eng::SpriteRenderer* s = sr.Get()) s->flipX = rootX - 0.1f < holderX;
}

}  // namespace game
