// The fighter class of the roster: the hub plus its player id (0 is the human, 1 and 2 the
// computer fighters; the id is also the roster index and the spawn-point index).
#pragma once
#include "fighter/BaseCharacter.h"

namespace game {

class Player : public BaseCharacter {
 public:
  int playerID = 0;

  // Level, maximum health and health at the start of a match (and for computer fighters
  // again between rounds).
  void SetHealthStats();
  void AssignPlayerID(int id) { playerID = id; }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
