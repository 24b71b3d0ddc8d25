// Makes a shot's trail wider and longer-lived with the shot's damage (a 55-damage shot keeps the
// authored trail), and again after a bounce raises the damage.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class TrailRenderer;
}

namespace game {

class ScaleTrailFromDamage : public eng::Component {
 public:
  float startWidth = 0;
  float startTime = 0;
  int capVertices = 0;  // rounded end of the trail: 5 past 100 damage, 10 past 500
  eng::Ref<eng::TrailRenderer> trail;

  static float Factor(float damage) { return (damage / 55 + 1) * 0.5f; }
  void Rescale();

 protected:
  void Start() override;

 private:
  float Damage() const;
};

}  // namespace game
