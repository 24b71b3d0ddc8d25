// The off-hands' and the skins' icons, by the catalogue's icon names.
#pragma once
#include <span>

#include "common/IconPainter.h"

namespace game {

class GearIcons {
 public:
  static std::span<const IconDrawing> Drawings();
};

}  // namespace game
