// The push factor the card modifiers keep at 1 / the fighter's size; nothing reads it yet.
#pragma once
#include "platform/core/Component.h"

namespace game {

class ForceMultiplier : public eng::Component {
 public:
  float multiplier = 1;
};

}  // namespace game
