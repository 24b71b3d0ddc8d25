// Carries a prop's group in and out with its map. The transition moves only the map's direct
// pieces that have a collider; a prop's group has none of its own (its pieces move by
// themselves), so it listens to the map's transition events instead: it slides in and out as one
// and holds the group's loose bodies in place while the map travels.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class RigidBody2D;
class TweenPosition;
}  // namespace eng

namespace game {

class MapTweener;

class MapPropSlide : public eng::Component {
 public:
  // Subscribes to `map`'s transition events; the group's bodies that are dynamic now are the
  // ones held during the transitions.
  void Follow(MapTweener& map);

 private:
  void Slide(float fromX, float toX);
  void HoldBodies(bool hold);

  eng::Ref<MapTweener> map;
  eng::Ref<eng::TweenPosition> tween;
  std::vector<eng::Ref<eng::RigidBody2D>> looseBodies;
};

}  // namespace game
