// The drawn picture of a catalogue item (a gun, an off-hand ability's sign, a skin's head), made
// of the interface's shapes: the catalogue names its icon, and this is the one place that turns
// the item into a picture.
#pragma once
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace game {

struct ShopItemInfo;

class ItemIcon {
 public:
  // Replaces whatever `holder` shows with the item's picture, `width` reference pixels across.
  static void Show(eng::Object& holder, const ShopItemInfo& item, float width, int depth);
  // The head colour of a skin, by id (the menu previews and the skin icons agree).
  static eng::Color SkinColor(int id);
};

}  // namespace game
