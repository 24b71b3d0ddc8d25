// The player's global saved state (currencies, levels, equipment choice, settings, badges, daily
// flags) as typed properties over the run's key-value store, plus the change events.
#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace eng {
class KeyValueStore;
}

namespace game {

class GameData {
 public:
  GameData() = delete;

  // --- currencies (their setters raise the event before writing: a handler still reads the old balance)
  static int Gold();
  static void SetGold(int v);
  static int Diamond();
  static void SetDiamond(int v);

  // --- settings
  static bool Sound();
  static void SetSound(bool v);
  static bool Music();
  static void SetMusic(bool v);  // writes, then raises onMusicChanged
  static bool ControlLeft();
  static void SetControlLeft(bool v);
  static bool RateType();
  static void SetRateType(bool v);

  // --- daily flags
  static bool NewDayOpen();
  static void SetNewDayOpen(bool v);
  static bool FreeSpin();
  static void SetFreeSpin(bool v);
  static std::string DailyReward();
  static void SetDailyReward(std::string_view v);

  // --- talents and levels
  static int FreeUpgradeTalent();
  static void SetFreeUpgradeTalent(int v);
  static int TalentUpgradedCount();
  static void SetTalentUpgradedCount(int v);  // writes, then raises OnTalentUpgradeCountChanged
  static int PlayerLevel();
  static void SetPlayerLevel(int v);
  static float CurrentExp();
  static void SetCurrentExp(float v);
  static int MatchLevel();
  static void SetMatchLevel(int v);
  static int RoundLevel();
  static void SetRoundLevel(int v);
  static bool CanWatchRevive();
  static void SetCanWatchRevive(bool v);

  // --- badges
  static bool ShopWarning();
  static void SetShopWarning(bool v);
  static bool MainHandWarning();
  static void SetMainHandWarning(bool v);
  static bool OffHandWarning();
  static void SetOffHandWarning(bool v);
  static bool SkinWarning();
  static void SetSkinWarning(bool v);

  // --- equipped items. Every caller indexes a catalogue list with these, so a stored value that is
  // not a position of that list (a corrupt or stale save) reads as 0, the always-owned first item,
  // with one warning.
  static int CurrentMainHandId();
  static void SetCurrentMainHandId(int v);
  static int CurrentOffHandId();
  static void SetCurrentOffHandId(int v);
  static int CurrentSkinId();
  static void SetCurrentSkinId(int v);

  // A paid talent upgrade could be bought now.
  static bool TalentWarning();

  // False when this run's progress stays in memory (a read-only save, or none could be opened): a
  // screen can tell the player so. The store has logged it already.
  static bool ProgressSaved();

  // (new balance, whether it grew)
  static inline eng::Event<int, bool> OnGoldChanged;
  static inline eng::Event<int, bool> OnDiamondChanged;
  static inline eng::Event<> onMusicChanged;
  static inline eng::Event<int> OnTalentUpgradeCountChanged;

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

  // --- store access with the saved-state conventions, for every class that owns keys. Without an
  // installed store reads give the default and writes are dropped, with one error line each time
  // the store goes missing. Booleans are 1 and 0; only a stored 1 reads as true.
  static int ReadInt(std::string_view key, int def);
  static void WriteInt(std::string_view key, int v);
  static float ReadFloat(std::string_view key, float def);
  static void WriteFloat(std::string_view key, float v);
  static std::string ReadString(std::string_view key, std::string_view def);
  static void WriteString(std::string_view key, std::string_view v);
  static bool ReadBool(std::string_view key, bool def);
  static void WriteBool(std::string_view key, bool v);

  // Reads of numbers the game counts, indexes or computes with. A stored value outside lo..hi (a
  // damaged or edited save) reads as the nearest bound, a NaN as the default; each key warns once
  // per store.
  static int ReadIntInRange(std::string_view key, int def, int lo, int hi);
  static float ReadFloatInRange(std::string_view key, float def, float lo, float hi);
  // Bound of currencies and counters that have no natural limit: beyond anything play reaches, and
  // far enough below the int limit that adding a reward or a count to it cannot overflow.
  static constexpr int kMaxCount = 1'000'000'000;
  static constexpr int kMaxPlayerLevel = 80;
  // Past this the computer fighters' level scaling leaves the range of a float.
  static constexpr int kMaxMatchLevel = 1000;

 private:
  static eng::KeyValueStore* Store();
  static int IndexOrFirst(std::string_view key, size_t listSize);
  static inline bool missingStoreReported = false;
};

}  // namespace game
