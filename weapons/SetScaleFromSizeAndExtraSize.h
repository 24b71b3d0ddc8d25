// Grows its object steadily, unless the gun left its lifetime factor at exactly 1.
#pragma once
#include "platform/core/Component.h"

namespace game {

class SetScaleFromSizeAndExtraSize : public eng::Component {
 public:
  float sizeMultiplier = 0.1f;
  float destroyBulletAfterMultiplier = 0;

 protected:
  void Update() override;
};

}  // namespace game
