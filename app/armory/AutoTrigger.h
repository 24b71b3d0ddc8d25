// Pulls a rack gun's trigger in volleys: every rack gun at the same moments, so one picture shows
// all of their shots leaving together. The gun decides whether it fires.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {
class Gun;
}

namespace armory {

class AutoTrigger : public eng::Component {
 public:
  eng::Ref<game::Gun> gun;
  float firstVolley = 0.5f;   // engine seconds
  float volleyEvery = 1.5f;   // longer than every cooldown, so each gun joins every volley
  float volleyLength = 0.3f;  // the trigger is held this long, for guns that fire in bursts

 protected:
  void Update() override;
};

}  // namespace armory
