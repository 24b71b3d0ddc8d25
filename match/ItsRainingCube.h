// A rain of falling blocks over the arena, one to four at a time, each registered with the map so
// it goes with it. Only `maxCubes` blocks exist, made with the map and put away: each new block is
// the next one in turn (once all have fallen, the oldest) dropped again from the top, and blocks
// that fall out of the arena are put away until their turn comes; so a long round neither piles
// up bodies nor allocates.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class MapTweener;

class ItsRainingCube : public eng::Component {
 public:
  eng::Ref<eng::Object> top;  // marks the top of the arena
  std::string cube;           // the falling block's template
  eng::Ref<MapTweener> map;
  float timer = 0;
  float spawnRate = 0.6f;
  int maxCubes = 24;

  int LiveCubes() const;
  // Makes the `maxCubes` blocks below `map`'s root, put away; the first drops make any missing.
  void MakeBlocks();

 protected:
  // On the engine's step time, so the rain goes on while the match is held between rounds; it
  // stops while the player's pause is open, where a growing pile would greet the resume.
  void FixedUpdate() override;

 private:
  void SpawnCube();
  void PutAwayFallenCubes();

  std::vector<eng::Ref<eng::Object>> cubes;  // one slot per block, reused in turn
  size_t next = 0;                           // the slot of the next block: empty, or the oldest
};

}  // namespace game
