// A forced, weaker jump for wired events on child objects.
#pragma once
#include "platform/core/Component.h"

namespace game {

class PlayerJump;

class PlayerDoJump : public eng::Component {
 public:
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  PlayerJump* jump = nullptr;
  float multiplier = 0.25f;

  void DoJump();

 protected:
  void Awake() override;
};

}  // namespace game
