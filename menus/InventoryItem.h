// One owned item's tile in the loadout list: its picture, name and selection highlight; a touch
// shows it in the list's detail pane.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progression/ShopItemInfo.h"

namespace eng {
class UILabel;
}

namespace game {

class PanelInventory;

class InventoryItem : public eng::Component {
 public:
  ShopItemInfo itemInfo;
  int itemId = 0;
  int itemLevel = 1;
  eng::Ref<eng::Object> icon;
  eng::Ref<eng::UILabel> itemName, content;
  eng::Ref<eng::Object> selectItem;
  eng::Ref<PanelInventory> panel;  // the list this tile belongs to

  // A tile under `grid` (its button calls OnSelectButton).
  static InventoryItem& Build(eng::Object& grid, PanelInventory& panel, int index);
  // Shows the record; the tile of the item equipped from this list fills the detail pane.
  void SetItemInfo(const ShopItemInfo& info);
  void OnSelectButton();
};

}  // namespace game
