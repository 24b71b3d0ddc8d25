// One projectile template a gun fires with every shot.
#pragma once
#include <string>

namespace game {

struct ProjectilesToSpawn {
  std::string objectToSpawn;  // template name
  int numberOfSpawns = 1;     // not read by the firing pipeline
};

}  // namespace game
