// Homing: switches on while an opponent lies ahead of where its owner is moving (within 70°),
// off when none does or the owner stands still, and says when the target changes. What turns
// toward the target hangs on its authored events.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class Player;

class Chase : public eng::Component {
 public:
  eng::AuthoredEvent turnOnEvent, turnOffEvent, switchTargetEvent;
  eng::Ref<Player> player;
  bool isOn = false;
  eng::Ref<Player> currentTarget;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
