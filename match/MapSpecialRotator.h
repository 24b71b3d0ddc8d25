// A piece that turns: its rotation tween is started and stopped by the map's authored events.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class TweenRotation;
}

namespace game {

class MapSpecialRotator : public eng::Component {
 public:
  eng::Ref<eng::TweenRotation> rotator;

  void StartRotate();
  void StopRotate();
};

}  // namespace game
