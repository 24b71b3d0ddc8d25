// Badge queries.
#include "menus/MenuBadges.h"

#include <array>

#include "progression/DailyMission.h"
#include "progression/DayRewards.h"
#include "progression/GameData.h"

namespace game {

// Decides whether a menu badge shows. Shown asks the query that SetQuery left in the badge's slot,
// and only when that slot is empty does it use the built-in check.
MenuBadges::Query& MenuBadges::Slot(Badge badge) {
  // Lives as long as the program, so an installed query stays until it is replaced. Count sizes
  // the array and must remain the last enumerator.
  static std::array<Query, static_cast<size_t>(Badge::Count)> queries;
  return queries[static_cast<size_t>(badge)];
}

void MenuBadges::SetQuery(Badge badge, Query query) { Slot(badge) = std::move(query); }

bool MenuBadges::Shown(Badge badge) {
  // An installed query decides alone: its false does not fall through to the default below.
  if (const Query& q = Slot(badge)) return q();
  switch (badge) {
    case Badge::Shop:
      return GameData::ShopWarning();
    case Badge::Character:
      return GameData::MainHandWarning() || GameData::OffHandWarning() || GameData::SkinWarning() ||
             GameData::TalentWarning();
    case Badge::Spin:
      return GameData::FreeSpin();
    case Badge::Calendar:
      return DayRewards::DueToday().has_value();
    case Badge::Missions:
      return DailyMission::HasClaimable();
    case Badge::Count:
      break;
  }
  return false;
}

}  // namespace game
