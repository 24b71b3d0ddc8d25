// Talent tile.
#include "menus/TalentItem.h"

#include <string>

#include "menus/ItemIcon.h"
#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ContentText.h"

namespace game {
TalentItem& TalentItem::Build(eng::Object& parent, int index, eng::Vec2 pos) {
  eng::UISprite& back =
      UiFactory::Panel(parent, "Talent" + std::to_string(index), pos, {190, 150}, eng::Palette::UIPanelLight, 4);
  eng::Object& tile = back.GetObject();
  auto* item = tile.Add<TalentItem>();
  item->itemId = index;
  // The talent's picture goes on with its record (SetItem).
  // Inside the tile's rim: at 72 across the pictures ran over the frame's top-left corner.
  item->icon = UiFactory::Node(tile, "Icon", {-44, 22}).Add<eng::UISprite>();
  item->icon->depth = 5;
  eng::UILabel& level = UiFactory::Label(tile, "Level", "0", {38, 22}, 44, 6);
  level.color = eng::Palette::AccentYellow;
  item->itemLevel = &level;
  auto* hop = level.GetObject().Add<eng::TweenScale>();
  hop->from = {1, 1, 1};
  hop->to = {1.6f, 1.6f, 1};
  hop->duration = 0.4f;
  hop->style = eng::Tween::Style::Once;
  // Up and back down in one play.
  hop->curve = eng::Curve({{0, 0}, {0.4f, 1}, {1, 0}});
  hop->SetEnabled(false);
  item->levelTween = hop;
  item->itemName = &UiFactory::Label(tile, "Name", "", {0, -42}, 26, 6);
  return *item;
}

// Pass false for upgrade when first filling a tile, so the level appears without the pop. The
// reset before playing makes a repeated upgrade start from the beginning again.
void TalentItem::SetItem(const TalentItemInfo& info, bool upgrade) {
  itemInfo = info;
  itemId = info.itemId;
  if (eng::UILabel* l = itemName.Get()) l->SetText(ContentText::Name(info));
  if (eng::UISprite* s = icon.Get()) ItemIcon::Fit(*s, info.itemIcon, 60);
  if (eng::UILabel* l = itemLevel.Get()) l->SetText(std::to_string(info.Level()));
  if (upgrade) {
    if (eng::TweenScale* t = levelTween.Get()) {
      t->ResetToBeginning();
      t->PlayForward();
    }
  }
}

}  // namespace game
