// An authored kick: sends `shake` to the kick bus when the object starts (or when asked),
// optionally scaled by the object's size, so a bigger explosion kicks harder.
#pragma once
#include <limits>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace game {

class AddShake : public eng::Component {
 public:
  eng::Vec2 shake;
  bool autoShake = true;  // kick at start
  bool inheritScale = false;
  float max = std::numeric_limits<float>::infinity();  // the most the scale may multiply by

  void DoShake();

 protected:
  void Start() override {
    if (autoShake) DoShake();
  }
};

}  // namespace game
