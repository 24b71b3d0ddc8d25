// One side's view of a touching pair of colliders, as handed to OnCollisionEnter/Stay/Exit.
#pragma once
#include "platform/math/Vector.h"

namespace eng {

class Collider2D;
class RigidBody2D;
class Object;

struct Contact {
  Collider2D* collider = nullptr;  // the receiver's own collider
  Collider2D* other = nullptr;
  RigidBody2D* otherBody = nullptr;  // null when the other collider has no rigid body
  Object* otherObject = nullptr;
  Vec2 point;             // world point: the mean of the touching points
  Vec2 normal;            // unit, from the other collider towards the receiver (ground below gives +y)
  Vec2 relativeVelocity;  // other's velocity minus the receiver's; on Enter, measured before the impact
};

}  // namespace eng
