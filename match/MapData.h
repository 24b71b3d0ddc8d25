// The authored arena maps, read from assets/maps/maps.json and checked at load: every error
// names the file and the field.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

struct MapPiece {
  std::string name;
  eng::Vec2 pos, size;
  eng::Color color;
  std::optional<float> mass;  // a loose dynamic block when set
};

struct MapDefinition {
  std::string name;
  std::vector<MapPiece> pieces;
  std::vector<eng::Vec2> spawnPoints;
};

struct MapLoadResult;

class MapData {
 public:
  int groundLayer = 8;
  std::vector<MapDefinition> maps;

  static MapLoadResult Load(const std::string& path);
  static const MapData& Shared();  // loaded once from the assets folder
  // Registers one template per map, named after it.
  static void RegisterTemplates();
  static void Build(const MapDefinition& def, int groundLayer, eng::Object& root);
};

struct MapLoadResult {
  MapData data;
  std::string error;
  bool Ok() const { return error.empty(); }
};

}  // namespace game
