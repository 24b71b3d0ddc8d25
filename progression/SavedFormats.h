// The formats of the saved values kept as text: the daily reward's last claim and the day's
// mission positions. Reading checks every field, so a damaged save reads as the default.
#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SavedFormats {
 public:
  SavedFormats() = delete;

  // --- "DailyReward": year, month and day of the last calendar claim and the day position claimed.
  struct DailyRewardStamp {
    int year = 2017, month = 12, day = 20, position = -1;
    auto operator<=>(const DailyRewardStamp&) const = default;
  };
  // Four ":"-separated integers naming a real date (years 1 to 9999) and a position of -1 or more;
  // nullopt otherwise.
  static std::optional<DailyRewardStamp> TryParseDailyReward(std::string_view text);
  // As TryParseDailyReward, with a malformed string reading as the never-claimed default.
  static DailyRewardStamp ParseDailyReward(std::string_view text);
  static std::string FormatDailyReward(const DailyRewardStamp& stamp);  // "2024:3:7:2"

  // --- "DailyMissionId": today's mission positions joined with "-". Returns the first six positions,
  // or the default 0-1-2-3 (limited to the pool) when any part is not a plain decimal position
  // below poolSize.
  static std::vector<int> ParseDailyMissionId(std::string_view text, int poolSize);
};

}  // namespace game
