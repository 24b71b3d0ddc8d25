// Registers the game's scenes and templates with the engine.
#pragma once
#include <string>

namespace game {
// Returns the first fault in the authored data, or an empty string.
std::string RegisterGame();
}  // namespace game
