// The loadout list: the owned weapons, off-hand abilities or skins, a detail pane with the item's
// figures, and equip and upgrade (paid in gold) for the item shown.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progression/ShopItemInfo.h"

namespace eng {
class UIButton;
class UIGrid;
class UILabel;
class UIScrollView;
}  // namespace eng

namespace game {

class InventoryItem;

class PanelInventory : public eng::Component {
 public:
  enum class CharacterInfo { MainHand = 0, OffHand = 1, Skin = 2 };
  CharacterInfo characterInfo = CharacterInfo::MainHand;
  eng::Ref<eng::UIGrid> inventoryGrid;
  std::vector<eng::Ref<InventoryItem>> itemList;
  eng::Ref<eng::UIScrollView> scrollView;
  eng::Ref<eng::UILabel> titleText;  // names the list shown
  // The detail pane.
  int itemId = -1;
  int itemLevel = 1;
  float itemPrice = 0;
  eng::Ref<eng::Object> icon;
  eng::Ref<eng::UILabel> itemName, itemLevelText, damageText, magSizeText;
  ShopItemInfo itemInfo;
  eng::Ref<InventoryItem> inventoryItem;
  eng::Ref<eng::UIButton> equipButton, upgradeButton;
  eng::Ref<eng::Object> fxEquip, fxEquipped;

  static void Build(eng::Object& root);
  // The saved equipped id of a list.
  static int EquippedId(CharacterInfo list);

  void ShowInventory(CharacterInfo info);
  void SetItemInfo(const ShopItemInfo& info, InventoryItem* tile);
  void SetSelectItem(int id);
  float PriceToUpgrade() const;

  void OnEquipButton();
  void OnUpgradeButton();
  void OnBackButton();

 private:
  void RefreshEquip();
  // The catalogue record of the item shown (the store keys are the same; the figures are fresh).
  ShopItemInfo* Record() const;
};

}  // namespace game
