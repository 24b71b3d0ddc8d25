// Shrinks its object steadily (shots of a gun set to shrink them), down to nothing and no
// further.
#pragma once
#include "platform/core/Component.h"

namespace game {

class DegreaseSizeByTime : public eng::Component {
 public:
  float sizeMultiplier = 1;

 protected:
  void Update() override;
};

}  // namespace game
