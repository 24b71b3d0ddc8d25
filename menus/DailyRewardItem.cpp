// Calendar day tile.
#include "menus/DailyRewardItem.h"

#include <string>
#include <vector>

#include "menus/ItemIcon.h"
#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/UiText.h"

namespace game {

// Builds one calendar tile and fills it from a day's list of rewards. Build lays out all the
// widgets, including a hidden second reward, and SetItem then sets texts, pictures and overlays by
// comparing the tile's id with today's position. IconOf turns a reward type into the picture name
// for both reward rows. SetItem can be called again, as it sets the visibility of every optional
// part each time.
std::string_view DailyRewardItem::IconOf(DrType type) {
  switch (type) {
    case DrType::Gold:
      return "gold";
    case DrType::Diamond:
      return "diamond";
    case DrType::Talent:
      return "talent_experience";
    case DrType::Random:
      return "gift";
  }
  // Reached only by a value outside the listed types, which then gets the gift picture too.
  return "gift";
}

DailyRewardItem& DailyRewardItem::Build(eng::Object& parent, int id, eng::Vec2 pos) {
  eng::UISprite& back =
      UiFactory::Panel(parent, "Day" + std::to_string(id), pos, {150, 190}, eng::Palette::UIPanelLight, 3);
  eng::Object& tile = back.GetObject();
  auto* item = tile.Add<DailyRewardItem>();
  item->id = id;
  // The mark is 14 larger than the tile each way and lies one depth below it, leaving a rim of 7
  // around the tile.
  eng::UISprite& mark = UiFactory::Panel(tile, "Today", {0, 0}, {164, 204}, eng::Palette::AccentYellow, 2);
  item->today = &mark.GetObject();
  item->lbDay = &UiFactory::Label(tile, "Day", "", {0, 66}, 28, 6);
  auto* icon = UiFactory::Node(tile, "Icon", {0, 10}).Add<eng::UISprite>();
  icon->depth = 5;
  item->icon = icon;
  item->lbValue = &UiFactory::Label(tile, "Value", "", {0, -40}, 24, 6);
  eng::Object& extra = UiFactory::Node(tile, "Extra", {0, -70});
  auto* extraIcon = UiFactory::Node(extra, "Icon", {-24, 0}).Add<eng::UISprite>();
  extraIcon->depth = 5;
  item->extraIcon = extraIcon;
  item->lbExtra = &UiFactory::Label(extra, "Value", "", {14, 0}, 24, 6);
  item->extra = &extra;
  extra.SetActive(false);
  // Claimed days are greyed over.
  eng::UISprite& done = UiFactory::Panel(tile, "Rewarded", {0, 0}, {150, 190}, eng::Color(0, 0, 0, 0.55f), 8);
  auto* check = UiFactory::Node(done.GetObject(), "Check", {0, 10}).Add<eng::UISprite>();
  ItemIcon::Fit(*check, "check", 80);
  check->depth = 9;
  item->rewarded = &done.GetObject();
  return *item;
}

void DailyRewardItem::SetItem(const DrSlotList& drSlotList, int todayOrder, bool todayClaimed) {
  // Ids count from zero while the label counts from one: the tile with id 0 is day 1, unless it is
  // today's.
  const bool isToday = id == todayOrder;
  if (eng::UILabel* l = lbDay.Get())
    l->SetText(isToday ? UiText::Get(TextId::CalendarToday)
                       : UiText::Format(TextId::CalendarDay, std::to_string(id + 1)));
  const std::vector<DrSlot>& slots = drSlotList.drSlots;
  // "+N", built by appending (g++ 12 sees a false overlap in "+" + std::to_string(n)).
  const auto plus = [](int value) {
    std::string text = "+";
    text += std::to_string(value);
    return text;
  };
  if (eng::UILabel* l = lbValue.Get()) l->SetText(slots.empty() ? std::string() : plus(slots[0].value));
  // A day without rewards clears the value text but leaves the icon as it was.
  if (eng::UISprite* s = icon.Get(); s && !slots.empty()) ItemIcon::Fit(*s, IconOf(slots[0].drTypes), 66);
  // The second reward gets its own small picture; the tile has no room for a third row, so any
  // further rewards (the shipped days have none) follow on the second one's line.
  if (eng::Object* o = extra.Get()) o->SetActive(slots.size() > 1);
  if (slots.size() > 1) {
    std::string more;
    // Starts at 1, as the first reward has its own label. Values 100, 5 and 20 give "+100" there
    // and "+5 +20" here, with only the second reward's picture beside them.
    for (size_t i = 1; i < slots.size(); ++i) {
      if (i > 1) more += ' ';
      more += plus(slots[i].value);
    }
    if (eng::UILabel* l = lbExtra.Get()) l->SetText(more);
    if (eng::UISprite* s = extraIcon.Get()) ItemIcon::Fit(*s, IconOf(slots[1].drTypes), 30);
  }
  if (eng::Object* o = today.Get()) o->SetActive(isToday);
  // Past days are greyed whether or not they were claimed. With todayOrder 3, tiles 0 to 2 are
  // covered, and tile 3 only once todayClaimed is true.
  if (eng::Object* o = rewarded.Get()) o->SetActive(id < todayOrder || (todayClaimed && isToday));
}

}  // namespace game
