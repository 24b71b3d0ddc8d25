// The global saved-state properties, their events, and the checks on the stored values that the
// game uses as indices or parses.
#include "progression/GameData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "progression/Catalogue.h"
#include "progression/GameFollowData.h"

namespace game {
namespace {

// Reads and writes the saved values through the one installed store. Without a store, reads give
// the default and writes are dropped. Many numbers, such as counts, levels and list indices, are
// pulled into range on reading, with one warning per key, while the stored value stays as it is;
// the setters do not check what they write. Some setters also raise an event. The reward and
// mission texts are parsed at the end, where a damaged text gives a default instead of an error.
constexpr const char* kGold = "金币";
constexpr const char* kDiamond = "钻石";
// Position -1 means that no day was claimed yet, so the first day offered is position 0.
constexpr const char* kDefaultDailyReward = "2017:12:20:-1";

// The lists that the equipped ids index: the live GameFollowData's when it exists, else the
// catalogue it would load.
const std::vector<ShopItemInfo>& MainHandList() {
  return GameFollowData::HasInstance() ? GameFollowData::Instance()->mainHandList : Catalogue::Shared().mainHandList;
}
const std::vector<ShopItemInfo>& OffHandList() {
  return GameFollowData::HasInstance() ? GameFollowData::Instance()->offHandList : Catalogue::Shared().offHandList;
}
const std::vector<ShopItemInfo>& SkinList() {
  return GameFollowData::HasInstance() ? GameFollowData::Instance()->skinList : Catalogue::Shared().skinList;
}

// Keys already reported as out of range, for the store they were read from: a getter runs every
// frame, the warning once.
bool FirstWarningFor(std::string_view key) {
  static unsigned warnedInstall = 0;
  // The transparent comparison lets a string_view be looked up without building a string.
  static std::set<std::string, std::less<>> warned;
  // Another store may hold other values, so the keys warned about for the previous one are
  // forgotten.
  if (warnedInstall != eng::Prefs::Installs()) {
    warnedInstall = eng::Prefs::Installs();
    warned.clear();
  }
  if (warned.contains(key)) return false;
  warned.emplace(key);
  return true;
}

// Callers ask FirstWarningFor first, so a bad value read every frame builds no strings.
void WarnOutOfRange(std::string_view key, const std::string& stored, const std::string& range,
                    const std::string& read) {
  eng::Log::Warn("GameData: saved \"" + std::string(key) + "\" is " + stored + ", outside " + range + "; reading " +
                 read);
}

// A whole field of decimal digits with an optional leading "-"; no blanks, no "+".
std::optional<int> ParseInt(std::string_view text) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // "12" and "-1" pass. An empty text, "+1", " 1", "12x" and a number too large for int give
  // nothing; the pointer check is what refuses "12x", where the conversion itself succeeds.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the last character so that the final part is pushed too. "a::b" gives three
  // parts with an empty one in the middle, and an empty text gives one empty part. The parts are
  // views into the text and must not outlive it.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The month is used as an index and has to be 1 to 12; the caller checks that first.
int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // By this rule 2000 is a leap year, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

// ------------------------------------------------------------------ store access

eng::KeyValueStore* GameData::Store() {
  eng::KeyValueStore* store = eng::Prefs::Current();
  if (store) {
    // Once a store is there the report is armed again, so losing it later is logged once more,
    // while repeated calls without a store log a single error.
    missingStoreReported = false;
  } else if (!missingStoreReported) {
    missingStoreReported = true;
    eng::Log::Error("GameData: no saved-state store is installed; reading defaults and dropping writes");
  }
  return store;
}

int GameData::ReadInt(std::string_view key, int def) {
  auto* s = Store();
  return s ? s->GetInt(key, def) : def;
}
void GameData::WriteInt(std::string_view key, int v) {
  if (auto* s = Store()) s->SetInt(key, v);
}
float GameData::ReadFloat(std::string_view key, float def) {
  auto* s = Store();
  return s ? s->GetFloat(key, def) : def;
}
void GameData::WriteFloat(std::string_view key, float v) {
  if (auto* s = Store()) s->SetFloat(key, v);
}
std::string GameData::ReadString(std::string_view key, std::string_view def) {
  auto* s = Store();
  return s ? s->GetString(key, def) : std::string(def);
}
void GameData::WriteString(std::string_view key, std::string_view v) {
  if (auto* s = Store()) s->SetString(key, v);
}
// Only a stored 1 reads as true. Any other stored number is false, even where the default is true.
bool GameData::ReadBool(std::string_view key, bool def) { return ReadInt(key, def ? 1 : 0) == 1; }
void GameData::WriteBool(std::string_view key, bool v) { WriteInt(key, v ? 1 : 0); }

int GameData::ReadIntInRange(std::string_view key, int def, int lo, int hi) {
  const int v = ReadInt(key, def);
  // The default passes through the clamp as well, so it should lie within the bounds. With bounds
  // 0 and 50, a stored -5 reads as 0 and a stored 80 as 50.
  const int read = std::clamp(v, lo, hi);
  // The order matters: FirstWarningFor marks the key as reported, so it may be asked only when the
  // value really was out of range.
  if (read != v && FirstWarningFor(key))
    WarnOutOfRange(key, std::to_string(v), std::to_string(lo) + ".." + std::to_string(hi), std::to_string(read));
  return read;
}

float GameData::ReadFloatInRange(std::string_view key, float def, float lo, float hi) {
  const float v = ReadFloat(key, def);
  // NaN is caught first because clamp would hand it back: its comparisons with both bounds are
  // false. An infinity is pulled to the nearer bound.
  const float read = std::isnan(v) ? def : std::clamp(v, lo, hi);
  if ((read != v || std::isnan(v)) && FirstWarningFor(key))
    WarnOutOfRange(key, std::to_string(v), std::to_string(lo) + ".." + std::to_string(hi), std::to_string(read));
  return read;
}

int GameData::IndexOrFirst(std::string_view key, size_t listSize) {
  const int id = ReadInt(key, 0);
  // The sign is tested before the cast, since a negative id would turn into a huge unsigned
  // number.
  if (id >= 0 && static_cast<size_t>(id) < listSize) return id;
  if (FirstWarningFor(key))
    WarnOutOfRange(key, std::to_string(id), "the " + std::to_string(listSize) + " positions of its list", "0");
  // An empty list gives 0 too, so a caller has to know that the list has an entry before using the
  // result as an index.
  return 0;
}

// ------------------------------------------------------------------ properties

int GameData::Gold() { return ReadIntInRange(kGold, 100, 0, kMaxCount); }
void GameData::SetGold(int v) {
  int old = Gold();
  // The event goes out before the write, so a listener that calls Gold() still gets the old amount
  // and should use the argument. The second argument is true only for a rise: going from 100 to
  // 150 sends 150 and true, and setting the same amount again sends false.
  OnGoldChanged.Invoke(v, old < v);
  WriteInt(kGold, v);
}
int GameData::Diamond() { return ReadIntInRange(kDiamond, 10, 0, kMaxCount); }
void GameData::SetDiamond(int v) {
  int old = Diamond();
  // Same order as for gold: listeners run while the store still holds the old amount.
  OnDiamondChanged.Invoke(v, old < v);
  WriteInt(kDiamond, v);
}

bool GameData::Sound() { return ReadBool("Sound", true); }
void GameData::SetSound(bool v) { WriteBool("Sound", v); }
bool GameData::Music() { return ReadBool("Music", true); }
void GameData::SetMusic(bool v) {
  WriteBool("Music", v);
  // Raised after the write, unlike the gold event, so a listener without an argument can read the
  // new setting from Music().
  onMusicChanged.Invoke();
}
bool GameData::ControlLeft() { return ReadBool("ControlLeft", true); }
void GameData::SetControlLeft(bool v) { WriteBool("ControlLeft", v); }
bool GameData::RateType() { return ReadBool("RateType", false); }
void GameData::SetRateType(bool v) { WriteBool("RateType", v); }

bool GameData::NewDayOpen() { return ReadBool("NewDayOpen", true); }
void GameData::SetNewDayOpen(bool v) { WriteBool("NewDayOpen", v); }
bool GameData::FreeSpin() { return ReadBool("FreeSpin", true); }
void GameData::SetFreeSpin(bool v) { WriteBool("FreeSpin", v); }
std::string GameData::DailyReward() { return ReadString("DailyReward", kDefaultDailyReward); }
void GameData::SetDailyReward(std::string_view v) { WriteString("DailyReward", v); }

int GameData::FreeUpgradeTalent() { return ReadIntInRange("TalentFreeUpgrade", 3, 0, kMaxCount); }
void GameData::SetFreeUpgradeTalent(int v) { WriteInt("TalentFreeUpgrade", v); }
int GameData::TalentUpgradedCount() { return ReadIntInRange("TalentUpgradedCount", 0, 0, kMaxCount); }
void GameData::SetTalentUpgradedCount(int v) {
  WriteInt("TalentUpgradedCount", v);
  // The new count is already stored when listeners run, so TalentWarning called from one of them
  // sees it.
  OnTalentUpgradeCountChanged.Invoke(v);
}
int GameData::PlayerLevel() { return ReadIntInRange("PlayerLevel", 1, 1, kMaxPlayerLevel); }
void GameData::SetPlayerLevel(int v) { WriteInt("PlayerLevel", v); }
float GameData::CurrentExp() { return ReadFloatInRange("CurrentExp", 0, 0, kMaxCount); }
void GameData::SetCurrentExp(float v) { WriteFloat("CurrentExp", v); }
int GameData::MatchLevel() { return ReadIntInRange("MatchLevel", 1, 1, kMaxMatchLevel); }
void GameData::SetMatchLevel(int v) { WriteInt("MatchLevel", v); }
// A match has at most ten rounds; the bound only keeps arithmetic on a damaged value sane.
int GameData::RoundLevel() { return ReadIntInRange("RoundLevel", 1, 1, 100); }
void GameData::SetRoundLevel(int v) { WriteInt("RoundLevel", v); }
bool GameData::CanWatchRevive() { return ReadBool("CanWatchRevive", true); }
void GameData::SetCanWatchRevive(bool v) { WriteBool("CanWatchRevive", v); }

bool GameData::ShopWarning() { return ReadBool("ShopWarning", true); }
void GameData::SetShopWarning(bool v) { WriteBool("ShopWarning", v); }
bool GameData::MainHandWarning() { return ReadBool("MainHandWarning", true); }
void GameData::SetMainHandWarning(bool v) { WriteBool("MainHandWarning", v); }
bool GameData::OffHandWarning() { return ReadBool("OffHandWarning", true); }
void GameData::SetOffHandWarning(bool v) { WriteBool("OffHandWarning", v); }
bool GameData::SkinWarning() { return ReadBool("SkinWarning", true); }
void GameData::SetSkinWarning(bool v) { WriteBool("SkinWarning", v); }

// The id is checked against the list on every read, so one saved for a longer list falls back to
// the first item; the stored id is not replaced.
int GameData::CurrentMainHandId() { return IndexOrFirst("CurrentMainHandId", MainHandList().size()); }
void GameData::SetCurrentMainHandId(int v) { WriteInt("CurrentMainHandId", v); }
int GameData::CurrentOffHandId() { return IndexOrFirst("CurrentOffHandId", OffHandList().size()); }
void GameData::SetCurrentOffHandId(int v) { WriteInt("CurrentOffHandId", v); }
int GameData::CurrentSkinId() { return IndexOrFirst("CurrentSkinId", SkinList().size()); }
void GameData::SetCurrentSkinId(int v) { WriteInt("CurrentSkinId", v); }

// Both conditions must hold. With four upgrades made, the second needs at least five diamonds; the
// sum is formed in 64 bits so that adding one cannot overflow.
bool GameData::TalentWarning() {
  // The next paid upgrade costs one diamond more than the upgrades made so far.
  return FreeUpgradeTalent() >= 1 && int64_t{Diamond()} >= int64_t{TalentUpgradedCount()} + 1;
}

bool GameData::ProgressSaved() {
  // Asks Prefs directly and not through Store(), so the question logs no error when no store is
  // installed.
  const eng::KeyValueStore* store = eng::Prefs::Current();
  return store && store->SavesToDisk();
}

// ------------------------------------------------------------------ parsed strings

std::optional<GameData::DailyRewardStamp> GameData::TryParseDailyReward(std::string_view text) {
  // The colon separates, so the last field can keep its minus sign: "2017:12:20:-1" gives 2017,
  // 12, 20 and -1.
  auto parts = Split(text, ':');
  if (parts.size() != 4) return std::nullopt;
  std::optional<int> fields[4];
  for (int i = 0; i < 4; ++i) {
    fields[i] = ParseInt(parts[i]);
    if (!fields[i]) return std::nullopt;
  }
  DailyRewardStamp s{*fields[0], *fields[1], *fields[2], *fields[3]};
  // The month has to be checked before the next line, where DaysInMonth uses it as an index.
  if (s.year < 1 || s.year > 9999 || s.month < 1 || s.month > 12) return std::nullopt;
  if (s.day < 1 || s.day > DaysInMonth(s.year, s.month)) return std::nullopt;
  // Positions of 6 and more restart the cycle; below -1 the next day's position would be negative.
  if (s.position < -1) return std::nullopt;
  return s;
}

GameData::DailyRewardStamp GameData::ParseDailyReward(std::string_view text) {
  // Any fault gives the default stamp as a whole, never a mix of good and default fields. A caller
  // that needs to notice the damage uses TryParseDailyReward.
  return TryParseDailyReward(text).value_or(DailyRewardStamp{});
}

std::string GameData::FormatDailyReward(const DailyRewardStamp& s) {
  // Numbers are written without padding, and a stamp with a real date and a position of at least
  // -1 reads back unchanged through TryParseDailyReward.
  return std::to_string(s.year) + ":" + std::to_string(s.month) + ":" + std::to_string(s.day) + ":" +
         std::to_string(s.position);
}

std::vector<int> GameData::ParseDailyMissionId(std::string_view text, int poolSize) {
  std::vector<int> positions;
  for (std::string_view part : Split(text, '-')) {
    // Parts never hold a "-" (it is the separator), so a valid part is a plain non-negative number.
    std::optional<int> p = ParseInt(part);
    // One bad part voids the whole text: "3-12-5" with a pool of ten gives 0, 1, 2, 3, as 12 is
    // outside the pool. An empty text has one empty part and ends here too.
    if (!p || *p >= poolSize) {
      positions.clear();
      // A smaller pool shortens the fallback: a pool of two gives 0 and 1, an empty one gives
      // nothing.
      for (int d = 0; d < 4 && d < poolSize; ++d) positions.push_back(d);
      return positions;
    }
    // Parts after the sixth are still checked but not kept, so "1-2-3-4-5-6-7" gives 1 to 6.
    // Duplicates pass through here; DailyMission::GetTodayMissions refuses them and draws a new
    // set.
    if (positions.size() < 6) positions.push_back(*p);
  }
  return positions;
}

}  // namespace game
