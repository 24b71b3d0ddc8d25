// The shop: the whole catalogue of one kind at a time (three tabs), owned items included; a
// touch on an item not owned buys it at once when the balance of its currency suffices.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progression/ShopItemInfo.h"

namespace eng {
class UIButton;
class UIGrid;
class UIScrollView;
}  // namespace eng

namespace game {

class ShopItem;

class PanelShop : public eng::Component {
 public:
  enum class ShopInfo { MainHand = 0, OffHand = 1, Skin = 2 };
  eng::Ref<eng::Object> parent;  // holds the list shown
  ShopInfo shopInfo = ShopInfo::MainHand;
  eng::Ref<eng::UIGrid> grid;
  std::vector<eng::Ref<eng::UIButton>> shopButtons;  // the tabs, in tab order
  eng::Ref<eng::UIScrollView> currentScrollView;

  static void Build(eng::Object& root);
  void ShowShop(ShopInfo tab);
  void SetButtonSprite(int i);
  // Buys the item when it is not owned and its currency's balance covers the price.
  void ShowConfirmUnlock(const ShopItemInfo& shopItemInfo, ShopItem& shopItem);
  // The price against the balance of the item's currency; the counter of that currency flashes
  // when it falls short.
  static bool CheckEnoughCoin(const ShopItemInfo& itemInfo);

  void OnMainHandButton();
  void OnOffHandButton();
  void OnSkinButton();
  void OnBackButton();

 protected:
  void OnEnable() override;

 private:
  void OnTab(ShopInfo tab);
};

}  // namespace game
