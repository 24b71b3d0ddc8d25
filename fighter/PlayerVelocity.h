// The fighter's own point-mass body: a velocity and a mass integrated every physics step,
// with base gravity. Every push on a fighter goes through AddForce.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/RigidBody2D.h"

namespace game {

class BaseCharacter;

// Force (0) acts as if over one 50 Hz step; impulse (1) changes the velocity at once.
using ForceMode = eng::ForceMode2D;

class PlayerVelocity : public eng::Component {
 public:
  bool simulated = true;
  bool isKinematic = false;
  eng::Vec2 velocity;
  float mass = 100;
  float angularVelocity = 0;
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;

  eng::Vec2 Position() const;
  // Sets the fighter's position with z = 0.
  void SetPosition(eng::Vec2 p);

  void AddForce(eng::Vec2 force, ForceMode forceMode = ForceMode::Force);
  void AddForce(eng::Vec3 force, ForceMode forceMode = ForceMode::Force);
  void AddTorque(float) {}
  // Frozen: neither gravity nor velocity moves the fighter.
  bool IsFrozen() const { return !simulated || isKinematic; }

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
