// The scenes of the game and where each starts.
#include "app/GameSetup.h"

#include "platform/core/World.h"

namespace game {

void RegisterGame() {
  eng::Scenes::Register("startup", [](eng::World& w) { w.CreateObject("GameLoader"); });
}

}  // namespace game
