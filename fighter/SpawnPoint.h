// Marks where a fighter stands when a round starts; the i-th one of a map is fighter i's.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class SpawnPoint : public eng::Component {
 public:
  // Position relative to the map root; maps sit at the origin, so this is the arena position.
  eng::Vec3 localStartPos() const { return GetTransform().LocalPosition(); }
};

}  // namespace game
