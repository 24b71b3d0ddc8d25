// The part of a weapon object that ties it to the fighter holding it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody2D.h"

namespace game {

class BaseCharacter;

class Holdable : public eng::Component {
 public:
  eng::Ref<eng::RigidBody2D> rig;  // the weapon's own simulated body
  BaseCharacter* holder = nullptr;

 protected:
  void Awake() override { rig = Get<eng::RigidBody2D>(); }
};

}  // namespace game
