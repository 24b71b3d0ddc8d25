// Reads the weapon records from the catalogue's weapons file (refusing faulty data with an error
// naming the file and the field) and registers a gun template and a projectile template for each.
#pragma once
#include <string>
#include <vector>

#include "weapons/WeaponRecord.h"

namespace eng {
class Object;
}

namespace game {

class WeaponTemplates {
 public:
  struct LoadResult {
    std::vector<WeaponRecord> records;
    std::string error;
    bool Ok() const { return error.empty(); }
  };
  // Held guns fire from their magazine, so one pull may not need more rounds than it holds;
  // the off-hands' guns fire without one and skip that check.
  static LoadResult Load(const std::string& file, bool firesFromMagazine = true);
  static std::string DefaultPath();

  // Loads the default file and registers its templates; false (with the error logged) on bad data.
  static bool Register();
  static void Register(const std::vector<WeaponRecord>& records);
  // The registered gun templates by weapon id (the fighter's weapon list).
  static const std::vector<std::string>& Names();
  static const std::vector<WeaponRecord>& Records();

  // A projectile's object tree from its record (off-hand guns build theirs with it too).
  static void BuildProjectile(eng::Object& root, const WeaponRecord& w);

  // The shared hit-sound template every projectile plays.
  static constexpr const char* kHitSound = "BulletHitSound";
};

}  // namespace game
