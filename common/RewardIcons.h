// The icons around the fight: talents, the currencies, the wheel's gift and the daily missions.
#pragma once
#include <span>

#include "common/IconPainter.h"

namespace game {

class RewardIcons {
 public:
  static std::span<const IconDrawing> Drawings();
};

}  // namespace game
