// The game's user interface texts, one table per language (assets/text/strings.json for Chinese,
// strings.en.json for English), looked up by id in the language shown now. Ids are an
// enumeration, so code cannot ask for a text that does not exist, and the loader refuses a file
// that lacks a text some id needs: a gap shows at start-up, not as a blank button.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "progression/Language.h"

namespace game {

// One id per place a text is shown; two places that read alike today still get their own id, so
// either can be reworded alone.
enum class TextId {
  MainMenuTitle,
  MainMenuLevel,  // "{0}": the match level
  MainMenuPlay,
  MainMenuSettings,
  SettingsTitle,
  SettingsBack,
  SettingsSound,
  SettingsMusic,
  SettingsControl,
  SettingsOn,
  SettingsOff,
  SettingsLeft,
  SettingsRight,
  CharacterTitle,
  CharacterLoadOutTitle,
  CharacterPlay,
  CharacterBack,
  SelectCardTitle,
  SelectCardContinue,
  SelectCardPick,
  SelectCardOneMore,
  PauseTitle,
  PauseResume,
  PauseRetreat,
  ReviveTitle,
  ReviveRevive,
  ReviveDecline,
  EndGameHome,
  EndGameContinue,
  EndGameWin,
  EndGameLose,
  MatchLevel,  // "{0}": the match level
  MatchFight,
  LoadingProgress,  // "{0}": the percentage
  ControlsJump,
  ControlsAttack,
  HouseAdTitle,
  HouseAdPitch,
  HouseAdCountdown,
  HouseAdClose,
  HouseAdReward,
  NoticeProgressNotSaved,  // the save cannot be written: this run's progress will be lost
  CalendarTitle,
  CalendarToday,
  CalendarDay,
  CalendarClaim,
  CalendarClaimX2,
  CalendarContinue,
  CalendarTalentConsolation,
  CalendarTalentLevels,
  CalendarUnlocked,
  CalendarWeaponLevel,
  CalendarFullAll,
  MissionKillEnemy,
  MissionPickCard,
  MissionWinMatch,
  MissionWinRound,
  MissionWatchRewardedVideo,
  MissionShootBullet,
  MissionDealDamage,
  MissionUpgradeWeapon,
  MissionTakeDamage,
  MissionsTitle,
  MissionsClaim,
  MissionsClaimed,
  MissionsProgress,
  MissionsReward,
  MissionsRenew,
  MissionsBack,
  TalentsTitle,
  TalentsUpgrade,
  TalentsWatch,
  TalentsBack,
  TalentsLeft,
  TalentsReachLevel,
  TalentsSummary,
  WheelTitle,
  WheelFree,
  WheelSpin,
  WheelWatch,
  WheelBack,
  WheelContinue,
  WheelSlotValue,
  WheelGold,
  WheelDiamond,
  WheelUnlocked,
  WheelLevelUp,
  WheelConsolation,
  MainMenuShop,
  MainMenuCharacter,
  MainMenuSpin,
  MainMenuMissions,
  MainMenuCalendar,
  EndGameExp,
  EndGameProgress,
  EndGameGold,
  EndGameStage,
  EndGameX2,
  EndGameX2Caption,
  EndGameUpgrade,
  EndGameLevel,
  EndGameFreeUpgrade,
  EndGameWatchUpgrade,
  EndGameFreeUnlock,
  EndGameWatchUnlock,
  EndGameUnlocked,
  EndGameUpgraded,
  EndGamePlayMore,
  EndGameYours,
  EndGameWhat,
  EndGamePercent,
  RateTitle,
  RateRate,
  RateLater,
  CharacterExp,
  CharacterLevel,
  CharacterStage,
  CharacterHp,
  CharacterDamage,
  CharacterTalent,
  CharacterMainHand,
  CharacterOffHand,
  CharacterSkin,
  CharacterTalents,
  InventoryLevel,
  InventoryDamage,
  InventoryDamageMulti,
  InventoryMag,
  InventoryCooldown,
  InventoryHealth,
  InventorySpeed,
  InventoryEquip,
  InventoryEquipped,
  InventoryUpgrade,
  InventoryMaxLevel,
  ShopTitle,
  ShopMainHand,
  ShopOffHand,
  ShopSkin,
  ShopOwned,
  ShopValue,
  SettingsLanguage,  // names the row in both languages
  SettingsChinese,   // each choice in its own language, the same in both tables
  SettingsEnglish,
  PauseRetreatAsk,
  PauseRetreatConfirm,
  PauseRetreatCancel,
  MatchRound,  // "{0}": the round being played, "{1}": the match's rounds
  Count
};

enum class TextListId { WinTaunts, LoseTaunts, Count };

class UiText {
 public:
  // The run's texts in the language shown now (each table loaded on first use); a text missing
  // from faulty data reads as its key ("pause.title"), so a gap is plain on screen and nothing
  // indexes an empty list.
  static const std::string& Get(TextId id);
  static const std::vector<std::string>& List(TextListId id);
  // The text with its placeholder ("{0}", or "{0:…}" with a format) replaced by `value`.
  static std::string Format(TextId id, const std::string& value);
  static std::string Format(const std::string& text, const std::string& value);
  // A text may also say which word goes with the value: "{0:match|matches}" reads "match" for the
  // value 1 and "matches" for any other (English needs it; Chinese does not).
  static std::string ChooseForms(const std::string& text, std::string_view mark, const std::string& value);
  // Two values: "{0}" takes the first, "{1}" the second.
  static std::string Format(TextId id, const std::string& first, const std::string& second);

  // The id's key in the file ("pause.title").
  static const char* Key(TextId id);
  static const char* Key(TextListId id);

  struct LoadResult;
  // Reads and checks one file; on the first fault the error names the file and the key
  // ("…/strings.json: pause.title: missing"), and the texts read as their keys.
  static LoadResult Load(const std::string& file);
  // Both languages' tables, each checked alone and then against the Chinese one: the first fault.
  static std::string LoadAll();
  // The placeholders a text holds, "{0}" then "{1}", each once however often it appears; "{0:0}"
  // counts as "{0}".
  static std::string Placeholders(std::string_view text);
  // The placeholders ("{0}", "{1}") of every text and list entry that `other` holds differently
  // from `reference`, as "<key>: ..." lines naming `otherFile`; empty when they agree. A text
  // that shows a value in one language and not in the other would drop or invent a number.
  static std::string PlaceholderMismatch(const UiText& reference, const UiText& other, const std::string& otherFile);
  // <asset dir>/text/strings.json (Chinese) or strings.en.json.
  static std::string DefaultPath(Lang lang = Lang::Zh);
  static const UiText& Shared(Lang lang);
  static const UiText& Shared() { return Shared(Language::Current()); }

  std::array<std::string, static_cast<size_t>(TextId::Count)> texts;
  std::array<std::vector<std::string>, static_cast<size_t>(TextListId::Count)> lists;

  // Every text as its own key: what faulty data leaves.
  static UiText Keys();
};

struct UiText::LoadResult {
  UiText text;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

}  // namespace game
