// Fires an authored event when its object goes, except while the game is quitting (when the
// objects it would make could not live).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class DestroyEvent : public eng::Component {
 public:
  eng::AuthoredEvent deathEvent;
  bool m_isQuitting = false;

 protected:
  void OnApplicationQuit() override { m_isQuitting = true; }
  void OnDestroy() override;
};

}  // namespace game
