// The results screen's road to a free weapon: which weapon it is, how far each match's gold has
// filled its bar, and whether the reward is an unlock or an upgrade.
#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "progression/GameFollowData.h"
#include "progression/ShopItemInfo.h"

namespace game {

class WeaponProgress {
 public:
  // "WeaponEndGameId" holds the weapon's item id. Keeping its position in the candidate list
  // instead moved the progress to another weapon whenever a purchase shortened the list or the
  // mode switched; the key keeps its name.
  static int WeaponEndGameId();
  static void SetWeaponEndGameId(int v);
  static float WeaponFillAmount();
  static void SetWeaponFillAmount(float v);
  static int FreeUpgradePercent();
  static void SetFreeUpgradePercent(int v);

  // Upgrade mode once every gold-priced weapon is owned; unlock mode before.
  bool upgradeMode = false;
  // Item ids of the gold-priced weapons not owned (unlock mode) or not at their top level
  // (upgrade mode), in list order.
  std::vector<int> candidates;
  int weaponId = -1;  // -1 when there is no candidate: the block is hidden

  // The progress weapon's record in the catalogue holder, or none.
  ShopItemInfo* Weapon() const;

  // Rebuilds the candidates and settles the weapon: the stored one while it is still a candidate,
  // else a fresh draw (stored at once).
  void Choose(GameFollowData& data);
  // The weapon's cost: its upgrade price at its level in upgrade mode, else its price.
  float Cost() const;
  // Adds a match's gold to the bar: gold × 0.25 / cost. A weapon that costs nothing is full at once.
  float AddGold(int gold);
  bool Full() const { return WeaponFillAmount() >= 1; }
  // The reward: unlock or level + 1 of the weapon, and the bar starts over for a weapon drawn
  // next time, in the same write, so no way of leaving the screen can offer the reward again.
  // False when there is none to give (no weapon, already owned, or at its top level).
  bool Grant();
  // After a leave with a full bar: a new weapon is chosen next time, the reward taken or not.
  static void ResetIfFull();

 private:
  eng::Ref<GameFollowData> holder;
};

}  // namespace game
