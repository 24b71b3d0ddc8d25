// Relays every revive of the fighter above to authored reactions.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class RespawnEvent : public eng::Component {
 public:
  eng::AuthoredEvent reviveEvent;

  void DoEvent() { reviveEvent.Invoke(); }

 protected:
  void Start() override;
};

}  // namespace game
