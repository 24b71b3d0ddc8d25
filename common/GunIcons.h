// The twelve guns' icons, by the catalogue's icon names.
#pragma once
#include <span>

#include "common/IconPainter.h"

namespace game {

class GunIcons {
 public:
  static std::span<const IconDrawing> Drawings();
};

}  // namespace game
