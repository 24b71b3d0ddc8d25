#include "weapons/DelayEvent.h"

namespace game {

void DelayEvent::Start() {
  if (autoStart) Go();
}

void DelayEvent::Go() { waits.push_back(StartTask(Wait())); }

eng::Task DelayEvent::Wait() {
  co_await eng::Seconds{time};
  DoEvent();
}

void DelayEvent::DoEvent() {
  // This wait is among them; it is stopped after its last step.
  std::vector<eng::TaskHandle> running;
  running.swap(waits);
  for (eng::TaskHandle& h : running) StopTask(h);
  delayedEvent.Invoke();
}

}  // namespace game
