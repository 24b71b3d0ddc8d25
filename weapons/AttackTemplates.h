// Reads the spawned-attack templates from assets/catalogue/attacks.json (blasts and
// turrets), refusing faulty data with an error naming the file and the
// field, and registers one object template for each. Also reads a weapon's spawn entries.
#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "weapons/ObjectsToSpawn.h"

namespace eng {
class JsonFields;
class Object;
}  // namespace eng

namespace game {

struct AttackRecord {
  enum class Kind { Explosion, Turret };
  std::string name;
  Kind kind = Kind::Explosion;
  eng::Color color = eng::Color::White();
  float lifetime = 1;  // seconds the object lives (a turret lives until its rings are fired)
  // Explosion
  float damage = 25;
  float range = 2;
  float force = 2000;
  bool gunBlock = false;
  bool ignoreTeam = false;
  bool staticRangeMultiplier = false;
  // Turret: the projectile template it fires and how
  std::string projectile;
  int bulletsToFire = 10;
  float attackSpeed = 0.1f;
};

class AttackTemplates {
 public:
  struct LoadResult {
    std::vector<AttackRecord> records;
    std::string error;
    bool Ok() const { return error.empty(); }
  };
  static LoadResult Load(const std::string& file);
  static std::string DefaultPath();
  static bool Register();
  static void Register(const std::vector<AttackRecord>& records);
  static void Build(eng::Object& root, const AttackRecord& record);

  // A list of spawn entries in `field` of an authored object, when present.
  static bool ReadSpawns(eng::JsonFields& r, const char* field, std::vector<ObjectsToSpawn>& out);
};

}  // namespace game
