// Weapon unlock and upgrade progress of the results screen.
#include "progression/WeaponProgress.h"

#include <algorithm>

#include "platform/core/Rng.h"
#include "progression/GameFollowData.h"
#include "progression/SaveStore.h"

namespace game {

// -1, both the default and the lowest value accepted, means no weapon is stored; Choose then draws
// one.
int WeaponProgress::WeaponEndGameId() {
  return SaveStore::ReadIntInRange("WeaponEndGameId", -1, -1, SaveStore::kMaxCount);
}
void WeaponProgress::SetWeaponEndGameId(int v) { SaveStore::WriteInt("WeaponEndGameId", v); }
float WeaponProgress::WeaponFillAmount() {
  return SaveStore::ReadFloatInRange("WeaponFillAmount", 0, 0, static_cast<float>(SaveStore::kMaxCount));
}
void WeaponProgress::SetWeaponFillAmount(float v) { SaveStore::WriteFloat("WeaponFillAmount", v); }
int WeaponProgress::FreeUpgradePercent() { return SaveStore::ReadIntInRange("FreeUpgradePercent", -1, -1, 100); }
void WeaponProgress::SetFreeUpgradePercent(int v) { SaveStore::WriteInt("FreeUpgradePercent", v); }

void WeaponProgress::Choose(GameFollowData& data) {
  holder = &data;
  candidates.clear();
  weaponId = -1;
  upgradeMode = data.IsAllMainHandGoldUnlock();
  for (const ShopItemInfo& item : data.mainHandList) {
    if (item.currencyType == CurrencyType::Diamond) continue;
    // An owned weapon is a candidate only in upgrade mode, and drops out at its top level.
    const bool candidate = upgradeMode ? item.canUpgrade && !item.IsLevelMax() : !item.IsUnlocked();
    if (candidate) candidates.push_back(item.itemId);
  }
  // weaponId stays -1 here, so Weapon() gives null, AddGold leaves the bar alone and Grant
  // refuses.
  if (candidates.empty()) return;
  weaponId = WeaponEndGameId();
  // Only the id is replaced; the stored fill amount carries over to the newly drawn weapon.
  if (std::find(candidates.begin(), candidates.end(), weaponId) == candidates.end()) {
    weaponId = candidates[static_cast<size_t>(eng::Rng::Global().Range(0, static_cast<int>(candidates.size())))];
    SetWeaponEndGameId(weaponId);
  }
}

ShopItemInfo* WeaponProgress::Weapon() const {
  GameFollowData* data = holder.Get();
  // The item id doubles as the index into mainHandList, so a weapon's id must equal its position
  // there.
  if (!data || weaponId < 0 || weaponId >= static_cast<int>(data->mainHandList.size())) return nullptr;
  return &data->mainHandList[static_cast<size_t>(weaponId)];
}

float WeaponProgress::Cost() const {
  const ShopItemInfo* weapon = Weapon();
  if (!weapon) return 0;
  return upgradeMode ? weapon->PriceToUpgrade(weapon->ItemLevel()) : weapon->price;
}

float WeaponProgress::AddGold(int gold) {
  if (!Weapon()) return WeaponFillAmount();
  const float cost = Cost();
  // With the bar at 0.5, 200 gold towards a cost of 500 gives 0.5 + 50 / 500 = 0.6. The sum is not
  // capped at 1. A cost of zero skips the division.
  const float amount = cost > 0 ? WeaponFillAmount() + gold * 0.25f / cost : std::max(1.f, WeaponFillAmount());
  SetWeaponFillAmount(amount);
  return amount;
}

bool WeaponProgress::Grant() {
  ShopItemInfo* weapon = Weapon();
  if (!weapon) return false;
  if (upgradeMode) {
    if (weapon->IsLevelMax()) return false;
    weapon->SetItemLevel(weapon->ItemLevel() + 1);
  } else {
    if (weapon->IsUnlocked()) return false;
    weapon->SetIsUnlocked(true);
  }
  // weaponId itself is kept, so Weapon() still returns the rewarded weapon until the next Choose.
  SetWeaponEndGameId(-1);
  SetWeaponFillAmount(0);
  return true;
}

void WeaponProgress::ResetIfFull() {
  // A part-filled bar keeps its weapon for the next match; after Grant the bar is at 0, so nothing
  // more happens.
  if (WeaponFillAmount() < 1) return;
  SetWeaponEndGameId(-1);
  SetWeaponFillAmount(0);
}

}  // namespace game
