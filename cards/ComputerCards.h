// The computer fighters' cards between rounds: a new off-hand draw, their earlier cards put
// again onto the new gun they were just given, and one new card drawn from the catalogue.
#pragma once
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace game {

class Player;

class ComputerCards {
 public:
  // For a computer fighter already revived and re-armed; `previous` gains the new card.
  static void Deal(Player& ai, const std::vector<std::string>& catalogue, std::vector<std::string>& previous);
  // Applies one card template to the fighter at `rosterIndex` (only its gun and magazine parts
  // when `onlyWeapon`). False when there is no such template.
  static bool Apply(eng::World& world, const std::string& card, int rosterIndex, bool onlyWeapon);
};

}  // namespace game
