// Loadout tile.
#include "menus/InventoryItem.h"

#include "feel/Sound.h"
#include "menus/ItemIcon.h"
#include "menus/PanelInventory.h"
#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ContentText.h"
#include "progression/UiText.h"

namespace game {

// Builds and fills one tile of the loadout list. PanelInventory owns the detail pane; the tile
// keeps a reference to it and hands over its record and itself, either on a touch or while being
// filled, if its item is the equipped one.
InventoryItem& InventoryItem::Build(eng::Object& grid, PanelInventory& panel, int index) {
  eng::UISprite& back =
      UiFactory::Panel(grid, "Item" + std::to_string(index), {0, 0}, {190, 160}, eng::Palette::UIPanelLight, 12);
  eng::Object& root = back.GetObject();
  auto* tile = root.Add<InventoryItem>();
  tile->panel = &panel;
  root.Add<eng::UIButton>()->onClick.Add([tile] { tile->OnSelectButton(); }, tile);
  // Eight pixels larger than the tile on each side and one depth below it, so just a ring stays
  // visible.
  eng::UISprite& select = UiFactory::Panel(root, "SelectItem", {0, 0}, {206, 176}, eng::Palette::AccentYellow, 11);
  // Without the darker rim panels carry, so the ring round the tile shows bright.
  select.sprite = eng::Sprite::Generated(eng::SpriteShape::RoundedBox);
  select.GetObject().SetActive(false);
  tile->selectItem = &select.GetObject();
  tile->icon = &UiFactory::Node(root, "Icon", {0, 18});
  tile->itemName = &UiFactory::Label(root, "ItemName", "", {0, -52}, 24, 14);
  tile->content = &UiFactory::Label(root, "Content", "", {60, 56}, 20, 14);
  return *tile;
}

void InventoryItem::SetItemInfo(const ShopItemInfo& info) {
  // Kept as a copy, which OnSelectButton later passes to the panel; the level is likewise read
  // once here, so a level gained later needs another call.
  itemInfo = info;
  itemId = info.itemId;
  itemLevel = info.ItemLevel();
  // Guns are long: on the weapon list the picture keeps its proportions at a fixed width.
  if (eng::Object* i = icon.Get()) ItemIcon::Show(*i, info, info.shopItemType == ShopItemType::MainHand ? 150 : 96, 15);
  if (eng::UILabel* n = itemName.Get()) n->SetText(ContentText::Name(info));
  // A zero value leaves the corner empty, and the cast drops any fraction.
  if (eng::UILabel* c = content.Get())
    c->SetText(info.value != 0 ? UiText::Format(TextId::ShopValue, std::to_string(static_cast<int>(info.value))) : "");
  PanelInventory* p = panel.Get();
  // Which id counts as equipped depends on the panel's characterInfo, so that must be set before
  // the tiles are filled.
  if (p && itemId == PanelInventory::EquippedId(p->characterInfo)) p->SetItemInfo(info, this);
}

void InventoryItem::OnSelectButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (PanelInventory* p = panel.Get()) p->SetItemInfo(itemInfo, this);
}

}  // namespace game
