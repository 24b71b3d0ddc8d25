// When the shot it rides on lands, leaves it where it is, fires its event and goes a little
// later.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class UnparentOnHit : public eng::Component {
 public:
  float destroyAfterSeconds = 2;
  eng::AuthoredEvent unparentEvent;
  bool done = false;

  void Unparent();

 protected:
  void Start() override;
};

}  // namespace game
