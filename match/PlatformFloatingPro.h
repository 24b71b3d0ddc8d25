// Platforms that float gently back and forth around where they stand, each at its own pace.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class PlatformFloatingPro : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Object>> objecttofloat;  // each carries a position tween

  // Called by the map's authored arrival event.
  void StartFloat();
};

}  // namespace game
