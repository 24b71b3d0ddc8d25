// Reads strings.json and refuses a file with a missing, misspelt or malformed text, naming the file
// and the key, so a bad edit fails at start-up instead of as an empty or wrong caption.
#include "progression/UiText.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "progression/Catalogue.h"
#include "progression/LanguageTables.h"

namespace game {
namespace {

using nlohmann::json;

// Ties an id to its field in the JSON files. Loading, the fallback captions and the comparison of
// the two languages all loop over these rows, so a text added here takes part in each of them.
struct TextKey {
  TextId id;
  const char* key;
  bool placeholder;  // the code fills in a value, so the text must say where
};

// Key uses the id as the row number, so a new row goes exactly where its TextId stands in the
// enumeration, even if that is far from the other texts of its screen. With the flag true, ReadAll
// refuses a text that has no place for its value.
constexpr TextKey kTexts[] = {
    {TextId::MainMenuTitle, "mainMenu.title", false},
    {TextId::MainMenuLevel, "mainMenu.level", true},
    {TextId::MainMenuPlay, "mainMenu.play", false},
    {TextId::MainMenuSettings, "mainMenu.settings", false},
    {TextId::SettingsTitle, "settings.title", false},
    {TextId::SettingsBack, "settings.back", false},
    {TextId::SettingsSound, "settings.sound", false},
    {TextId::SettingsMusic, "settings.music", false},
    {TextId::SettingsControl, "settings.control", false},
    {TextId::SettingsOn, "settings.on", false},
    {TextId::SettingsOff, "settings.off", false},
    {TextId::SettingsLeft, "settings.left", false},
    {TextId::SettingsRight, "settings.right", false},
    {TextId::CharacterTitle, "character.title", false},
    {TextId::CharacterLoadOutTitle, "character.loadOutTitle", false},
    {TextId::CharacterPlay, "character.play", false},
    {TextId::CharacterBack, "character.back", false},
    {TextId::SelectCardTitle, "selectCard.title", false},
    {TextId::SelectCardContinue, "selectCard.continue", false},
    {TextId::SelectCardPick, "selectCard.pick", false},
    {TextId::SelectCardOneMore, "selectCard.oneMore", false},
    {TextId::PauseTitle, "pause.title", false},
    {TextId::PauseResume, "pause.resume", false},
    {TextId::PauseRetreat, "pause.retreat", false},
    {TextId::ReviveTitle, "revive.title", false},
    {TextId::ReviveRevive, "revive.revive", false},
    {TextId::ReviveDecline, "revive.decline", false},
    {TextId::EndGameHome, "endGame.home", false},
    {TextId::EndGameContinue, "endGame.continue", false},
    {TextId::EndGameWin, "endGame.win", false},
    {TextId::EndGameLose, "endGame.lose", false},
    {TextId::MatchLevel, "match.level", true},
    {TextId::MatchFight, "match.fight", false},
    {TextId::LoadingProgress, "loading.progress", true},
    {TextId::ControlsJump, "controls.jump", false},
    {TextId::ControlsAttack, "controls.attack", false},
    {TextId::HouseAdTitle, "houseAd.title", false},
    {TextId::HouseAdPitch, "houseAd.pitch", false},
    {TextId::HouseAdCountdown, "houseAd.countdown", true},
    {TextId::HouseAdClose, "houseAd.close", false},
    {TextId::HouseAdReward, "houseAd.reward", false},
    {TextId::NoticeProgressNotSaved, "notice.progressNotSaved", false},
    {TextId::CalendarTitle, "calendar.title", false},
    {TextId::CalendarToday, "calendar.today", false},
    {TextId::CalendarDay, "calendar.day", true},
    {TextId::CalendarClaim, "calendar.claim", false},
    {TextId::CalendarClaimX2, "calendar.claimX2", false},
    {TextId::CalendarContinue, "calendar.continue", false},
    {TextId::CalendarTalentConsolation, "calendar.talentConsolation", false},
    {TextId::CalendarTalentLevels, "calendar.talentLevels", true},
    {TextId::CalendarUnlocked, "calendar.unlocked", true},
    {TextId::CalendarWeaponLevel, "calendar.weaponLevel", true},
    {TextId::CalendarFullAll, "calendar.fullAll", false},
    {TextId::MissionKillEnemy, "mission.killEnemy", true},
    {TextId::MissionPickCard, "mission.pickCard", true},
    {TextId::MissionWinMatch, "mission.winMatch", true},
    {TextId::MissionWinRound, "mission.winRound", true},
    {TextId::MissionWatchRewardedVideo, "mission.watchRewardedVideo", true},
    {TextId::MissionShootBullet, "mission.shootBullet", true},
    {TextId::MissionDealDamage, "mission.dealDamage", true},
    {TextId::MissionUpgradeWeapon, "mission.upgradeWeapon", true},
    {TextId::MissionTakeDamage, "mission.takeDamage", true},
    {TextId::MissionsTitle, "missions.title", false},
    {TextId::MissionsClaim, "missions.claim", false},
    {TextId::MissionsClaimed, "missions.claimed", false},
    {TextId::MissionsProgress, "missions.progress", true},
    {TextId::MissionsReward, "missions.reward", true},
    {TextId::MissionsRenew, "missions.renew", false},
    {TextId::MissionsBack, "missions.back", false},
    {TextId::TalentsTitle, "talents.title", false},
    {TextId::TalentsUpgrade, "talents.upgrade", false},
    {TextId::TalentsWatch, "talents.watch", false},
    {TextId::TalentsBack, "talents.back", false},
    {TextId::TalentsLeft, "talents.left", true},
    {TextId::TalentsReachLevel, "talents.reachLevel", true},
    {TextId::TalentsSummary, "talents.summary", true},
    {TextId::WheelTitle, "wheel.title", false},
    {TextId::WheelFree, "wheel.free", false},
    {TextId::WheelSpin, "wheel.spin", true},
    {TextId::WheelWatch, "wheel.watch", false},
    {TextId::WheelBack, "wheel.back", false},
    {TextId::WheelContinue, "wheel.continue", false},
    {TextId::WheelSlotValue, "wheel.slotValue", true},
    {TextId::WheelGold, "wheel.gold", true},
    {TextId::WheelDiamond, "wheel.diamond", true},
    {TextId::WheelUnlocked, "wheel.unlocked", false},
    {TextId::WheelLevelUp, "wheel.levelUp", false},
    {TextId::WheelConsolation, "wheel.consolation", false},
    {TextId::MainMenuShop, "mainMenu.shop", false},
    {TextId::MainMenuCharacter, "mainMenu.character", false},
    {TextId::MainMenuSpin, "mainMenu.spin", false},
    {TextId::MainMenuMissions, "mainMenu.missions", false},
    {TextId::MainMenuCalendar, "mainMenu.calendar", false},
    {TextId::EndGameExp, "endGame.exp", true},
    {TextId::EndGameProgress, "endGame.progress", true},
    {TextId::EndGameGold, "endGame.gold", true},
    {TextId::EndGameStage, "endGame.stage", true},
    {TextId::EndGameX2, "endGame.x2", true},
    {TextId::EndGameX2Caption, "endGame.x2Caption", true},
    {TextId::EndGameUpgrade, "endGame.upgrade", false},
    {TextId::EndGameLevel, "endGame.level", true},
    {TextId::EndGameFreeUpgrade, "endGame.freeUpgrade", false},
    {TextId::EndGameWatchUpgrade, "endGame.watchUpgrade", false},
    {TextId::EndGameFreeUnlock, "endGame.freeUnlock", false},
    {TextId::EndGameWatchUnlock, "endGame.watchUnlock", false},
    {TextId::EndGameUnlocked, "endGame.unlocked", false},
    {TextId::EndGameUpgraded, "endGame.upgraded", false},
    {TextId::EndGamePlayMore, "endGame.playMore", false},
    {TextId::EndGameYours, "endGame.yours", false},
    {TextId::EndGameWhat, "endGame.what", false},
    {TextId::EndGamePercent, "endGame.percent", true},
    {TextId::RateTitle, "rate.title", false},
    {TextId::RateRate, "rate.rate", false},
    {TextId::RateLater, "rate.later", false},
    {TextId::CharacterExp, "character.exp", true},
    {TextId::CharacterLevel, "character.level", true},
    {TextId::CharacterStage, "character.stage", true},
    {TextId::CharacterHp, "character.hp", true},
    {TextId::CharacterDamage, "character.damage", true},
    {TextId::CharacterTalent, "character.talent", true},
    {TextId::CharacterMainHand, "character.mainHand", false},
    {TextId::CharacterOffHand, "character.offHand", false},
    {TextId::CharacterSkin, "character.skin", false},
    {TextId::CharacterTalents, "character.talents", false},
    {TextId::InventoryLevel, "inventory.level", true},
    {TextId::InventoryDamage, "inventory.damage", true},
    {TextId::InventoryDamageMulti, "inventory.damageMulti", true},
    {TextId::InventoryMag, "inventory.mag", true},
    {TextId::InventoryCooldown, "inventory.cooldown", true},
    {TextId::InventoryHealth, "inventory.health", true},
    {TextId::InventorySpeed, "inventory.speed", true},
    {TextId::InventoryEquip, "inventory.equip", false},
    {TextId::InventoryEquipped, "inventory.equipped", false},
    {TextId::InventoryUpgrade, "inventory.upgrade", true},
    {TextId::InventoryMaxLevel, "inventory.maxLevel", false},
    {TextId::ShopTitle, "shop.title", false},
    {TextId::ShopMainHand, "shop.mainHand", false},
    {TextId::ShopOffHand, "shop.offHand", false},
    {TextId::ShopSkin, "shop.skin", false},
    {TextId::ShopOwned, "shop.owned", false},
    {TextId::ShopValue, "shop.value", true},
    {TextId::SettingsLanguage, "settings.language", false},
    {TextId::SettingsChinese, "settings.chinese", false},
    {TextId::SettingsEnglish, "settings.english", false},
    {TextId::PauseRetreatAsk, "pause.retreatAsk", false},
    {TextId::PauseRetreatConfirm, "pause.retreatConfirm", false},
    {TextId::PauseRetreatCancel, "pause.retreatCancel", false},
    {TextId::MatchRound, "match.round", true},
};

struct ListKey {
  TextListId id;
  const char* key;
};

constexpr ListKey kLists[] = {
    {TextListId::WinTaunts, "match.winTaunts"},
    {TextListId::LoseTaunts, "match.loseTaunts"},
};

// Each table lists every id once, in the enumeration's order, so an id is its row.
template <typename Row, size_t N>
constexpr bool InIdOrder(const Row (&rows)[N]) {
  // Evaluated at compile time by the asserts below. A swapped or repeated row leaves some id at a
  // wrong index and gives false; together with the row count being equal to Count, this proves
  // that no id is missing.
  for (size_t i = 0; i < N; ++i) {
    if (static_cast<size_t>(rows[i].id) != i) return false;
  }
  return true;
}
static_assert(std::size(kTexts) == static_cast<size_t>(TextId::Count) && InIdOrder(kTexts),
              "kTexts needs one row per TextId, in order");
static_assert(std::size(kLists) == static_cast<size_t>(TextListId::Count) && InIdOrder(kLists),
              "kLists needs one row per TextListId, in order");

// Where the value goes: "{0}", or "{0:<format>}" as the texts were first written. npos when absent.
std::pair<size_t, size_t> Placeholder(std::string_view text) {
  // Returns the start and length of the first well-formed mark, so the caller can cut it out
  // whole: "Level {0}" gives 6 and 3, "{0:00}" gives 0 and 6. A "{0" followed by anything else, as
  // in "{01}", is passed over and the search goes on one character later.
  for (size_t at = text.find("{0"); at != std::string_view::npos; at = text.find("{0", at + 1)) {
    const size_t next = at + 2;
    if (next < text.size() && text[next] == '}') return {at, 3};
    if (next < text.size() && text[next] == ':') {
      // A "{0:" that is never closed does not count as a placeholder, so a text holding nothing
      // else is refused at load when its row asks for one.
      const size_t close = text.find('}', next);
      if (close != std::string_view::npos) return {at, close - at + 1};
    }
  }
  return {std::string_view::npos, 0};
}

// Fills the table row by row and reports faults through the reader. After a fault the table may be
// half filled; Load then discards it, so nothing here has to undo its work.
void ReadAll(eng::JsonFields& r, UiText& out) {
  // A note for whoever edits the file; the game does not read it.
  r.Comment();
  for (const TextKey& t : kTexts) {
    std::string& text = out.texts[static_cast<size_t>(t.id)];
    // The placeholder is looked for only once a non-empty string was read, so a missing or empty
    // text does not get a second, misleading fault about {0}.
    if (r.NonEmptyString(t.key, text) && t.placeholder && Placeholder(text).first == std::string::npos)
      r.Fail(t.key, "expected a text with the placeholder {0} for its value");
  }
  for (const ListKey& l : kLists) {
    const json* v = r.Find(l.key);
    // Leaving here also skips the remaining lists and the check for unknown fields at the end.
    if (!v) return;
    if (!v->is_array() || v->empty()) {
      r.Fail(l.key, "expected a non-empty list of texts");
      return;
    }
    std::vector<std::string>& list = out.lists[static_cast<size_t>(l.id)];
    for (size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      // The fault names the entry by its index from 0, so the third bad taunt reads as
      // "match.winTaunts[2]". Empty entries are refused because one would be shown as a blank
      // line.
      if (!e.is_string() || e.get_ref<const std::string&>().empty()) {
        r.Fail(std::string(l.key) + "[" + std::to_string(i) + "]", "expected a non-empty string");
        return;
      }
      list.push_back(e.get<std::string>());
    }
  }
  // Has to come last: only after both tables have been read is a leftover field one that no row
  // names, such as a misspelt key.
  r.NoOtherFields();
}

}  // namespace

// The id is used as an index without a check, so it must be a real text and not TextId::Count. The
// pointer refers to a string literal and stays valid for the whole run.
const char* UiText::Key(TextId id) { return kTexts[static_cast<size_t>(id)].key; }
const char* UiText::Key(TextListId id) { return kLists[static_cast<size_t>(id)].key; }

// The table used in place of a file that failed to load: every caption shows its own key, such as
// "pause.title", which tells a tester what is missing. Each list gets its key as the single entry,
// so code that picks an entry never meets an empty list.
UiText UiText::Keys() {
  UiText t;
  for (const TextKey& k : kTexts) t.texts[static_cast<size_t>(k.id)] = k.key;
  for (const ListKey& k : kLists) t.lists[static_cast<size_t>(k.id)] = {k.key};
  return t;
}

UiText::LoadResult UiText::Load(const std::string& file) {
  LoadResult result;
  json doc;
  // The file is read first, and the fields are checked only if that gave no error, so doc is never
  // examined after a failed read. The reader is handed result.error for its faults, which is why
  // Ok is asked again afterwards.
  if (result.error = ReadTextTable(file, doc); result.Ok()) {
    eng::JsonFields r(doc, file + ": ", result.error);
    ReadAll(r, result.text);
  }
  // Replaces the whole table, not just the faulty rows. One bad text therefore turns all captions
  // of that language into keys, and the error travels along in the result.
  if (!result.Ok()) result.text = Keys();
  return result;
}

std::string UiText::DefaultPath(Lang lang) {
  // Any language other than En reads strings.json.
  return Catalogue::AssetDir() + (lang == Lang::En ? "/text/strings.en.json" : "/text/strings.json");
}

// The placeholders a text holds, "{0}" and "{1}", in that order, each once however often it
// appears; "{0:0}" counts as "{0}".
std::string UiText::Placeholders(std::string_view text) {
  std::string found;
  // The outer loop runs over the marks, not over the text, so the result has a fixed order: "{1}
  // of {0:0}" and "{0}/{1}" both give "{0}{1}". A translation may thus move its values around
  // without counting as a mismatch.
  for (const char* mark : {"{0", "{1"}) {
    const size_t at = text.find(mark);
    // A mark that ends the text has no character after its digit; leaving here keeps the index
    // below inside the string.
    if (at == std::string_view::npos || at + 2 >= text.size()) continue;
    if (text[at + 2] == '}' || (text[at + 2] == ':' && text.find('}', at) != std::string_view::npos))
      found += std::string(mark) + "}";
  }
  return found;
}

// Returns one line per differing text, each ended by a line break, or an empty string when the two
// tables agree. It matters because a placeholder missing from one language would drop a value
// there without any error at run time.
std::string UiText::PlaceholderMismatch(const UiText& reference, const UiText& other, const std::string& otherFile) {
  std::string faults;
  auto check = [&](const std::string& key, const std::string& a, const std::string& b) {
    const std::string want = Placeholders(a), got = Placeholders(b);
    if (want != got)
      faults += otherFile + ": " + key + ": expected the placeholders " + (want.empty() ? "(none)" : want) +
                " as in the other language, got " + (got.empty() ? "(none)" : got) + "\n";
  };
  for (const TextKey& t : kTexts) {
    const size_t i = static_cast<size_t>(t.id);
    check(t.key, reference.texts[i], other.texts[i]);
  }
  // A drawn taunt shows no value, so every entry of a list is held to none.
  for (const ListKey& l : kLists) {
    const std::vector<std::string>& list = other.lists[static_cast<size_t>(l.id)];
    // Entries are compared with an empty text instead of their counterpart in the other language,
    // so the two languages may have lists of different lengths.
    for (size_t i = 0; i < list.size(); ++i) check(std::string(l.key) + "[" + std::to_string(i) + "]", "", list[i]);
  }
  return faults;
}

// Checks both language files and returns the first fault found, or an empty string. The
// placeholders are compared only after both files have loaded, since a failed one holds keys,
// which would differ in every text with a value. The tables read here are dropped; Shared loads
// its own.
std::string UiText::LoadAll() {
  const LoadResult zh = Load(DefaultPath(Lang::Zh));
  if (!zh.Ok()) return zh.error;
  const LoadResult en = Load(DefaultPath(Lang::En));
  if (!en.Ok()) return en.error;
  std::string mismatch = PlaceholderMismatch(zh.text, en.text, DefaultPath(Lang::En));
  if (!mismatch.empty()) mismatch.pop_back();
  // Keeps the first mismatch only, so that the caller gets a single line; the next one shows up
  // once this one is corrected. Without a mismatch find gives npos and the result stays empty.
  return mismatch.substr(0, mismatch.find('\n'));
}

const UiText& UiText::Shared(Lang lang) {
  // Built on the first call and kept until the program ends, so later edits to the files have no
  // effect on a running game. Lang values serve as indexes into it.
  static const LanguageTables<UiText> shared =
      LoadLanguageTables<UiText>("UiText", [](Lang l) { return DefaultPath(l); });
  return shared[static_cast<size_t>(lang)];
}

// The reference points into the static table, so it can be kept without copying the text.
const std::string& UiText::Get(TextId id) { return Shared().texts[static_cast<size_t>(id)]; }

const std::vector<std::string>& UiText::List(TextListId id) { return Shared().lists[static_cast<size_t>(id)]; }

std::string UiText::Format(const std::string& text, const std::string& value) {
  // Word forms are resolved first because "{0:coin|coins}" also starts like a formatted
  // placeholder, and Placeholder would put the value there. With "{0} {0:coin|coins}" and "3",
  // this step gives "{0} coins" and the next ones "3 coins"; with "1" the result is "1 coin".
  const std::string chosen = ChooseForms(text, "{0:", value);
  auto [at, length] = Placeholder(chosen);
  if (at == std::string::npos) return chosen;
  // The whole mark is replaced by the value as it was passed in. A format after the colon is not
  // applied: "{0:00}" with "7" gives "7", so the caller must do any padding or rounding
  // beforehand.
  return chosen.substr(0, at) + value + chosen.substr(at + length);
}

std::string UiText::ChooseForms(const std::string& text, std::string_view mark, const std::string& value) {
  std::string out = text;
  // Handles each "{n:one|other}" whose opening is given by mark, such as "{0:" or "{1:", and
  // leaves the rest of the text alone.
  for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
    const size_t bar = out.find('|', at), close = out.find('}', at);
    // Without a bar before the closing brace this is a number format such as "{0:00}", not a pair
    // of forms. It is left standing for Placeholder to find.
    if (bar == std::string::npos || close == std::string::npos || bar > close) continue;
    const size_t from = at + mark.size();
    // The comparison is on text, so only exactly "1" takes the first form; "0", "1.0" and "01"
    // take the second. A form may be empty: "level{0:|s}" gives "level" for "1" and "levels" for
    // "2".
    const std::string form = value == "1" ? out.substr(from, bar - from) : out.substr(bar + 1, close - bar - 1);
    out.replace(at, close - at + 1, form);
  }
  return out;
}

std::string UiText::Format(TextId id, const std::string& value) { return Format(Get(id), value); }

std::string UiText::Format(TextId id, const std::string& first, const std::string& second) {
  // Works from the inside out: the first value goes in with its forms, then the forms that depend
  // on the second value are chosen, and the plain "{1}" is filled last. "{0}/{1}" with "40" and
  // "100" becomes "40/{1}" here and "40/100" below.
  std::string text = ChooseForms(Format(Get(id), first), "{1:", second);
  const size_t at = text.find("{1}");
  // The 3 is the length of "{1}". A text without it comes back with just the first value filled
  // in.
  return at == std::string::npos ? text : text.substr(0, at) + second + text.substr(at + 3);
}

}  // namespace game
