// Weapon unlock and upgrade progress of the results screen.
#include "progression/WeaponProgress.h"

#include <algorithm>

#include "platform/core/Rng.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"

namespace game {

int WeaponProgress::WeaponEndGameId() {
  return GameData::ReadIntInRange("WeaponEndGameId", -1, -1, GameData::kMaxCount);
}
void WeaponProgress::SetWeaponEndGameId(int v) { GameData::WriteInt("WeaponEndGameId", v); }
float WeaponProgress::WeaponFillAmount() {
  return GameData::ReadFloatInRange("WeaponFillAmount", 0, 0, static_cast<float>(GameData::kMaxCount));
}
void WeaponProgress::SetWeaponFillAmount(float v) { GameData::WriteFloat("WeaponFillAmount", v); }
int WeaponProgress::FreeUpgradePercent() { return GameData::ReadIntInRange("FreeUpgradePercent", -1, -1, 100); }
void WeaponProgress::SetFreeUpgradePercent(int v) { GameData::WriteInt("FreeUpgradePercent", v); }

void WeaponProgress::Choose(GameFollowData& data) {
  candidates.clear();
  weapon = nullptr;
  upgradeMode = data.IsAllMainHandGoldUnlock();
  for (ShopItemInfo& item : data.mainHandList) {
    if (item.currencyType == CurrencyType::Diamond) continue;
    const bool candidate = upgradeMode ? item.canUpgrade && !item.IsLevelMax() : !item.IsUnlocked();
    if (candidate) candidates.push_back(&item);
  }
  if (candidates.empty()) return;
  const int stored = WeaponEndGameId();
  auto it =
      std::find_if(candidates.begin(), candidates.end(), [&](const ShopItemInfo* c) { return c->itemId == stored; });
  if (it == candidates.end()) {
    it = candidates.begin() + eng::Rng::Global().Range(0, static_cast<int>(candidates.size()));
    SetWeaponEndGameId((*it)->itemId);
  }
  weapon = *it;
}

float WeaponProgress::Cost() const {
  if (!weapon) return 0;
  return upgradeMode ? weapon->PriceToUpgrade(weapon->ItemLevel()) : weapon->price;
}

float WeaponProgress::AddGold(int gold) {
  if (!weapon) return WeaponFillAmount();
  const float cost = Cost();
  const float amount = cost > 0 ? WeaponFillAmount() + gold * 0.25f / cost : std::max(1.f, WeaponFillAmount());
  SetWeaponFillAmount(amount);
  return amount;
}

bool WeaponProgress::Grant() {
  if (!weapon) return false;
  if (upgradeMode) {
    if (weapon->IsLevelMax()) return false;
    weapon->SetItemLevel(weapon->ItemLevel() + 1);
  } else {
    if (weapon->IsUnlocked()) return false;
    weapon->SetIsUnlocked(true);
  }
  return true;
}

void WeaponProgress::ResetIfFull() {
  if (WeaponFillAmount() < 1) return;
  SetWeaponEndGameId(-1);
  SetWeaponFillAmount(0);
}

}  // namespace game
