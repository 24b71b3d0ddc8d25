// Relays the fighter's gun's shots to an authored event: once per projectile, or once per attack.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class BaseCharacter;
class Gun;

class AttackTrigger : public eng::Component {
 public:
  bool triggerOnEveryShot = true;
  eng::Event<> triggerEvent;
  eng::Ref<BaseCharacter> data;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  eng::Ref<Gun> gun;
  eng::Subscription shootSub = 0, attackSub = 0;
};

}  // namespace game
