// Receiver of the game-feel kicks; registers itself with the scene's kick bus when created and
// leaves it when destroyed.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace game {

class GameFeeler : public eng::Component {
 public:
  virtual void OnGameFeel(eng::Vec2 feelDirection) = 0;
  virtual void OnUIGameFeel(eng::Vec2 feelDirection) = 0;
  virtual void OnAwake() {}

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
