// Turns the fighter's weapon holder toward where the fighter aims, and keeps the last
// meaningful aim when the input falls idle.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;
class PlayerMovement;

class Aim : public eng::Component {
 public:
  eng::Ref<PlayerMovement> input;
  eng::Ref<eng::Object> holdingObject;
  eng::Ref<BaseCharacter> data;
  eng::Vec3 aimDirection;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
