// Saved state of one talent.
#include "progression/TalentItemInfo.h"

#include "progression/GameData.h"

namespace game {

int TalentItemInfo::Level() const { return GameData::ReadInt("talent_" + itemName + "_lv", 0); }

void TalentItemInfo::SetLevel(int v) { GameData::WriteInt("talent_" + itemName + "_lv", v); }

float TalentItemInfo::Value() const {
  return GameData::ReadFloat("talent_" + itemName + "_val", baseValue * static_cast<float>(Level())) / 100.f;
}

}  // namespace game
