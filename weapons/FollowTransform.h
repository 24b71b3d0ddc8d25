// Keeps its place relative to another object while that object lives.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class FollowTransform : public eng::Component {
 public:
  eng::Ref<eng::Object> target;
  eng::Vec3 spawnOffset;
  eng::Vec3 offset;
  bool offsetTaken = false;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void TakeOffset();
};

}  // namespace game
