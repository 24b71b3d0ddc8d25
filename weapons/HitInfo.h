// One hit as the hit handlers see it, copied from a ray or circle cast result.
#pragma once
#include "platform/math/Vector.h"
#include "platform/physics/RaycastHit2D.h"

namespace eng {
class Collider2D;
class Transform;
class RigidBody2D;
}  // namespace eng

namespace game {

struct HitInfo {
  eng::Vec2 point;
  eng::Vec2 normal;
  eng::Collider2D* collider = nullptr;
  eng::Transform* transform = nullptr;
  eng::RigidBody2D* rigidbody = nullptr;

  static HitInfo GetHitInfo(const eng::RaycastHit2D& hit) {
    return {hit.point, hit.normal, hit.collider, hit.transform, hit.rigidbody};
  }
};

}  // namespace game
