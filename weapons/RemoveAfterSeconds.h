// Ends its object after a lifetime of game time, so shots that fly off the arena do not live on.
#pragma once
#include "platform/core/Component.h"

namespace game {

class RemoveAfterSeconds : public eng::Component {
 public:
  float seconds = 5;
  float counter = 0;

 protected:
  void Update() override;
};

}  // namespace game
