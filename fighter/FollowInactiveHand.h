// Puts the off-hand ability's picture into the hand away from the aim: the right hand while the
// fighter aims left, the left hand otherwise, turned over on the left.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;

class FollowInactiveHand : public eng::Component {
 public:
  eng::Ref<BaseCharacter> data;
  eng::Ref<eng::Object> leftHand, rightHand;
  eng::Ref<eng::Object> offHand;  // the picture's node (this object unless set)

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
