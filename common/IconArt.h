// The game's item icons, painted by code in one style: flat colour shapes, a thin dark seam between
// the parts and a bold dark outline round the whole silhouette, so every icon reads at phone size
// over any panel. The catalogue names an icon in its "itemIcon" fields; this is where each name is
// drawn, for the menus, the match's off-hand button and the recharge display over the fighter.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

namespace game {

class IconArt {
 public:
  // The picture of `name`, painted on first use and kept for the run; an empty sprite (one that
  // draws nothing) for a name with no picture. Weapons are 2:1, everything else square.
  static eng::Sprite Get(std::string_view name);
  static bool Has(std::string_view name);
  // The picture of `name` painted afresh, not made a sprite (for checking its pixels).
  static std::optional<eng::Canvas> Paint(std::string_view name);
  // Every name with a picture, in drawing-table order.
  static std::vector<std::string_view> Names();
};

}  // namespace game
