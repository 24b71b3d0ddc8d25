// The kick bus: shots, hits, landings, blocks and deaths send a directional kick that every
// registered receiver turns into motion.
#pragma once
#include <vector>

#include "common/SingletonBehavior.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/math/Vector.h"

namespace game {

class GameFeeler;

class GamefeelManager : public SingletonBehavior<GamefeelManager> {
 public:
  std::vector<eng::Ref<GameFeeler>> m_GameFeelers;

  // Without a manager in the scene nothing is registered.
  static void RegisterGamefeeler(GameFeeler& gameFeeler);
  // A destroyed receiver leaves the list, so a long match never piles up dead entries.
  static void UnregisterGamefeeler(GameFeeler& gameFeeler);
  // A kick with no manager in the scene goes nowhere.
  static void GameFeel(eng::Vec2 directionForce);
  void AddGameFeel(eng::Vec2 directionForce);
  void AddUIGameFeel(eng::Vec2 directionForce);
  // Random interface kicks of `amount` that fade to nothing over `time` seconds of real time.
  void AddUIGameFeelOverTime(float amount, float time);

 private:
  eng::Task UIGameFeelOverTime(float amount, float time);
};

}  // namespace game
