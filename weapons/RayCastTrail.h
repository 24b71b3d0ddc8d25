// Sweeps the path a projectile flew since the last frame: a thin ray against walls and a circle
// against fighters, and reports one hit per frame to the projectile's hit handler.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class RigidBody2D;
}

namespace game {

class RayHit;

class RayCastTrail : public eng::Component {
 public:
  uint32_t mask = 0;        // swept by the thin ray
  uint32_t playerMask = 0;  // swept by the circle
  uint32_t ignoreWallsMask = 0;
  int teamID = -1;
  float timeAtSpawn = 0;
  float size = 0;
  float extraSize = 0;
  eng::Vec3 lastPos;
  eng::Ref<RayHit> rayHit;
  eng::Ref<eng::RigidBody2D> ignoredRig;
  float t = 0.2f;

  void WasBlocked() { timeAtSpawn = 0; }
  // One sweep from lastPos to the current position.
  void Sweep();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override { Sweep(); }
};

}  // namespace game
