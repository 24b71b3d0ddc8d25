// One day tile of the reward calendar: the day's name, what it pays, and whether it is today's
// or already claimed in this cycle.
#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "progression/DrSlotList.h"

namespace eng {
class UILabel;
class UISprite;
}  // namespace eng

namespace game {

class DailyRewardItem : public eng::Component {
 public:
  int id = 0;
  eng::Ref<eng::UILabel> lbDay, lbValue;
  eng::Ref<eng::Object> rewarded, today;
  eng::Ref<eng::UISprite> icon;
  // A day that pays two things shows the second under the first, with its own small picture.
  eng::Ref<eng::Object> extra;
  eng::Ref<eng::UILabel> lbExtra;
  eng::Ref<eng::UISprite> extraIcon;

  // Lays out the tile of day `id` under `parent`.
  static DailyRewardItem& Build(eng::Object& parent, int id, eng::Vec2 pos);
  // `todayClaimed`: today's tile is shown claimed too (the calendar opened after the claim).
  void SetItem(const DrSlotList& drSlotList, int todayOrder, bool todayClaimed = false);
  // The drawn icon of a reward kind: a coin, a diamond, a talent, a prize.
  static std::string_view IconOf(DrType type);
};

}  // namespace game
