// The props of the authored maps: reads a prop record of assets/maps/maps.json (every fault names
// the file and the field) and builds it below its map, wired to the map's transition events.
#pragma once
#include "match/MapData.h"

namespace game {

class MapTweener;

class MapPropBuilder {
 public:
  static bool Read(eng::JsonFields& fields, MapProp& prop);
  // Builds `prop` as a new group below the map of `map`.
  static eng::Object& Build(const MapProp& prop, int groundLayer, MapTweener& map);
  // The rain's falling block, on the ground layer like the pieces it lands on.
  static void RegisterRainCube(int groundLayer);
};

}  // namespace game
