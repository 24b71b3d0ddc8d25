// Holds a rack gun's trigger down every frame; the gun decides when it fires.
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

 protected:
  void Update() override;
};

}  // namespace armory
