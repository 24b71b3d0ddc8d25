// The questions behind the main menu's badges. Each badge reads one query; a screen that knows
// better (the daily missions, the calendar, the wheel) installs its own with SetQuery when its
// panel is added, and the main menu asks on its first frame.
#pragma once
#include <functional>

namespace game {

class MenuBadges {
 public:
  enum class Badge { Shop, Character, Spin, Missions, Calendar, Count };
  using Query = std::function<bool()>;

  // The saved flags until a screen installs its own: shop "ShopWarning"; character any of the
  // equipment badges or a talent upgrade to buy; spin "FreeSpin"; calendar "NewDayOpen";
  // missions none done (no mission screen yet).
  static bool Shown(Badge badge);
  // Replaces a badge's query (an empty one restores the default).
  static void SetQuery(Badge badge, Query query);

 private:
  static Query& Slot(Badge badge);
};

}  // namespace game
