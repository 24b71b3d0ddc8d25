// The checksum of a match's simulation: what decides how it goes on, and nothing that is only
// drawn, heard or timed by the wall clock. Replays record it each second and compare.
#pragma once
#include <cstdint>

namespace eng {
class World;
}

namespace game {

class StateHash {
 public:
  // The gameplay random stream, the match controller's flags and round, and, in a fixed order,
  // every fighter (placement, motion, health, gun, ammo, cooldowns), projectile and spawned attack.
  // Outside a match only the random stream and the round counters count.
  static uint64_t Compute(eng::World& world);
};

}  // namespace game
