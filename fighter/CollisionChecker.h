// Reports the ground contacts the physics engine finds for the fighter's own collider.
#pragma once
#include "platform/core/Component.h"

namespace game {

class BaseCharacter;

class CollisionChecker : public eng::Component {
 public:
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;

  void OnCollisionEnter(const eng::Contact& contact) override { Check(contact); }
  void OnCollisionStay(const eng::Contact& contact) override { Check(contact); }

 protected:
  void Awake() override;

 private:
  void Check(const eng::Contact& contact);
};

}  // namespace game
