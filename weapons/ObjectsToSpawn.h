// What a projectile spawns where it lands, and what rides along on it from launch.
#pragma once
#include <string>
#include <vector>

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace game {

class HealthHandler;
class SpawnedAttack;
struct HitInfo;

struct ObjectsToSpawn {
  enum class Direction { forward = 0, normal = 1, identity = 2 };
  enum class SpawnOn { all = 0, player = 1, notPlayer = 2 };

  std::string effect;  // template spawned on impact
  Direction direction = Direction::forward;
  SpawnOn spawnOn = SpawnOn::all;
  bool spawnAsChild = false;
  int numberOfSpawns = 1;
  float normalOffset = 0;
  bool stickToBigTargets = false;
  bool stickToAllTargets = false;
  bool zeroZ = false;
  std::string AddToProjectile;  // template attached to each projectile at launch
  bool removeScriptsFromProjectileObject = false;
  bool scaleStacks = false;
  float scaleStackM = 0.5f;
  float scaleFromDamage = 0;
  int stacks = 0;

  // The copies made for one impact (empty slots are left out).
  static std::vector<eng::Object*> SpawnObject(eng::Transform& spawnerTransform, const HitInfo& hit,
                                               const ObjectsToSpawn& objectToSpawn, HealthHandler* playerHealth,
                                               float damage, SpawnedAttack* spawnedAttack, bool wasBlocked);
};

}  // namespace game
