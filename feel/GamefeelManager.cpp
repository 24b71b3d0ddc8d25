// Kicks go to every live receiver in registration order.
#include "feel/GamefeelManager.h"

#include <algorithm>

#include "feel/GameFeeler.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"

namespace game {

void GamefeelManager::RegisterGamefeeler(GameFeeler& gameFeeler) {
  // The bus is part of the game scene; a receiver in a scene without one has nothing to join.
  if (GamefeelManager* manager = Find()) manager->m_GameFeelers.emplace_back(&gameFeeler);
}

void GamefeelManager::UnregisterGamefeeler(GameFeeler& gameFeeler) {
  GamefeelManager* manager = Find();
  if (!manager) return;
  auto& list = manager->m_GameFeelers;
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const eng::Ref<GameFeeler>& r) { return !r || r.Is(&gameFeeler); }),
      list.end());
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

void GamefeelManager::AddUIGameFeelOverTime(float amount, float time) {
  if (time > 0) StartTask(UIGameFeelOverTime(amount, time));
}

eng::Task GamefeelManager::UIGameFeelOverTime(float amount, float time) {
  const float start = time;
  float t = time;
  eng::Rng& rng = eng::Rng::Cosmetic();
  while (t > 0) {
    const float u = eng::Time::unscaledDeltaTime;
    const eng::Vec2 r = rng.OnUnitSphere().xy();
    AddUIGameFeel(r * (amount * u * t / start));
    t -= u;
    co_await eng::NextFrame{};
  }
}

}  // namespace game
