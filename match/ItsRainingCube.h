// A rain of falling blocks over the arena, one to four at a time, each registered with the map so
// it goes with it. Only so many stay alive: the oldest gives way to a new one, and blocks that
// fall out of the arena go at once.
#pragma once
#include <deque>
#include <string>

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

  int LiveCubes() const { return static_cast<int>(cubes.size()); }

 protected:
  // On the engine's step time, so the rain goes on while the match is held between rounds; it
  // stops while the player's pause is open, where a growing pile would greet the resume.
  void FixedUpdate() override;

 private:
  void SpawnCube();
  void DropFallenCubes();

  std::deque<eng::Ref<eng::Object>> cubes;  // oldest first
};

}  // namespace game
