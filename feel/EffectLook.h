// The authored look of the fight's effects (assets/match/effects.json): muzzle flashes, impact
// sparks on walls and on fighters, landing puffs and the layered backdrop behind the arenas, every
// colour a name from the game's palette, checked at load.
#pragma once
#include <string>
#include <vector>

#include "common/TuningFile.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace game {

// One burst of particles.
struct BurstLook {
  int count = 8;
  eng::Vec2 speed{1, 3};       // world units per second, min and max
  eng::Vec2 size{0.1f, 0.2f};  // world units
  eng::Vec2 seconds{0.1f, 0.3f};
  float spread = 360;                                                    // degrees around the burst's direction
  float gravity = 0;                                                     // world units per second squared, up
  float drag = 0;                                                        // fraction of speed lost per second
  eng::Color first = eng::Color::White(), second = eng::Color::White();  // each particle blends the two
};

// A row of silhouettes behind the arena; the first layer is the farthest.
struct BackdropLayer {
  enum class Shape { Hills, Towers };
  Shape shape = Shape::Hills;
  eng::Color color;  // already blended towards the haze
  float base = -3;   // world y of the layer's flat bottom edge, above which its shapes rise
  float height = 2;  // tallest shape above the base
  float width = 3;   // one shape's width
  int seed = 1;      // picks the row's heights; fixed, so every match shows the same skyline
};

// Its callers know the loaded record as the look.
template <class Look>
struct EffectLookLoadResult {
  Look look;
  std::string error;  // empty when the file was good; "<file>: <field>: <problem>" otherwise
  bool Ok() const { return error.empty(); }
};

struct EffectLook : TuningFile<EffectLook, EffectLookLoadResult> {
  static constexpr const char* kFile = "match/effects.json";
  static constexpr const char* kName = "EffectLook";

  BurstLook muzzleFlash, wallSparks, fighterSparks, landPuff;
  BurstLook deathChunks, deathPuff, deathFlash;  // a death: chunks in the fighter's colour, smoke, a flash
  eng::Color skyTop, skyBottom;                  // the backdrop's gradient
  int skyBands = 8;
  std::vector<BackdropLayer> layers;

  static std::string ReadFile(const std::string& file, EffectLook& out);
};

// A palette colour by its name in the data ("sky", "accentYellow", ...).
bool PaletteColorByName(const std::string& name, eng::Color& out);

}  // namespace game
