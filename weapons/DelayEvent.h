// Fires an authored event a while after it is started (at once on its first frame when set to
// start by itself). Starting it again during a wait runs a second wait; the first to end fires
// and cancels the other, so the event fires once.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class DelayEvent : public eng::Component {
 public:
  eng::AuthoredEvent delayedEvent;
  float time = 1;
  bool autoStart = false;  // `auto` in the authored data

  void Go();
  void DoEvent();

 protected:
  void Start() override;

 private:
  eng::Task Wait();
  std::vector<eng::TaskHandle> waits;
};

}  // namespace game
