// The picture of a catalogue item (a gun, an off-hand ability's sign, a skin's head) on a menu:
// the catalogue names the icon, `IconArt` paints it, and this places it at a width.
#pragma once
#include <string_view>

#include "platform/core/Object.h"

namespace eng {
class UISprite;
}

namespace game {

struct ShopItemInfo;

class ItemIcon {
 public:
  // Replaces whatever `holder` shows with the item's picture, `width` reference pixels across at
  // the picture's own proportions (a gun is half as high as it is long).
  static void Show(eng::Object& holder, const ShopItemInfo& item, float width, int depth);
  // The same on a sprite that already exists (the fighter preview's hands and head).
  static void Fit(eng::UISprite& sprite, const ShopItemInfo& item, float width);
  // Any picture of the icon table by its name (talents, missions, currencies, prizes).
  static void Fit(eng::UISprite& sprite, std::string_view icon, float width);
};

}  // namespace game
