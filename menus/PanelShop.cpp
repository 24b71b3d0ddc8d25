// Shop panel.
#include "menus/PanelShop.h"

#include "feel/Sound.h"
#include "menus/CoinUi.h"
#include "menus/ShopItem.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISpriteMask.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"
#include "services/GameEventTrackerProRMK.h"

namespace game {
namespace {

// Shows one tab's list at a time and sells from it. Enabling the panel or touching a tab rebuilds
// the list from the catalogue in GameFollowData, one tile per item, and recolours the tabs. A
// purchase finds its record through shopInfo and the item's id, so shopInfo has to match the tiles
// on screen. The price comes off the balance first, then the record is unlocked, then the tile.
const eng::Color kTabOn = eng::Palette::AccentYellow;
const eng::Color kTabOff = eng::Palette::UITextDim;

// Points into the catalogue itself, not at a copy, so a purchase made through it changes the
// stored record. Null when there is no GameFollowData or the value is none of the three tabs.
std::vector<ShopItemInfo>* ListOf(PanelShop::ShopInfo tab) {
  GameFollowData* data = GameFollowData::Find();
  if (!data) return nullptr;
  switch (tab) {
    case PanelShop::ShopInfo::MainHand:
      return &data->mainHandList;
    case PanelShop::ShopInfo::OffHand:
      return &data->offHandList;
    case PanelShop::ShopInfo::Skin:
      return &data->skinList;
  }
  return nullptr;
}

}  // namespace

void PanelShop::Build(eng::Object& root) {
  auto* shop = root.Add<PanelShop>();
  UiFactory::Frame(root, {0, -25}, {1200, 600}, 2);
  UiFactory::Label(root, "Title", UiText::Get(TextId::ShopTitle), {0, 238}, 52);
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::CharacterBack), {-500, 238},
                                          {160, 64}, eng::Palette::UITextDim);
  back.onClick.Add([shop] { shop->OnBackButton(); }, shop);
  const std::pair<const char*, TextId> tabs[] = {{"MainHandButton", TextId::ShopMainHand},
                                                 {"OffHandButton", TextId::ShopOffHand},
                                                 {"SkinButton", TextId::ShopSkin}};
  // The index does three jobs: it sets the position (x is -260, 0, 260), is the ShopInfo value
  // sent on a touch, and is the place in shopButtons that SetButtonSprite compares. Reordering the
  // tabs means reordering the enum too.
  for (int i = 0; i < 3; ++i) {
    eng::UIButton& b = UiFactory::Button(root, tabs[i].first, UiText::Get(tabs[i].second), {-260.f + 260.f * i, 165},
                                         {230, 66}, kTabOff);
    b.onClick.Add([shop, i] { shop->OnTab(static_cast<ShopInfo>(i)); }, shop);
    shop->shopButtons.emplace_back(&b);
  }
  shop->parent = &UiFactory::Node(root, "Lists", {0, -80});
}

void PanelShop::OnEnable() {
  GameData::SetShopWarning(false);
  ShowShop(ShopInfo::MainHand);
  SetButtonSprite(0);
}

void PanelShop::ShowShop(ShopInfo tab) {
  if (eng::UIScrollView* old = currentScrollView.Get()) {
    old->GetObject().SetActive(false);
    GetWorld().Destroy(old->GetObject());
  }
  // Cleared before the early return below, so that without a holder no handle to the old list is
  // left.
  currentScrollView.Reset();
  eng::Object* holder = parent.Get();
  if (!holder) return;
  eng::Object& list = UiFactory::Node(*holder, "ScrollView");
  list.Add<eng::UISpriteMask>()->SetSize({1150, 400});
  currentScrollView = list.Add<eng::UIScrollView>();
  // Four columns 270 apart span 810 from the first centre to the last; starting half of that to
  // the left, at -405, centres a full row.
  eng::Object& content = UiFactory::Node(list, "Grid", {-405, 0});
  auto* g = content.Add<eng::UIGrid>();
  g->cellWidth = 270;
  g->cellHeight = 195;
  g->maxPerLine = 4;
  grid = g;
  shopInfo = tab;
  if (std::vector<ShopItemInfo>* items = ListOf(tab)) {
    for (const ShopItemInfo& item : *items) {
      ShopItem& tile = ShopItem::Build(content, *this, item.itemId);
      tile.SetItemInfo(item);
      // Each tile pops in as the tab opens.
      auto* pop = tile.GetObject().Add<eng::TweenScale>();
      pop->from = {0.85f, 0.85f, 1};
      pop->to = {1, 1, 1};
      pop->duration = 0.18f;
      pop->PlayForward();
    }
  }
  // The grid can place the tiles only once they all exist, and the scroll view is reset after
  // that, when its content has its layout.
  g->Reposition();
  currentScrollView->ResetPosition();
}

void PanelShop::SetButtonSprite(int i) {
  for (size_t j = 0; j < shopButtons.size(); ++j) {
    if (eng::UIButton* b = shopButtons[j].Get())
      if (auto* s = b->GetObject().Get<eng::UISprite>()) s->color = static_cast<int>(j) == i ? kTabOn : kTabOff;
  }
}

void PanelShop::OnTab(ShopInfo tab) {
  Sound::Play(Sound::SoundData::ButtonClick);
  ShowShop(tab);
  SetButtonSprite(static_cast<int>(tab));
}

void PanelShop::OnMainHandButton() { OnTab(ShopInfo::MainHand); }
void PanelShop::OnOffHandButton() { OnTab(ShopInfo::OffHand); }
void PanelShop::OnSkinButton() { OnTab(ShopInfo::Skin); }

void PanelShop::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

bool PanelShop::CheckEnoughCoin(const ShopItemInfo& itemInfo) {
  const bool diamond = itemInfo.currencyType == CurrencyType::Diamond;
  const float balance = static_cast<float>(diamond ? GameData::Diamond() : GameData::Gold());
  // A balance equal to the price is enough: for an item of 500 gold, 500 buys it and 499 alerts
  // the gold counter.
  if (itemInfo.price <= balance) return true;
  if (CoinUi* coins = CoinUi::Find()) coins->Alert(!diamond);
  return false;
}

void PanelShop::ShowConfirmUnlock(const ShopItemInfo& shopItemInfo, ShopItem& shopItem) {
  std::vector<ShopItemInfo>* items = ListOf(shopInfo);
  // The id doubles as the index, so item n has to stand at position n of its list. An id outside
  // the list buys nothing.
  if (!items || shopItemInfo.itemId < 0 || shopItemInfo.itemId >= static_cast<int>(items->size())) return;
  ShopItemInfo& record = (*items)[static_cast<size_t>(shopItemInfo.itemId)];
  // Bought already (a second touch on a tile shown before the purchase): nothing to pay for.
  if (record.IsUnlocked()) return;
  if (!CheckEnoughCoin(record)) {
    shopItem.Refuse();
    return;
  }
  const int price = static_cast<int>(record.price);
  if (record.currencyType == CurrencyType::Diamond)
    GameData::SetDiamond(GameData::Diamond() - price);
  else
    GameData::SetGold(GameData::Gold() - price);
  // ListOf has already found this data above, hence no null check.
  GameFollowData::Find()->UnlockItem(record);
  shopItem.Unlock();
  GameEventTrackerProRMK::OnPlayerPurchase(static_cast<int>(shopInfo));
}

}  // namespace game
