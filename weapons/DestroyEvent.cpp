/*
 * Invokes the event on destruction unless the quit callback came first.
 */
#include "weapons/DestroyEvent.h"

namespace game {

void DestroyEvent::OnDestroy() {
  if (!m_isQuitting) deathEvent.Invoke();
}

}  // namespace game
