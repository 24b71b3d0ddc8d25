// Flies a projectile kinematically: a launch on the first frame, then gravity, drag and motion
// on the game clock every frame, with the object always facing along its velocity.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace game {

class MoveTransform : public eng::Component {
 public:
  float gravity = 30;
  float drag = 0;
  float dragMinSpeed = 1;
  float velocitySpread = 0;  // kept for reference; flight does not read it
  float spread = 0;
  eng::Vec3 localForce;
  eng::Vec3 worldForce;
  float multiplier = 1;
  eng::Vec3 velocity;
  float distanceTravelled = 0;
  bool DontRunStart = false;
  float selectedSpread = 0;
  bool allowStop = false;
  int simulateGravity = 0;
  int randomSeed = 0;
  float simulationSpeed = 1;

  // One frame of flight with game frame time dt (public so tests and the predictor agree on it).
  void Step(float dt);
  // The first-frame launch.
  void Launch();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
