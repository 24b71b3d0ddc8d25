// Shop tile.
#include "menus/ShopItem.h"

#include "feel/Sound.h"
#include "menus/ItemIcon.h"
#include "menus/PanelShop.h"
#include "menus/RefusalShake.h"
#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ContentText.h"
#include "progression/UiText.h"

namespace game {

// Shows one shop record as a tile and turns a tap on it into a purchase request. Build makes the
// tile blank at the grid's origin, so SetItemInfo has to follow to give it a record. A tap on an
// item not yet owned hands the record and the tile itself to the shop's ShowConfirmUnlock; Unlock
// and Refuse are the tile's two ways of showing how that went.
ShopItem& ShopItem::Build(eng::Object& grid, PanelShop& shop, int index) {
  eng::UISprite& back =
      UiFactory::Panel(grid, "Item" + std::to_string(index), {0, 0}, {250, 180}, eng::Palette::UIPanelLight, 12);
  eng::Object& root = back.GetObject();
  auto* tile = root.Add<ShopItem>();
  tile->shop = &shop;
  root.Add<eng::UIButton>()->onClick.Add([tile] { tile->OnSelectButton(); }, tile);
  tile->icon = &UiFactory::Node(root, "Icon", {0, 34});
  tile->itemName = &UiFactory::Label(root, "ItemName", "", {0, -22}, 26, 15);
  tile->content = &UiFactory::Label(root, "Content", "", {85, 66}, 22, 15);
  tile->content->color = eng::Palette::HealthGreen;
  tile->fxNormal = &UiFactory::Panel(root, "FxNormal", {0, -64}, {200, 40}, eng::Palette::Outline, 13).GetObject();
  tile->fxOwned = &UiFactory::Panel(root, "FxOwned", {0, -64}, {200, 40}, eng::Palette::HealthGreen, 13).GetObject();
  eng::Object& currency = UiFactory::Node(root, "IconCurrency", {-60, -64});
  tile->iconCurrency = currency.Add<eng::UISprite>();
  ItemIcon::Fit(*tile->iconCurrency, "gold", 34);
  tile->iconCurrency->depth = 14;
  tile->price = &UiFactory::Label(root, "Price", "", {15, -64}, 26, 15);
  return *tile;
}

// Keeps its own copy of the record and redraws everything from it, so it can be called again at
// any time. Ownership is read once at the top and drives the price text, the currency icon and the
// strip together.
void ShopItem::SetItemInfo(const ShopItemInfo& info) {
  itemInfo = info;
  itemId = info.itemId;
  itemLevel = info.ItemLevel();
  const bool owned = info.IsUnlocked();
  // A gun is half as high as long: 144 across leaves it clear of the tile's top edge and the name.
  if (eng::Object* i = icon.Get()) ItemIcon::Show(*i, info, info.shopItemType == ShopItemType::MainHand ? 144 : 92, 15);
  if (eng::UILabel* n = itemName.Get()) n->SetText(ContentText::Name(info));
  if (eng::UILabel* c = content.Get())
    c->SetText(info.value != 0 ? UiText::Format(TextId::ShopValue, std::to_string(static_cast<int>(info.value))) : "");
  if (eng::UILabel* p = price.Get()) {
    p->SetText(owned ? UiText::Get(TextId::ShopOwned) : std::to_string(static_cast<long long>(info.price)));
    // Owned: no currency, the label in the middle of its strip.
    p->GetObject().GetTransform().SetLocalPosition({owned ? 0.f : 15.f, -64, 0});
  }
  if (eng::UISprite* c = iconCurrency.Get()) {
    // Any currency other than diamonds gets the gold picture.
    ItemIcon::Fit(*c, info.currencyType == CurrencyType::Diamond ? "diamond" : "gold", 34);
    c->GetObject().SetActive(!owned);
  }
  // The two strips lie on the same spot, so exactly one may be active.
  if (eng::Object* f = fxNormal.Get()) f->SetActive(!owned);
  if (eng::Object* f = fxOwned.Get()) f->SetActive(owned);
}

// The record itself is unchanged; the redraw asks IsUnlocked again, and that is what turns the
// price into the owned label.
void ShopItem::Unlock() { SetItemInfo(itemInfo); }

void ShopItem::Refuse() {
  if (eng::UILabel* p = price.Get()) RefusalShake::Play(p->GetObject());
}

void ShopItem::OnSelectButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  // An owned tile still clicks but opens nothing.
  if (itemInfo.IsUnlocked()) return;
  if (PanelShop* s = shop.Get()) s->ShowConfirmUnlock(itemInfo, *this);
}

}  // namespace game
