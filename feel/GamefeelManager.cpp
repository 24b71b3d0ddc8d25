// Kicks go to every live receiver in registration order.
#include "feel/GamefeelManager.h"

#include "feel/GameFeeler.h"

namespace game {

void GamefeelManager::RegisterGamefeeler(GameFeeler& gameFeeler) {
  // The bus is part of the game scene; a receiver in a scene without one has nothing to join.
  if (GamefeelManager* manager = Find()) manager->m_GameFeelers.emplace_back(&gameFeeler);
}

void GamefeelManager::GameFeel(eng::Vec2 directionForce) {
  if (GamefeelManager* manager = Find()) manager->AddGameFeel(directionForce);
}

void GamefeelManager::AddGameFeel(eng::Vec2 directionForce) {
  // By index: a receiver may register another one from inside its handler.
  for (size_t i = 0; i < m_GameFeelers.size(); ++i) {
    if (GameFeeler* feeler = m_GameFeelers[i].Get()) feeler->OnGameFeel(directionForce);
  }
}

void GamefeelManager::AddUIGameFeel(eng::Vec2 directionForce) {
  for (size_t i = 0; i < m_GameFeelers.size(); ++i) {
    if (GameFeeler* feeler = m_GameFeelers[i].Get()) feeler->OnUIGameFeel(directionForce);
  }
}

}  // namespace game
