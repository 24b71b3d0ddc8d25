#include "app/armory/AutoTrigger.h"

#include "weapons/Gun.h"

namespace armory {

void AutoTrigger::Update() {
  if (game::Gun* g = gun.Get()) g->Attack(g->currentCharge, false, 1, 1, true);
}

}  // namespace armory
