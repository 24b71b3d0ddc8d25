// A mission's saved daily state, keyed by its type's name, and the authored pool.
#include "progression/DailyMissionInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "common/IconArt.h"
#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Rng.h"
#include "progression/Catalogue.h"
#include "progression/SaveStore.h"
#include "progression/UiText.h"

namespace game {

namespace {
// Built on the stack: every shot adds to a mission's progress, and a key built as a string would
// outgrow the small-string buffer and allocate on each of them.
class Key {
 public:
  // Both copies are cut to the room left, so a key holds at most 64 characters: a 9-letter name
  // with "_Claimed" takes 17. The text has no closing zero; length_ marks its end.
  Key(DailyMissionType type, std::string_view suffix) {
    const std::string_view name = DailyMissionTypeName(type);
    length_ = std::min(name.size(), sizeof(text_));
    std::memcpy(text_, name.data(), length_);
    const size_t more = std::min(suffix.size(), sizeof(text_) - length_);
    std::memcpy(text_ + length_, suffix.data(), more);
    length_ += more;
  }
  // The view points into this object, so it must not outlive it. A Key made within a call's
  // arguments lasts until that call returns.
  operator std::string_view() const { return {text_, length_}; }

 private:
  char text_[64];
  size_t length_ = 0;
};

TextId TextOf(DailyMissionType type) {
  switch (type) {
    case DailyMissionType::KillEnemy:
      return TextId::MissionKillEnemy;
    case DailyMissionType::PickCard:
      return TextId::MissionPickCard;
    case DailyMissionType::WinMatch:
      return TextId::MissionWinMatch;
    case DailyMissionType::WinRound:
      return TextId::MissionWinRound;
    case DailyMissionType::WatchRewardedVideo:
      return TextId::MissionWatchRewardedVideo;
    case DailyMissionType::ShootBullet:
      return TextId::MissionShootBullet;
    case DailyMissionType::DealDamage:
      return TextId::MissionDealDamage;
    case DailyMissionType::UpgradeWeapon:
      return TextId::MissionUpgradeWeapon;
    case DailyMissionType::TakeDamage:
      return TextId::MissionTakeDamage;
  }
  // Reached just by a value outside the enum. With no default label in the switch, compilers can
  // warn when a new type has no text.
  return TextId::MissionKillEnemy;
}
}  // namespace

int DailyMissionInfo::MissionProgress() const {
  return SaveStore::ReadIntInRange(Key(type, "_Progress"), 0, 0, SaveStore::kMaxCount);
}
// Writes v as given; the cap at kMaxCount is applied by DailyMission::AddProgress.
void DailyMissionInfo::SetMissionProgress(int v) { SaveStore::WriteInt(Key(type, "_Progress"), v); }
bool DailyMissionInfo::HasTargetProgress() const { return SaveStore::ReadBool(Key(type, "_HasTargetProgress"), false); }
// Const because the state is in the save, not in the object, which lets TargetProgress draw a
// target from a const mission.
void DailyMissionInfo::SetHasTargetProgress(bool v) const { SaveStore::WriteBool(Key(type, "_HasTargetProgress"), v); }
bool DailyMissionInfo::MissionClaimed() const { return SaveStore::ReadBool(Key(type, "_Claimed"), false); }
void DailyMissionInfo::SetMissionClaimed(bool v) const { SaveStore::WriteBool(Key(type, "_Claimed"), v); }

// The first call after a Reset draws the target and saves it; later calls return the saved one.
// The upper bound is exclusive: min 10 and max 20 give 10 to 19. `hi` is at least one above `lo`,
// so the range is not empty.
int DailyMissionInfo::TargetProgress() const {
  const Key key(type, "_TargetProgress");
  const int lo = minValue, hi = std::max(minValue + 1, maxValue);
  if (HasTargetProgress()) {
    const int stored = SaveStore::ReadInt(key, -1);
    // A target saved under other bounds is drawn again: a stored 25 no longer fits 10 to 20.
    if (stored >= lo && stored < hi) return stored;
  }
  const int target = eng::Rng::Global().Range(lo, hi);
  SaveStore::WriteInt(key, target);
  SetHasTargetProgress(true);
  return target;
}

// Not a pure read: through TargetProgress, showing a mission can draw and save its target.
std::string DailyMissionInfo::ToString() const {
  return UiText::Format(TextOf(type), std::to_string(TargetProgress()));
}

// Load finds types by name through this list and demands an entry for each of them, and Drawable
// walks it too. A type left out would be refused in the file as an unknown name.
const DailyMissionType DailyMissionInfo::kTypes[9] = {
    DailyMissionType::KillEnemy,  DailyMissionType::PickCard,           DailyMissionType::WinMatch,
    DailyMissionType::WinRound,   DailyMissionType::WatchRewardedVideo, DailyMissionType::ShootBullet,
    DailyMissionType::DealDamage, DailyMissionType::UpgradeWeapon,      DailyMissionType::TakeDamage};

void DailyMissionInfo::Reset() const {
  // The old target stays in the save; with the flag down, TargetProgress ignores it and writes
  // over it.
  SetHasTargetProgress(false);
  SaveStore::WriteInt(Key(type, "_Progress"), 0);
  SetMissionClaimed(false);
}

std::string DailyMissionInfo::DefaultPath() { return Catalogue::AssetDir() + "/progression/missions.json"; }

DailyMissionInfo::LoadResult DailyMissionInfo::Load(const std::string& file) {
  LoadResult r;
  // Ten slots for nine types, indexed by the type's value: slot 8 is filled at the end. The file
  // may therefore list its missions in any order.
  std::vector<DailyMissionInfo> byPosition(10);
  std::vector<bool> seen(10, false);
  r.error = eng::ReadObjectFile<eng::JsonFields>(file, [&](eng::JsonFields& top) {
    const nlohmann::json* list = top.OnlyList("missions", 0, SIZE_MAX, "expected a list");
    if (!list) return;
    top.EachObject(*list, "missions", [&](eng::JsonFields& f, size_t) {
      DailyMissionInfo info;
      std::string typeName;
      int position = -1;
      if (f.String("type", typeName)) {
        for (DailyMissionType t : kTypes)
          if (DailyMissionTypeName(t) == typeName) position = static_cast<int>(t);
        // The unknown name is tested first, since -1 must not index `seen`.
        if (position < 0)
          f.Fail("type", "expected a mission type name");
        else if (seen[static_cast<size_t>(position)])
          f.Fail("type", "listed twice");
      }
      if (f.String("icon", info.missionIcon) && !IconArt::Has(info.missionIcon))
        f.Fail("icon", "no icon is drawn under the name \"" + info.missionIcon + "\"");
      f.Int("min", info.minValue, 1, SaveStore::kMaxCount);
      f.Int("max", info.maxValue, 2, SaveStore::kMaxCount);
      f.Int("goldPerUnit", info.baseGoldReward, 0, 100000);
      f.NoOtherFields();
      // Compared once the fields have been read without fault. Min 5 with max 5 is refused; min 5
      // with max 6 is the narrowest range and gives a target of 5.
      if (f.Ok() && info.maxValue <= info.minValue) f.Fail("max", "expected more than min");
      // A faulty entry must stop here: its position may still be -1, which the lines below would
      // use as an index.
      if (!f.Ok()) return;
      info.type = static_cast<DailyMissionType>(position);
      byPosition[static_cast<size_t>(position)] = info;
      seen[static_cast<size_t>(position)] = true;
    });
    for (DailyMissionType t : kTypes) {
      if (!seen[static_cast<size_t>(t)]) {
        top.Fail("missions", std::string(DailyMissionTypeName(t)) + " missing");
        return;
      }
    }
  });
  // The pool is left empty on a fault, so a half-read list does not reach the keeper.
  if (!r.error.empty()) return r;
  // Position 8 has no type; it repeats 7 so that positions stay types, and is never drawn.
  byPosition[8] = byPosition[7];
  r.pool = std::move(byPosition);
  return r;
}

}  // namespace game
