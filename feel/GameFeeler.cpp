// Receivers join the kick bus as soon as they exist, and leave it when they go.
#include "feel/GameFeeler.h"

#include "feel/GamefeelManager.h"

namespace game {

void GameFeeler::Awake() {
  GamefeelManager::RegisterGamefeeler(*this);
  OnAwake();
}

void GameFeeler::OnDestroy() { GamefeelManager::UnregisterGamefeeler(*this); }

}  // namespace game
