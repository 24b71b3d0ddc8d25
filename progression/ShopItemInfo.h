// One equipment catalogue entry (weapon, off-hand ability or skin): its authored fields and its
// saved ownership and upgrade level.
#pragma once
#include <string>

namespace game {

enum class ShopItemType { Gold = 0, Diamond = 1, MainHand = 2, OffHand = 3, Skin = 4 };

// The currency an item is bought with.
enum class CurrencyType { Gold = 0, Diamond = 1 };

struct ShopItemInfo {
  static constexpr int MaxLevel = 80;

  std::string itemName;  // display name, and part of the saved keys
  int itemId = 0;        // equals the record's position in its list
  ShopItemType shopItemType = ShopItemType::MainHand;
  CurrencyType currencyType = CurrencyType::Gold;
  std::string itemIcon;  // name of the icon sprite
  float price = 0;
  float basePriceToUpgrade = 0;  // upgrade price at level 0
  float value = 0;               // shown after a "+" on the shop tile when not 0
  bool canUpgrade = false;
  bool useAnim = false;  // the shop tile shows a skeletal preview instead of the icon
  // Display values for the loadout screen.
  float damage = 0;
  float magSize = 0;
  float numPerShot = 0;
  float coolDown = 0;
  float health = 0;
  float moveSpeed = 0;

  // Key "<itemName>_<itemId>_unlocked"; the first item of each list is owned from the start.
  bool IsUnlocked() const;
  // Writes, then shows the badge of the item's kind, whatever value was written.
  void SetIsUnlocked(bool v);
  // Key "<itemName>_<itemId>_level", default 1.
  int ItemLevel() const;
  void SetItemLevel(int v);
  bool IsLevelMax() const { return ItemLevel() == MaxLevel; }
  // Gold to go from `level` to the next: rounded(basePriceToUpgrade × 1.08^level), single
  // precision, halves to the even neighbour.
  float PriceToUpgrade(int level) const;
  // Upgradable at all and not yet at the top level.
  bool CanUpgradeNow() const { return canUpgrade && !IsLevelMax(); }
};

}  // namespace game
