// The fighters' invisible bounds: side walls and a ceiling fixed to the screen (not to the map, so a
// map change never moves them), on a layer of their own that nothing but a fighter's body meets.
// Fighters are pushed out of them like out of any wall, but never cling to them.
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

 private:
  void AddBox(const char* name, float left, float bottom, float right, float top);
};

}  // namespace game
