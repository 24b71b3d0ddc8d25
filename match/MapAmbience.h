// The map rotation's background and foreground effects: read from assets/maps/maps.json and
// built as particle rows that drift across the whole view, the nearer rows bigger and faster.
#pragma once
#include <string>
#include <vector>

#include "match/MapData.h"

namespace eng {
class World;
class Rng;
}  // namespace eng

namespace game {

class MapController;

class MapAmbience {
 public:
  static constexpr int kBackgroundLayer = -15;  // over the backdrop (-20), under the arena (0)
  static constexpr int kForegroundLayer = 20;   // over the fighters and their shots

  // Reads the optional list `field` of the maps file; false after a fault.
  static bool Read(eng::JsonFields& file, const char* field, std::vector<AmbientEffect>& out);
  // Makes the effects of `data`, switched off, and hands them to `controller`'s rotation.
  static void Build(eng::World& world, const MapData& data, MapController& controller);
  // The effects' own random source: scenery must not shift the fight's random sequence.
  static eng::Rng& Random();
};

}  // namespace game
