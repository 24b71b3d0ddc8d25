// The guns the bombard and ring off-hands carry, read from assets/catalogue/offhandguns.json in
// the weapons file's format: their projectile templates are registered, and a gun is built into
// the off-hand object that shows it.
#pragma once
#include <string>
#include <vector>

#include "weapons/WeaponRecord.h"
#include "weapons/WeaponTemplates.h"

namespace eng {
class Object;
}

namespace game {

class OffHandGuns {
 public:
  static std::string DefaultPath();
  // The weapons file's reading, and every "spawnOnUse" name must be a registered template.
  static WeaponTemplates::LoadResult Load(const std::string& file);
  static bool Register();
  static void Register(const std::vector<WeaponRecord>& records);
  static std::string ProjectileTemplateName(const std::string& itemName) { return "OffHandProjectile" + itemName; }
  // The registered record named `itemName`, or none.
  static const WeaponRecord* Find(const std::string& itemName);
  // Adds the gun of the record named `itemName` (with its muzzle) to `into`; false when no such record.
  static bool Build(eng::Object& into, const std::string& itemName);
};

}  // namespace game
