// The player's global saved state (currencies, levels, equipment choice, settings, badges, daily
// flags) as typed properties over the run's key-value store, plus the change events. The store's
// conventions are SaveStore's; the formats of the values kept as text are SavedFormats'.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/Event.h"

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

  // (new balance, whether it grew)
  static inline eng::Event<int, bool> OnGoldChanged;
  static inline eng::Event<int, bool> OnDiamondChanged;
  static inline eng::Event<> onMusicChanged;
  static inline eng::Event<int> OnTalentUpgradeCountChanged;

  static constexpr int kMaxPlayerLevel = 80;
  // Past this the computer fighters' level scaling leaves the range of a float.
  static constexpr int kMaxMatchLevel = 1000;
};

}  // namespace game
