// Saved state of one equipment catalogue entry.
#include "progression/ShopItemInfo.h"

#include <cmath>

#include "platform/math/MathUtil.h"
#include "progression/GameData.h"
#include "progression/SaveStore.h"

namespace game {
namespace {

// An item named "Bow" with id 2 and the suffix "_level" gives "Bow_2_level". Changing either field
// in the catalogue therefore detaches the item from what was saved for it.
std::string KeyOf(const ShopItemInfo& item, const char* suffix) {
  return item.itemName + "_" + std::to_string(item.itemId) + suffix;
}

}  // namespace

bool ShopItemInfo::IsUnlocked() const { return SaveStore::ReadBool(KeyOf(*this, "_unlocked"), itemId == 0); }

void ShopItemInfo::SetIsUnlocked(bool v) {
  SaveStore::WriteBool(KeyOf(*this, "_unlocked"), v);
  switch (shopItemType) {
    case ShopItemType::MainHand:
      GameData::SetMainHandWarning(true);
      break;
    case ShopItemType::OffHand:
      GameData::SetOffHandWarning(true);
      break;
    case ShopItemType::Skin:
      GameData::SetSkinWarning(true);
      break;
    case ShopItemType::Gold:
    case ShopItemType::Diamond:
      break;
  }
}

int ShopItemInfo::ItemLevel() const { return SaveStore::ReadIntInRange(KeyOf(*this, "_level"), 1, 1, MaxLevel); }

// Stored without a bound check; ItemLevel clamps to 1..MaxLevel when it reads.
void ShopItemInfo::SetItemLevel(int v) { SaveStore::WriteInt(KeyOf(*this, "_level"), v); }

float ShopItemInfo::PriceToUpgrade(int level) const {
  // A base of 100 costs 108 at level 1 and, rounded from 116.64, 117 at level 2.
  return static_cast<float>(eng::RoundHalfEven(basePriceToUpgrade * std::pow(1.08f, static_cast<float>(level))));
}

}  // namespace game
