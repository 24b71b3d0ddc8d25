// The questions behind the main menu's badges. Each badge reads one query, asked on the main
// menu's first frame; a test may install its own with SetQuery.
#pragma once
#include <functional>

namespace game {

class MenuBadges {
 public:
  enum class Badge { Shop, Character, Spin, Missions, Calendar, Count };
  using Query = std::function<bool()>;

  // By default: shop "ShopWarning"; character any of the equipment badges or a talent upgrade
  // to buy; spin "FreeSpin"; calendar a day's reward still due today; missions a finished
  // mission not yet claimed.
  static bool Shown(Badge badge);
  // Replaces a badge's query (an empty one restores the default).
  static void SetQuery(Badge badge, Query query);

 private:
  static Query& Slot(Badge badge);
};

}  // namespace game
