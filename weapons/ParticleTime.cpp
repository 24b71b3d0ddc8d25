/*
 * Start remembers the effect's own simulation speed and Update multiplies it by the time scale, so
 * a speed of 2 at scale 0.25 plays at 0.5.
 */
#include "weapons/ParticleTime.h"

#include "common/TimeHandler.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleEffect.h"

namespace game {

void ParticleTime::Start() {
  main = GetInParent<eng::ParticleEffect>();
  if (eng::ParticleEffect* p = main.Get()) startTime = p->simulationSpeed;
}

void ParticleTime::Update() {
  if (eng::ParticleEffect* p = main.Get()) p->simulationSpeed = startTime * TimeHandler::TimeScale();
}

}  // namespace game
