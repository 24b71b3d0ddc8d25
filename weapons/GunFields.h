// The gun's authored numbers and switches in one table: each field's name in the weapons and cards
// files, where it lives on the gun, the range each file allows, and how a card's value of it folds
// into a fighter's gun. Both readers, the records and the card fold walk this table, so a field
// added here is read, stored, written and folded alike.
#pragma once
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace eng {
class JsonFields;
}

namespace game {

class Gun;

// How a card's value c of a gun field combines into the fighter's gun g (g as it was before the
// card; a is the card's share of the projectiles, a2 its share of the charge projectiles).
enum class GunFold {
  None,                 // no card carries it
  SetWhenSet,           // g turns on when c is on, and is never turned off
  DilutedFloor,         // g × (1 − a × (1 − c)), never below 0.25
  Diluted,              // g × (1 − a × (1 − c))
  DilutedByCharge,      // g × (1 − a2 × (1 − c))
  Multiplied,           // g × c
  Added,                // g + c
  AddedToOne,           // c on top of at least one, when c is not 0: a gun without bursts fires one
  ReplacedWhenNonZero,  // c, when c is not 0
  ScalesBodyRecoil,     // c multiplies g's bodyRecoil; g's own is left alone
  MagazineAdded,        // c is added into the magazine (its size, regeneration, reload delay); g's own is left
  MagazineMultiplied,   // c multiplies the magazine's reload time; g's own is left
  LockedCooldown,       // with the card's lockGunToDefault: the cooldown the locked gun gets; g's own is left
};

struct GunRange {
  double min = 0, max = 0;
};

struct GunField {
  using Member = std::variant<float Gun::*, int Gun::*, bool Gun::*>;
  GunField(const char* name, Member member, GunRange weapon, GunFold fold = GunFold::None, GunRange card = {})
      : name(name), member(member), weapon(weapon), fold(fold), card(card) {}

  const char* name;  // in the weapons file's and the cards file's gun records
  Member member;
  GunRange weapon;  // in a weapon's gun record (switches have none)
  GunFold fold;
  GunRange card;  // in a card's gun record, for a field a card carries
};

// A gun record's authored values as read; every field left out keeps the gun's own.
struct GunValues {
  std::vector<std::pair<float Gun::*, float>> floats;
  std::vector<std::pair<int Gun::*, int>> ints;
  std::vector<std::pair<bool Gun::*, bool>> bools;

  void WriteTo(Gun& gun) const;
  // The authored value of `member`, else `fallback`.
  float Get(float Gun::*member, float fallback) const;
  int Get(int Gun::*member, int fallback) const;
};

class GunFields {
 public:
  enum class File { Weapons, Cards };

  // Every field, in the gun's declaration order. The gun's fields of other kinds (`shootType`,
  // `projectileColor`, `objectsToSpawn`) are read by each file's reader in that file's own format.
  static std::span<const GunField> All();
  // Reads every field `file` admits that the object holds, each against that file's range; the
  // first fault is kept by the reader as usual.
  static void Read(eng::JsonFields& r, File file, GunValues& out);
};

}  // namespace game
