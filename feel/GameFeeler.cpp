// Receivers join the kick bus as soon as they exist.
#include "feel/GameFeeler.h"

#include "feel/GamefeelManager.h"

namespace game {

void GameFeeler::Awake() {
  GamefeelManager::RegisterGamefeeler(*this);
  OnAwake();
}

}  // namespace game
