// The global saved-state properties and their events.
#include "progression/GameData.h"

#include <cstdint>

#include "progression/Catalogue.h"
#include "progression/GameFollowData.h"
#include "progression/SaveStore.h"

namespace game {
namespace {

// Maps each typed property to a key in SaveStore, with the default that a fresh save reads and,
// for numbers, the accepted range. Nothing is cached here, so a getter reflects the last write.
// Limits are applied on reading, while setters hand their value on as given. Some setters also
// raise an event, and whether that comes before or after the write decides what a handler reads
// back.
constexpr const char* kGold = "金币";
// The key texts are part of the save format: changing one would make an existing balance read as
// the default.
constexpr const char* kDiamond = "钻石";
// Position -1 stands just before the first day: DayRewards::DueOrder adds one and so offers
// position 0 to a player who has never claimed.
constexpr const char* kDefaultDailyReward = "2017:12:20:-1";

// The lists that the equipped ids index: the live GameFollowData's when it exists, else the
// catalogue it would load.
const std::vector<ShopItemInfo>& MainHandList() {
  // HasInstance is asked first so that the ids can be checked before the holder exists. The list
  // is returned by reference; the id getters need only its size.
  return GameFollowData::HasInstance() ? GameFollowData::Instance()->mainHandList : Catalogue::Shared().mainHandList;
}
const std::vector<ShopItemInfo>& OffHandList() {
  return GameFollowData::HasInstance() ? GameFollowData::Instance()->offHandList : Catalogue::Shared().offHandList;
}
const std::vector<ShopItemInfo>& SkinList() {
  return GameFollowData::HasInstance() ? GameFollowData::Instance()->skinList : Catalogue::Shared().skinList;
}

}  // namespace

int GameData::Gold() { return SaveStore::ReadIntInRange(kGold, 100, 0, SaveStore::kMaxCount); }
// Takes the new balance, not a difference, so callers add to Gold() themselves.
void GameData::SetGold(int v) {
  int old = Gold();
  // Going from 100 to 700 sends (700, true); an unchanged or smaller balance sends false. Handlers
  // should use the argument, as Gold() still gives 100 here.
  OnGoldChanged.Invoke(v, old < v);
  SaveStore::WriteInt(kGold, v);
}
int GameData::Diamond() { return SaveStore::ReadIntInRange(kDiamond, 10, 0, SaveStore::kMaxCount); }
void GameData::SetDiamond(int v) {
  int old = Diamond();
  OnDiamondChanged.Invoke(v, old < v);
  SaveStore::WriteInt(kDiamond, v);
}

bool GameData::Sound() { return SaveStore::ReadBool("Sound", true); }
void GameData::SetSound(bool v) { SaveStore::WriteBool("Sound", v); }
bool GameData::Music() { return SaveStore::ReadBool("Music", true); }
void GameData::SetMusic(bool v) {
  SaveStore::WriteBool("Music", v);
  // Raised after the write, so a handler that calls Music() gets the new setting.
  onMusicChanged.Invoke();
}
bool GameData::ControlLeft() { return SaveStore::ReadBool("ControlLeft", true); }
void GameData::SetControlLeft(bool v) { SaveStore::WriteBool("ControlLeft", v); }
bool GameData::RateType() { return SaveStore::ReadBool("RateType", false); }
void GameData::SetRateType(bool v) { SaveStore::WriteBool("RateType", v); }

bool GameData::NewDayOpen() { return SaveStore::ReadBool("NewDayOpen", true); }
void GameData::SetNewDayOpen(bool v) { SaveStore::WriteBool("NewDayOpen", v); }
// True on a fresh save, so a free spin is there before a day change has run;
// DayRewards::RunDayChange sets it again on a new date.
bool GameData::FreeSpin() { return SaveStore::ReadBool("FreeSpin", true); }
void GameData::SetFreeSpin(bool v) { SaveStore::WriteBool("FreeSpin", v); }
std::string GameData::DailyReward() { return SaveStore::ReadString("DailyReward", kDefaultDailyReward); }
void GameData::SetDailyReward(std::string_view v) { SaveStore::WriteString("DailyReward", v); }

int GameData::FreeUpgradeTalent() { return SaveStore::ReadIntInRange("TalentFreeUpgrade", 3, 0, SaveStore::kMaxCount); }
void GameData::SetFreeUpgradeTalent(int v) { SaveStore::WriteInt("TalentFreeUpgrade", v); }
int GameData::TalentUpgradedCount() {
  return SaveStore::ReadIntInRange("TalentUpgradedCount", 0, 0, SaveStore::kMaxCount);
}
void GameData::SetTalentUpgradedCount(int v) {
  SaveStore::WriteInt("TalentUpgradedCount", v);
  OnTalentUpgradeCountChanged.Invoke(v);
}
// Levels count from 1, and the upper bound is the one at which MatchResults::ApplyExp stops giving
// levels.
int GameData::PlayerLevel() { return SaveStore::ReadIntInRange("PlayerLevel", 1, 1, kMaxPlayerLevel); }
void GameData::SetPlayerLevel(int v) { SaveStore::WriteInt("PlayerLevel", v); }
float GameData::CurrentExp() { return SaveStore::ReadFloatInRange("CurrentExp", 0, 0, SaveStore::kMaxCount); }
void GameData::SetCurrentExp(float v) { SaveStore::WriteFloat("CurrentExp", v); }
int GameData::MatchLevel() { return SaveStore::ReadIntInRange("MatchLevel", 1, 1, kMaxMatchLevel); }
void GameData::SetMatchLevel(int v) { SaveStore::WriteInt("MatchLevel", v); }
// A match has at most ten rounds; the bound only keeps arithmetic on a damaged value sane.
int GameData::RoundLevel() { return SaveStore::ReadIntInRange("RoundLevel", 1, 1, 100); }
void GameData::SetRoundLevel(int v) { SaveStore::WriteInt("RoundLevel", v); }
bool GameData::CanWatchRevive() { return SaveStore::ReadBool("CanWatchRevive", true); }
void GameData::SetCanWatchRevive(bool v) { SaveStore::WriteBool("CanWatchRevive", v); }

bool GameData::ShopWarning() { return SaveStore::ReadBool("ShopWarning", true); }
void GameData::SetShopWarning(bool v) { SaveStore::WriteBool("ShopWarning", v); }
bool GameData::MainHandWarning() { return SaveStore::ReadBool("MainHandWarning", true); }
void GameData::SetMainHandWarning(bool v) { SaveStore::WriteBool("MainHandWarning", v); }
bool GameData::OffHandWarning() { return SaveStore::ReadBool("OffHandWarning", true); }
void GameData::SetOffHandWarning(bool v) { SaveStore::WriteBool("OffHandWarning", v); }
bool GameData::SkinWarning() { return SaveStore::ReadBool("SkinWarning", true); }
void GameData::SetSkinWarning(bool v) { SaveStore::WriteBool("SkinWarning", v); }

// Checked on reading, against the list's present size, because the setter stores any number: with
// five weapons, 0 to 4 pass and 5 reads as 0.
int GameData::CurrentMainHandId() { return SaveStore::ReadIndexOrFirst("CurrentMainHandId", MainHandList().size()); }
void GameData::SetCurrentMainHandId(int v) { SaveStore::WriteInt("CurrentMainHandId", v); }
int GameData::CurrentOffHandId() { return SaveStore::ReadIndexOrFirst("CurrentOffHandId", OffHandList().size()); }
void GameData::SetCurrentOffHandId(int v) { SaveStore::WriteInt("CurrentOffHandId", v); }
int GameData::CurrentSkinId() { return SaveStore::ReadIndexOrFirst("CurrentSkinId", SkinList().size()); }
void GameData::SetCurrentSkinId(int v) { SaveStore::WriteInt("CurrentSkinId", v); }

// Needs both a remaining free upgrade count of at least 1 and enough diamonds: after 4 upgrades
// the price is 5, so 5 diamonds pass and 4 do not. The sum is made in 64 bits so that adding one
// to a very large count cannot overflow.
bool GameData::TalentWarning() {
  // The next paid upgrade costs one diamond more than the upgrades made so far.
  return FreeUpgradeTalent() >= 1 && int64_t{Diamond()} >= int64_t{TalentUpgradedCount()} + 1;
}

}  // namespace game
