// Folds one card into a fighter: its gun and magazine changes, then (unless only the weapon is
// asked for) its body and block changes, and ends with a full revive at the new maximum.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "weapons/ObjectsToSpawn.h"

namespace eng {
struct Color;
}

namespace game {

class BaseCharacter;
class Block;
class CharacterStatModifiers;
class Gun;
class Player;

class ApplyCardStats : public eng::Component {
 public:
  enum class PickerType { Team = 0, Player = 1 };

  // The card's own records, looked up on the card object each time it is applied.
  eng::Ref<Gun> myGunStats;
  eng::Ref<CharacterStatModifiers> myPlayerStats;
  eng::Ref<Block> myBlock;
  eng::Ref<BaseCharacter> playerToUpgrade;
  bool done = false;
  bool shootToPick = false;  // not read

  // The whole card for the human (roster index 0).
  void Pick();
  void PickCard(int pickerID, bool forcePick, PickerType pickerType, bool onlyWeapon);
  void OFFLINE_Pick(const std::vector<Player*>& players, bool onlyWeapon);
  void ApplyStats(bool onlyWeapon);

  // The gun combination, each field by its fold in the gun field table; every read of `to` uses
  // its value from before this card.
  static void CopyGunStats(const Gun& from, Gun& to);
  // Puts every field a card may carry at the value that folds in as no change (1 for a factor, 0
  // for an addend), so a card's gun record changes only what the card authors.
  static void MakeNeutral(Gun& card);
  static eng::Color BlendColor(eng::Color gun, eng::Color card);
  // Appends the card's entries to the gun's, raising the stack count of stacking entries that
  // match instead. Entries are copied: the card template keeps its own.
  static std::vector<ObjectsToSpawn> MergeSpawns(const std::vector<ObjectsToSpawn>& gun,
                                                 const std::vector<ObjectsToSpawn>& card);
};

}  // namespace game
