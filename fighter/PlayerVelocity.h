// The fighter's own point-mass body: a velocity and a mass integrated every physics step,
// with base gravity. Every push on a fighter goes through AddForce.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/physics/RigidBody2D.h"

namespace eng {
class Object;
}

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
  // The torso's reel: degrees per second about the depth axis (counterclockwise positive), the
  // lean it swings the drawn body node through, and how a sideways push sets it spinning.
  float angularVelocity = 0;
  float lean = 0;
  float leanPerSpeed = 0;
  float leanDrag = 10;  // per second
  float maxLean = 35;
  eng::Ref<eng::Object> leanNode;
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;

  eng::Vec2 Position() const;
  // Sets the fighter's position with z = 0.
  void SetPosition(eng::Vec2 p);

  void AddForce(eng::Vec2 force, ForceMode forceMode = ForceMode::Force);
  void AddForce(eng::Vec3 force, ForceMode forceMode = ForceMode::Force);
  // As a force over one 50 Hz step, like AddForce.
  void AddTorque(float torque) { angularVelocity += torque * (0.02f / mass); }
  // Sets the torso reeling away from a push: its top goes the way the push goes.
  void Reel(eng::Vec2 force, ForceMode forceMode);
  // Frozen: neither gravity nor velocity moves the fighter.
  bool IsFrozen() const { return !simulated || isKinematic; }

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void StepLean(float step);
};

}  // namespace game
