// One catalogue item's tile in the shop: picture, name, bonus and price (or "已拥有" once
// owned); touching a tile not owned asks the shop to buy it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progression/ShopItemInfo.h"

namespace eng {
class UILabel;
class UISprite;
}  // namespace eng

namespace game {

class PanelShop;

class ShopItem : public eng::Component {
 public:
  int itemId = 0;
  int itemLevel = 1;
  eng::Ref<eng::Object> icon;
  eng::Ref<eng::UISprite> iconCurrency;
  eng::Ref<eng::UILabel> itemName, content, price;
  ShopItemInfo itemInfo;
  eng::Ref<eng::Object> fxNormal, fxOwned;
  eng::Ref<PanelShop> shop;

  static ShopItem& Build(eng::Object& grid, PanelShop& shop, int index);
  void SetItemInfo(const ShopItemInfo& info);
  // Shows the tile's record again (after a purchase).
  void Unlock();
  // The tap found the price out of reach: the price shakes and flashes red.
  void Refuse();
  void OnSelectButton();
};

}  // namespace game
