// Reads the spawned-attack templates from assets/catalogue/attacks.json (blasts,
// turrets, mines, aftershocks, smoke), refusing faulty data with an error naming the file and the
// field, and registers one object template for each. Also reads a weapon's spawn entries.
#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "weapons/ObjectsToSpawn.h"

namespace eng {
class JsonFields;
class Object;
}  // namespace eng

namespace game {

struct AttackRecord {
  // Explosion: a blast. Turret: a gun firing rings. Mine: a contact hazard (saw or thorn) that
  // puffs when it goes. Aftershock: after a delay makes its templates where it is and goes.
  // Smoke: rides on a shot and is left behind, smoking, when the shot is gone. Seeker: rides on a
  // shot and turns it toward an opponent ahead of where its owner moves. Shot: a projectile that
  // keeps its own numbers whatever gun fires it.
  enum class Kind { Explosion, Turret, Mine, Aftershock, Smoke, Seeker, Shot };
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
  // Explosion: a bigger blast (scaled past `bigAt`) throws a second burst of sparks
  float bigAt = 0;
  // Mine
  int boxKind = 1;  // 0 saw, 1 thorn, 2 the authored damage
  float size = 0.3f;
  std::string puff;  // template made where it goes
  // Aftershock
  std::vector<std::string> spawns;
  float delay = 0.3f;
  // Seeker: degrees per second it turns the shot
  float turnRate = 180;
  // Turret: the projectile template it fires and how; it fires `delay` seconds after it is placed
  // (the Aftershock's `delay` field), with one barrel drawn per bullet of a ring
  std::string projectile;
  int bulletsToFire = 10;
  float attackSpeed = 0.1f;
  // Shot: flight and look (its damage, force, size and lifetime are the fields above)
  float speed = 25;
  float gravity = 5;
  eng::Vec2 look{0.2f, 0.08f};
  float trail = 0;

  // The template of one barrel of a turret.
  std::string BarrelTemplateName() const { return name + "Barrel"; }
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
