// The reward calendar's authored days: what each of the seven days pays, read from
// assets/progression/calendar.json and checked at load.
#pragma once
#include <string>
#include <vector>

namespace game {

enum class DrType { Gold = 0, Diamond = 1, Talent = 2, Random = 3 };

// One reward of a day.
struct DrSlot {
  DrType drTypes = DrType::Gold;
  int value = 0;
};

// All rewards of one day.
struct DrSlotList {
  std::vector<DrSlot> drSlots;

  static constexpr int kDays = 7;
  // The talent reward is shown as such on this day only, and the random reward on the last.
  static constexpr int kTalentDay = 4;
  static constexpr int kRandomDay = 6;

  struct LoadResult {
    std::vector<DrSlotList> days;
    std::string error;  // "<file>: <field>: <problem>"; empty on success
    bool Ok() const { return error.empty(); }
  };
  // Seven days, each with one to four slots; talent slots only on day 5 and random ones only on
  // day 7, where one must be.
  static LoadResult Load(const std::string& file);
  static std::string DefaultPath();  // <asset dir>/progression/calendar.json
  // The run's days (loaded on first use; empty after a fault, so nothing is paid).
  static const std::vector<DrSlotList>& Days();
  static void SetDays(std::vector<DrSlotList> days);  // tests
};

}  // namespace game
