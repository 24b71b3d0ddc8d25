// The reward calendar's rules: which day is due on a date, the day change's side effects, and
// paying a day (with its random talent levels and random item).
#pragma once
#include <optional>
#include <string>

#include "platform/core/Calendar.h"
#include "progression/SavedFormats.h"

namespace game {

class DayRewards {
 public:
  // The day position offered on `today`, or nothing when the last claim is not before today
  // (claimed today, or the clock went back a day). After the seventh day the first comes again.
  // A claim dated more than a day after today was made under a clock set ahead: today is due.
  static std::optional<int> DueOrder(eng::LocalDate today, const SavedFormats::DailyRewardStamp& last);
  static std::optional<int> DueToday();  // Calendar::Today() against the saved "DailyReward"

  // The new day's free spin and new missions, run at most once per calendar date (saved as
  // "DailyChangeDate"), however often the menu is visited before the day is claimed. True when
  // they ran now. A claim dated by a clock set ahead is moved back to the day before `today`.
  static bool RunDayChange(eng::LocalDate today);
  // A stored date more than a day after today: a clock that was set ahead (one day is a time zone).
  static bool ClockWasAhead(eng::LocalDate today, eng::LocalDate stored);

  // What a talent or random reward gave, for the reward overlay.
  struct Granted {
    std::string text;
    std::string icon;          // the granted item's or talent's icon; empty for the consolation
    bool consolation = false;  // everything was already at its end: gold and diamonds instead
    bool weapon = false;
    int talent = -1;  // the talent's position, for the talent reward
  };
  // `t` levels to one random talent below its maximum, stopping at the maximum; the
  // consolation when every talent is at its maximum.
  static Granted UpgradeRandomTalent(int t);
  // One locked gold weapon or skin, or a level for a gold weapon, or the consolation.
  static Granted RandomItem();

  struct ClaimResult {
    bool paid = false;  // false: today's day was already claimed, nothing changed
    Granted talent, item;
  };
  // Pays the day due today (gold and diamonds doubled, and twice the talent levels, when
  // `doubled`), saves the claim and clears "NewDayOpen".
  static ClaimResult Claim(bool doubled);

  static constexpr int kConsolationGold = 600, kConsolationDiamond = 2;
  static constexpr int kFullGold = 5000, kFullDiamond = 20;
};

}  // namespace game
