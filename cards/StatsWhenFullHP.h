// A card effect on the fighter: its gun hits harder while its health is near full. The factor
// is the fighter's accumulated damage bonus; a later pick raising it re-applies it once.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class BaseCharacter;
class Gun;

class StatsWhenFullHP : public eng::Component {
 public:
  bool playSound = false;  // not read
  float healthThreshold = 0.9f;
  eng::Ref<BaseCharacter> data;
  bool isOn = false;
  bool active = false;
  bool flag = false;

  // A card changed the damage bonus: the next frame applies the new factor.
  void Active() { active = true; }
  // The factor on the gun now (1 when off).
  float AppliedFactor() const { return appliedFactor; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Undo();
  float appliedFactor = 1;
  eng::Ref<Gun> appliedTo;  // a new gun (a computer fighter's next round) starts without it
  eng::Subscription sub = 0;
};

}  // namespace game
