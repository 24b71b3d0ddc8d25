// Ground points are kept local to what they were found on, so a foot on a moving body rides
// with it; while a step's lift is high both points follow the newest ground hit.
#include "fighter/IKLegMove.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"

namespace game {

eng::Vec3 IKLegMove::ToWorld(const eng::Ref<eng::Object>& node, eng::Vec3 local) const {
  if (const eng::Object* o = node.Get()) return o->GetTransform().TransformPoint(local);
  return local;
}

void IKLegMove::Start() {
  rig = GetInParent<eng::RigidBody2D>();
  data = GetInParent<BaseCharacter>();
  if (const eng::Object* f = foot.Get()) {
    defaultAllowedFootDistance = (GetTransform().Position() - f->GetTransform().Position()).Length();
  }
}

void IKLegMove::FixedUpdate() {
  eng::RigidBody2D* body = rig.Get();
  eng::Object* t = target.Get();
  if (!body || !t) return;
  const float dt = TimeHandler::FixedDeltaTime();
  // The reach grows with the rig's size; the measured reach itself stays as measured.
  allowedFootDistance = defaultAllowedFootDistance * GetObject().Root().GetTransform().LocalScale().x;
  animationLength = footCurveUp.LastKeyTime();
  const bool grounded = !data || data->isGrounded;
  if (!grounded) {
    animationTime = 1;
    hasLanded = false;
  }
  const eng::Vec3 self = GetTransform().Position();
  const eng::Vec3 bodyVel{body->Velocity(), 0};
  distanceToFoot = (self + bodyVel * 0.01f - t->GetTransform().Position()).Length();
  velocity = bodyVel;
  if (velocity.y > 0) velocity.y = -velocity.y;
  animationTime += dt;

  const eng::Object& root = GetObject().Root();
  float nearest = std::numeric_limits<float>::max();
  for (const eng::RaycastHit2D& hit :
       eng::Physics2D::RaycastAll(self.xy(), eng::Vec2{0, -1} + velocity.xy() * 0.2f, 3, mask)) {
    if (!hit.object || &hit.object->Root() == &root || hit.distance >= nearest) continue;
    nearest = hit.distance;
    hitTransform = hit.object;
    transformGroundPos = hit.object->GetTransform().InverseTransformPoint({hit.point, 0});
  }
  touchesGround = footCurveUp.Evaluate(animationTime) < 0.1f;

  const eng::Vec3 targetPos = t->GetTransform().Position();
  const bool ahead = (targetPos.x - self.x) * velocity.x > 0;
  const float lead = ahead ? std::fabs(velocity.x) * 0.25f : 0.f;
  const float slack = std::clamp(animationTime * 0.4f - 0.23f, 0.f, 0.2f);
  const IKLegMove* other = otherLeg.Get();
  const bool otherReady = animationLength > 2 || !other || other->animationTime > animationLength * 0.5f;
  const bool step = (grounded && distanceToFoot > lead + allowedFootDistance - slack && otherReady &&
                     animationTime > animationLength) ||
                    !hasLanded;
  if (step) {
    // A landing has no earlier ground point to swing from: the foot goes straight down on the
    // new one, instead of sweeping in from wherever the ground's node has its origin.
    const bool landing = !hasLanded;
    hasLanded = true;
    currentHitTransform = hitTransform;
    previousTransformGroundPos = landing ? transformGroundPos : currentTransformGroundPos;
    currentTransformGroundPos = transformGroundPos;
    animationTime = 0;
  } else {
    const eng::Vec3 drift =
        (transformGroundPos - currentTransformGroundPos) * std::clamp(footCurveUp.Evaluate(animationTime), 0.f, 1.f);
    previousTransformGroundPos += drift;
    currentTransformGroundPos += drift;
  }

  eng::Transform& tt = t->GetTransform();
  if (!grounded) {
    eng::Vec3 p = eng::Lerp(tt.Position(), self + eng::Vec3{0, -1, 0} * (allowedFootDistance * 0.5f), dt);
    tt.SetPosition(p + bodyVel * (0.1f * dt));
  } else if (currentHitTransform) {
    const eng::Vec3 prev = ToWorld(currentHitTransform, previousTransformGroundPos);
    const eng::Vec3 cur = ToWorld(currentHitTransform, currentTransformGroundPos);
    if (animationTime < animationLength) {
      tt.SetPosition(eng::Lerp(prev, cur, animationTime / animationLength) +
                     eng::Vec3{0, footCurveUp.Evaluate(animationTime), 0});
    } else {
      tt.SetPosition(cur);
    }
  }
}

}  // namespace game
