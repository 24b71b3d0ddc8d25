// Saved state of one talent.
#include "progression/TalentItemInfo.h"

#include <algorithm>

#include "progression/SaveStore.h"

namespace game {

const std::string& TalentItemInfo::LevelKey() const {
  if (keysFor != itemName || levelKey.empty()) {
    keysFor = itemName;
    levelKey = "talent_" + itemName + "_lv";
    valueKey = "talent_" + itemName + "_val";
  }
  return levelKey;
}

const std::string& TalentItemInfo::ValueKey() const {
  LevelKey();
  return valueKey;
}

int TalentItemInfo::Level() const { return SaveStore::ReadIntInRange(LevelKey(), 0, 0, MaxLevel); }

void TalentItemInfo::SetLevel(int v) { SaveStore::WriteInt(LevelKey(), v); }

float TalentItemInfo::Value() const {
  // Nothing in the game writes the value, so a stored one is an edit: allowed up to what the top level
  // gives, or up to a whole 100 % (a talent forced fully on), and never negative.
  const float top = std::max(100.f, baseValue * static_cast<float>(MaxLevel));
  return SaveStore::ReadFloatInRange(ValueKey(), baseValue * static_cast<float>(Level()), 0, top) / 100.f;
}

}  // namespace game
