// The "game" scene: the match controller and its helpers, the roster, the map rotation, the
// match display and the on-screen controls.
#pragma once
#include <string>

namespace eng {
class World;
}

namespace game {

void BuildGameScene(eng::World& world);
// Arrives in a scene as the loading screen would: "game" starts its first map, "menu" opens
// the main menu.
void OpenScene(eng::World& world, const std::string& scene);

}  // namespace game
