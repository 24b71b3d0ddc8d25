// The step machine of one leg. The two legs of a pair only lift while the other is planted, so
// they alternate without a shared clock.
#include "fighter/IkLeg.h"

#include <cmath>
#include <limits>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Physics2D.h"

namespace game {

// A point whose node is null or gone is returned unchanged, as if already in world space.
eng::Vec2 IkLeg::ToWorld(const eng::Ref<eng::Object>& node, eng::Vec2 local) {
  if (const eng::Object* o = node.Get()) return o->GetTransform().TransformPoint({local, 0}).xy();
  return local;
}

// Enabling again measures afresh, so lastPos and footPosition don't keep the place where the leg
// was disabled.
void IkLeg::OnEnable() {
  if (HasStarted()) Measure();
}

void IkLeg::Measure() {
  data = GetInParent<BaseCharacter>();
  if (!data) return;
  const eng::Vec2 body = data->GetTransform().Position().xy();
  if (const eng::Object* foot = footTarget.Get()) {
    const eng::Vec2 f = foot->GetTransform().Position().xy();
    legLenth = (GetTransform().Position().xy() - f).Length();
    startOffset = f - body;
    footPosition = f;
  }
  if (const eng::Object* hip = legRoot.Get()) legRootOffset = hip->GetTransform().Position().xy() - body;
  if (const eng::Object* m = moveDeltaTransform.Get()) lastPos = m->GetTransform().Position().xy();
}

void IkLeg::FixedUpdate() {
  if (!data) return;
  // The step's game time: frozen in a hit stop or a pause, slowed in slow motion.
  const float dt = TimeHandler::FixedDeltaTime();
  MotionEstimate(dt);
  GroundRay();
  raycastPosWorld = ToWorld(raycastTransform, raycastPosLocal);
  StepTiming(dt);
  // Converted after StepTiming, because a step that ends there replaces the previous point with
  // the newest hit.
  previousRaycastPosWorld = ToWorld(previousRaycastTransform, previousRaycastPosLocal);
  const eng::Vec2 body = data->GetTransform().Position().xy();
  scale = data->GetTransform().LocalScale().x;
  // Used in the air only; 0.7 draws the leg up: an offset of (0.5, -1) at scale 1 rests at (0.35,
  // -0.7) from the body.
  restPosition = body + startOffset * 0.7f * scale;
  PlaceFoot(dt);
  if (eng::Object* hip = legRoot.Get()) {
    eng::Transform& t = hip->GetTransform();
    t.SetPosition({body + legRootOffset * scale, t.Position().z});
  }
  if (eng::Object* foot = footTarget.Get()) {
    eng::Transform& t = foot->GetTransform();
    t.SetPosition({footPosition, t.Position().z});
  }
}

void IkLeg::MotionEstimate(float dt) {
  const eng::Object* m = moveDeltaTransform.Get();
  if (!m) return;
  const eng::Vec2 p = m->GetTransform().Position().xy();
  // Moved further in one step than a leg reaches (a respawn, a round's spawn point): no step
  // could bridge that, so the feet land afresh on the ground under the new place.
  if ((p - lastPos).Length() > legLenth * 2 * scale) {
    lastPos = p;
    deltaPos = {};
    // With no hit remembered, GroundRay takes its next one as a landing.
    raycastTransform = nullptr;
    return;
  }
  // A time step of 0.02 blends in 0.3 of the new motion, which smooths the ray's lead; a frozen
  // step of 0 leaves the estimate as it was.
  deltaPos = eng::Lerp(deltaPos, p - lastPos, dt * 15);
  lastPos = p;
  deltaPos.y = 0;
}

// Casts down and ahead along the smoothed motion and keeps the nearest hit outside the fighter's
// own tree. A leg of 1 at scale 1 with a lead of 0.5 casts along (0.5, -1) for 2 units. If nothing
// is hit, the last ground point stays.
void IkLeg::GroundRay() {
  const eng::Vec2 v = deltaPos * prediction;
  const eng::Vec2 origin =
      data->GetTransform().Position().xy() + GetTransform().Right().xy() * GetTransform().LocalPosition().x;
  const eng::Vec2 direction = eng::Vec2{0, -1} + v;
  const float length = legLenth * 1.5f * scale + v.Length();
  const eng::Object& self = data->GetObject().Root();
  const eng::RaycastHit2D* best = nullptr;
  const auto hits = eng::Physics2D::RaycastAll(origin, direction, length, mask);
  float nearest = std::numeric_limits<float>::max();
  for (const eng::RaycastHit2D& hit : hits) {
    if (!hit.object || &hit.object->Root() == &self) continue;
    if (hit.distance < nearest) {
      nearest = hit.distance;
      best = &hit;
    }
  }
  if (!best) return;
  const bool landing = !raycastTransform;
  raycastTransform = best->object;
  raycastPosLocal = best->object->GetTransform().InverseTransformPoint({best->point, 0}).xy();
  if (landing) {
    EndStep();
    previousRaycastPosWorld = ToWorld(previousRaycastTransform, previousRaycastPosLocal);
  }
}

void IkLeg::StepTiming(float dt) {
  // A larger fighter steps more slowly: scale 2 halves the advance of both timers.
  const float g = dt * stepSpeed / (scale != 0 ? scale : 1);
  if (footDown) {
    footDownTime += g;
    const IkLeg* other = otherLeg.Get();
    const bool otherDown = !other || other->footDown;
    const eng::Object* hip = legRoot.Get();
    const bool lost = hip && (footPosition - hip->GetTransform().Position().xy()).Length() > legLenth * 0.5f;
    // A slow fighter whose feet are near its hips stands still. When two linked legs are ready in
    // the same step, the one updated first lifts and the other then sees it up and waits.
    if (footDownTime > 1 && otherDown && (std::fabs(data->Velocity().x) > 1 || lost)) {
      footDownTime = 0;
      footDown = false;
    }
    return;
  }
  if (useForPanelCharacter) return;
  stepTime += g;
  if (stepTime > 1) {
    // The swing's end becomes the planted point before the foot counts as down, so it doesn't snap
    // back to where the step began.
    EndStep();
    stepTime = 0;
    footDown = true;
  }
}

// Node and local point are copied together, since the point means nothing in another node's space.
// Without a current hit the old planted point stays.
void IkLeg::EndStep() {
  if (!raycastTransform) return;
  previousRaycastTransform = raycastTransform;
  previousRaycastPosLocal = raycastPosLocal;
}

void IkLeg::PlaceFoot(float dt) {
  if (!data->isGrounded) {
    footPosition = eng::Lerp(footPosition, restPosition + data->Velocity() * 0.08f, dt * 15);
    // Cleared on every airborne step, so ground found by the ray keeps renewing the planted point
    // and the foot comes down there, not where it took off.
    raycastTransform = nullptr;
    return;
  }
  if (!previousRaycastTransform) return;
  if (footDown) {
    footPosition = previousRaycastPosWorld;
  } else {
    // The swing's end is the live ray hit, so it can still shift while the foot is in the air;
    // stepTime runs from 0 to 1 along both curves.
    footPosition = eng::Lerp(previousRaycastPosWorld, raycastPosWorld, forwardCurve.Evaluate(stepTime)) +
                   eng::Vec2{0, upCurve.Evaluate(stepTime)};
  }
}

}  // namespace game
