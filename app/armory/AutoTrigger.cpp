/*
 * Holds down the trigger of one rack gun during a short window that repeats on engine time,
 * forwarding the gun's own current charge.
 */
#include "app/armory/AutoTrigger.h"

#include <cmath>

#include "platform/core/Time.h"
#include "weapons/Gun.h"

namespace armory {

void AutoTrigger::Update() {
  const double t = eng::Time::time - firstVolley;
  if (t < 0 || std::fmod(t, volleyEvery) > volleyLength) return;
  if (game::Gun* g = gun.Get()) g->Attack(g->currentCharge, false, 1, 1, true);
}

}  // namespace armory
