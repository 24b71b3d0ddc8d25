// The fighters' invisible bounds: side walls and a ceiling fixed to the screen (not to the map, so a
// map change never moves them), on a layer of their own that nothing but a fighter's body meets.
// Fighters are pushed out of them like out of any wall, but never cling to them; a fighter some
// push left with its centre inside one (where the push-out finds no way back) is put back under it.
#pragma once
#include "match/MapData.h"
#include "platform/core/Component.h"

namespace eng {
class JsonFields;
}

namespace game {

class ArenaBounds : public eng::Component {
 public:
  // How thick every bound is: no throw carries a fighter through one in a step.
  static constexpr float kThickness = 10;

  ArenaBoundsDefinition definition;

  // Reads the optional object `field` of the maps file into `out`; false after a fault.
  static bool Read(eng::JsonFields& file, const char* field, ArenaBoundsDefinition& out);

 protected:
  // After the match controller measured the arena (it does so when it wakes).
  void Start() override;
  void FixedUpdate() override;

 private:
  void AddBox(const char* name, float left, float bottom, float right, float top);
  // The height of the ceiling's face over x.
  float CeilingAt(float x) const;
  float wall = 0;  // the walls' faces, either side of the centre
  bool built = false;
};

}  // namespace game
