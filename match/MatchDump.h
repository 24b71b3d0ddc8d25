// The "match" section of the state dump: the controller's flags, the round counters, the game
// clock and every fighter of the roster.
#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace game {

class MatchDump {
 public:
  // Null outside a match (no match controller in the scene).
  static nlohmann::json Build(eng::World& world);
};

}  // namespace game
