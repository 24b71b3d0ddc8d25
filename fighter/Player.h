// The fighter class of the roster: the hub plus its player id (0 is the human, the others the
// computer fighters; the id is also the roster index and the spawn-point index) and its off-hand.
#pragma once
#include "fighter/BaseCharacter.h"

namespace game {

class Player : public BaseCharacter {
 public:
  int playerID = 0;
  // A computer fighter's off-hand ability (a position of the off-hand list): drawn when the
  // fighter is created and again at each arena's card deal; not saved. The human's is the saved
  // choice instead, so this is not read for it.
  int offHandId = 0;

  // The off-hand this fighter uses: the saved choice for the human, its own draw for a computer.
  int OffHandId() const;
  // The same for any fighter; one that is not of the roster counts as the human.
  static int OffHandOf(const BaseCharacter* fighter);

  // Level, maximum health and health at the start of a match (and for computer fighters
  // again between rounds).
  void SetHealthStats();
  void AssignPlayerID(int id) { playerID = id; }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
