// Foot rays, the spring-damper lift and the ground reports of the feet.
#include "fighter/LegRaycasters.h"

#include <cmath>

#include "fighter/BaseCharacter.h"
#include "fighter/IkLeg.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Physics2D.h"

namespace game {

void LegRaycasters::Awake() {
  rig = GetInParent<PlayerVelocity>();
  data = GetInParent<BaseCharacter>();
  legs = GetObject().Root().GetAllInChildren<IkLeg>(true);
}

void LegRaycasters::FixedUpdate() {
  if (!rig || !data) return;
  // A frozen fighter holds still; forces gathered now would fling it when it is released.
  if (rig->IsFrozen()) return;
  totalStepTime = 0;
  for (const IkLeg* leg : legs) {
    if (leg && !leg->footDown) totalStepTime += leg->stepTime;
  }
  eng::Object& root = GetObject().Root();
  const float length = root.GetTransform().LocalScale().x;
  for (eng::Transform* node : legCastPositions) {
    if (!node) continue;
    const eng::Vec2 from = node->Position().xy() + eng::Vec2{0, 0.5f};
    for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll(from, {0, -1}, length, mask)) {
      // The first hit that is not the fighter's own body is the ground under this foot.
      if (!hit.object || &hit.object->Root() == &root) continue;
      HitGround(*node, hit);
      break;
    }
  }
}

void LegRaycasters::HitGround(const eng::Transform& castNode, const eng::RaycastHit2D& hit) {
  if (data->sinceJump < 0.2f) return;
  if (eng::Angle(hit.normal, {0, 1}) > 70) return;
  data->TouchGround({hit.point, 0}, {hit.normal, 0}, hit.rigidbody, nullptr);
  const float scale = GetObject().Root().GetTransform().LocalScale().x;
  float a = ((eng::Vec3{hit.point, 0} - castNode.Position()) / scale).y;
  const bool steered = data->movement && data->movement->moveDirection.x != 0;
  if (steered) {
    rig->AddForce(eng::Vec2{0, 1} * (forceCurve.Evaluate(totalStepTime) * rig->mass), ForceMode::Force);
    a += wobbleCurve.Evaluate(totalStepTime) * scale;
  }
  a = std::fabs(a);
  const float s = animationCurve.Evaluate(a);
  rig->AddForce(eng::Vec2{0, 1} * (s * rig->mass * force), ForceMode::Force);
  rig->AddForce(eng::Vec2{0, 1} * (s * -rig->velocity.y * rig->mass * drag), ForceMode::Force);
}

}  // namespace game
