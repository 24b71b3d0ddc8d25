// The authored arena maps, read from assets/maps/maps.json and checked at load: every error
// names the file and the field.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class JsonFields;
class Object;
}  // namespace eng

namespace game {

struct MapPiece {
  std::string name;
  eng::Vec2 pos, size;
  eng::Color color;
  std::optional<float> mass;  // a loose dynamic block when set
  int pin = -1;               // a screen edge for MapGround (0 left, 1 right, 2 top, 3 bottom), -1 none
};

// A moving part of a map: a group of pieces under one root of its own, so the map's transition
// leaves it to its own motion (MapPropSlide carries the group in and out with the map).
struct MapProp {
  enum class Kind { Conveyor, Floating, Rotator, Rope, Rain };
  Kind kind = Kind::Conveyor;
  std::string name;
  std::vector<MapPiece> pieces;   // platforms, floaters, the rotator's arms, the rope's hanging piece
  eng::Vec2 pos;                  // the rotator's pivot, the rope's anchor
  float speed = 2, xMaxPos = 28;  // conveyor
  float fromDegrees = 0, toDegrees = 360, seconds = 6;  // rotator
  bool pingPong = false;                                // rotator
  float top = 5, spawnRate = 0.6f;                      // rain
  int maxCubes = 24;                                    // rain
};

struct MapDefinition {
  std::string name;
  std::vector<MapPiece> pieces;
  std::vector<MapProp> props;
  std::vector<eng::Vec2> spawnPoints;
};

// One row of an ambient effect: particles that drift across the view; nearer rows are bigger
// and faster, which gives the effect its depth.
struct AmbientRow {
  float rate = 4;  // particles per second
  eng::Vec2 lifetime{4, 6}, size{0.1f, 0.2f};
  eng::Vec2 drift;           // mean velocity, world units per second
  float spread = 360;        // degrees around the drift's direction
  eng::Color first, second;  // each particle blends the two
  float alpha = 0.5f;
};

// A background or foreground effect of the map rotation: one is shown at a time.
struct AmbientEffect {
  std::string name;
  std::vector<AmbientRow> rows;  // the farthest first
};

// Where the fighters' invisible bounds stand: side walls just inside the arena's side edges, a
// ceiling under its top, and lower stretches of ceiling under the match's own display (the stage
// label, the pause button), so a fighter's body and health bar stay on the screen and off that
// display. Only fighters touch them; shots, blocks and the arena's pieces pass.
struct ArenaBoundsDefinition {
  struct Lowered {
    eng::Vec2 across;  // world x, left to right
    float ceiling = 0;
  };
  bool enabled = false;  // the file has bounds
  int layer = 11;
  float wallInset = 0.25f;  // the walls' faces this far inside the arena's side edges
  float ceiling = 4.1f;     // the ceiling's face, world height
  std::vector<Lowered> lowered;
};

struct MapLoadResult;

class MapData {
 public:
  int groundLayer = 8;
  ArenaBoundsDefinition bounds;
  std::vector<MapDefinition> maps;
  std::vector<AmbientEffect> backgrounds, foregrounds;

  static MapLoadResult Load(const std::string& path);
  static const MapData& Shared();  // loaded once from the assets folder
  // Registers one template per map, named after it, and the rain's falling block.
  static void RegisterTemplates();
  static void Build(const MapDefinition& def, int groundLayer, eng::Object& root);
  // One piece below `parent`: a sprite and a box collider, a body when it has a mass.
  static eng::Object& BuildPiece(const MapPiece& piece, int groundLayer, eng::Object& parent);
  // Reads one piece record (shared by the props' pieces); false after the first fault.
  static bool ReadPiece(eng::JsonFields& fields, MapPiece& piece);
  static constexpr const char* kRainCubeTemplate = "RainCube";
};

struct MapLoadResult {
  MapData data;
  std::string error;
  bool Ok() const { return error.empty(); }
};

}  // namespace game
