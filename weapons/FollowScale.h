// Takes another object's scale every frame while that object lives.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Object;
}

namespace game {

class FollowScale : public eng::Component {
 public:
  eng::Ref<eng::Object> target;

 protected:
  void Update() override;
};

}  // namespace game
