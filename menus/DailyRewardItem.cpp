// Calendar day tile.
#include "menus/DailyRewardItem.h"

#include <string>

#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/UiText.h"

namespace game {

eng::Color DailyRewardItem::IconColor(DrType type) {
  switch (type) {
    case DrType::Gold:
      return eng::Palette::AccentYellow;
    case DrType::Diamond:
      return eng::Palette::PlayerBlue;
    case DrType::Talent:
      return eng::Palette::HealthGreen;
    case DrType::Random:
      return eng::Palette::EnemyOrange;
  }
  return eng::Palette::UIText;
}

DailyRewardItem& DailyRewardItem::Build(eng::Object& parent, int id, eng::Vec2 pos) {
  eng::UISprite& back =
      UiFactory::Panel(parent, "Day" + std::to_string(id), pos, {150, 190}, eng::Palette::UIPanelLight, 3);
  eng::Object& tile = back.GetObject();
  auto* item = tile.Add<DailyRewardItem>();
  item->id = id;
  eng::UISprite& mark = UiFactory::Panel(tile, "Today", {0, 0}, {164, 204}, eng::Palette::AccentYellow, 2);
  item->today = &mark.GetObject();
  item->lbDay = &UiFactory::Label(tile, "Day", "", {0, 66}, 28, 6);
  eng::UISprite& icon = UiFactory::Panel(tile, "Icon", {0, 12}, {54, 54}, eng::Palette::AccentYellow, 5);
  icon.sprite = eng::Sprite::Generated(eng::SpriteShape::Circle);
  item->icon = &icon;
  item->lbValue = &UiFactory::Label(tile, "Value", "", {0, -52}, 24, 6);
  // Claimed days are greyed over.
  eng::UISprite& done = UiFactory::Panel(tile, "Rewarded", {0, 0}, {150, 190}, eng::Color(0, 0, 0, 0.55f), 8);
  UiFactory::Panel(done.GetObject(), "Check", {0, 10}, {70, 70}, eng::Palette::HealthGreen, 9).sprite =
      eng::Sprite::Generated(eng::SpriteShape::Circle);
  item->rewarded = &done.GetObject();
  return *item;
}

void DailyRewardItem::SetItem(const DrSlotList& drSlotList, int todayOrder) {
  const bool isToday = id == todayOrder;
  if (eng::UILabel* l = lbDay.Get())
    l->SetText(isToday ? UiText::Get(TextId::CalendarToday)
                       : UiText::Format(TextId::CalendarDay, std::to_string(id + 1)));
  std::string value;
  for (size_t i = 0; i < drSlotList.drSlots.size(); ++i) {
    if (i > 0) value += "\n";
    value += '+';
    value += std::to_string(drSlotList.drSlots[i].value);
    value += ' ';
  }
  if (eng::UILabel* l = lbValue.Get()) l->SetText(value);
  if (eng::UISprite* s = icon.Get(); s && !drSlotList.drSlots.empty())
    s->color = IconColor(drSlotList.drSlots[0].drTypes);
  if (eng::Object* o = today.Get()) o->SetActive(isToday);
  if (eng::Object* o = rewarded.Get()) o->SetActive(id < todayOrder);
}

}  // namespace game
