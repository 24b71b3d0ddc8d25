// Saved state of one talent.
#include "progression/TalentItemInfo.h"

#include <algorithm>

#include "progression/GameData.h"

namespace game {

int TalentItemInfo::Level() const { return GameData::ReadIntInRange("talent_" + itemName + "_lv", 0, 0, MaxLevel); }

void TalentItemInfo::SetLevel(int v) { GameData::WriteInt("talent_" + itemName + "_lv", v); }

float TalentItemInfo::Value() const {
  // Nothing in the game writes the value, so a stored one is an edit: allowed up to what the top level
  // gives, or up to a whole 100 % (a talent forced fully on), and never negative.
  const float top = std::max(100.f, baseValue * static_cast<float>(MaxLevel));
  return GameData::ReadFloatInRange("talent_" + itemName + "_val", baseValue * static_cast<float>(Level()), 0, top) /
         100.f;
}

}  // namespace game
