// What the command line fixes about the game for a whole run, so a test, a picture or a balance
// row plays what it asks for instead of hunting for a seed: the arena every match opens on
// (--map) and the cards every pick offers (--offer).
#pragma once
#include <string>

namespace eng {
struct Options;
}

namespace game {

class GameController;
class MapController;

class RunChoices {
 public:
  // One line saying what is wrong and naming what is known; empty when the choices are sound.
  // Needs the game's data read.
  static std::string Check(const eng::Options& options);
  // Hands the choices of the run in progress to a new game scene's map rotation and match.
  static void Apply(MapController& maps, GameController& match);
};

}  // namespace game
