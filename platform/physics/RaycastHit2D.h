// One result of a ray or circle cast.
#pragma once
#include "platform/math/Vector.h"

namespace eng {

class Collider2D;
class Object;
class Transform;
class RigidBody2D;

struct RaycastHit2D {
  Vec2 point;          // where the ray (or the cast circle's edge) touches the collider
  Vec2 normal;         // surface normal there, facing the caster
  float distance = 0;  // along the normalised direction
  float fraction = 0;  // distance / the requested length
  Collider2D* collider = nullptr;
  Object* object = nullptr;
  Transform* transform = nullptr;
  RigidBody2D* rigidbody = nullptr;  // null for a collider without a rigid body
};

}  // namespace eng
