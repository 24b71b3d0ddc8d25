// Glues a spawned object to a point on whatever it hit, so it rides along; it ends when that
// target goes away.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace game {

class BaseCharacter;

class FollowLocalPos : public eng::Component {
 public:
  eng::Vec3 relative;
  eng::Vec3 relativeForward;
  eng::Vec3 relativeUp;
  eng::Ref<eng::Object> target;
  eng::Ref<BaseCharacter> targetPlayer;

  void Follow(eng::Transform* targetTransform);

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
