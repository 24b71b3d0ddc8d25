// At start, fires the event of the highest threshold its object's scale has passed: bigger
// blasts (from bigger damage) can add bigger effects.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

struct ScaleEventInstace {
  eng::AuthoredEvent scaleEvent;
  float threshold = 1;
};

class ScaleEvent : public eng::Component {
 public:
  std::vector<ScaleEventInstace> events;

  // The entry chosen for a scale: the largest threshold strictly below it (the first of equals;
  // thresholds of 0 or less never), or -1.
  int Chosen(float scale) const;

 protected:
  void Start() override;
};

}  // namespace game
