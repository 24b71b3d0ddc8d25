// A conveyor of platforms drifting along x: they leave the arena at one edge and come back at
// the other, the direction drawn once when the map starts.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class MapPlatformMovingPro : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Object>> platformtomove;
  int side = 1;
  float xMaxPos = 28;
  float speed = 0;

 protected:
  void Start() override;
  // Per physics step on the engine's step time: the platforms are colliders the fighters stand
  // on, so they move in step with the bodies they carry, and keep moving while the match is
  // paused.
  void FixedUpdate() override;

 private:
  void Wrap(eng::Object& platform) const;
};

}  // namespace game
