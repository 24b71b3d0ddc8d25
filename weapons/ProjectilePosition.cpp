/*
 * Steps a lob forward through kSteps fixed time steps, recording the points passed and keeping the
 * one nearest the target in bestResult.
 */
#include "weapons/ProjectilePosition.h"

#include "common/TimeHandler.h"

namespace game {

void ProjectilePosition::GenerateAllPositionsAndGetBestResult(eng::Vec3 aimer, eng::Vec3 target) {
  GenerateAllPositionsAndGetBestResult(aimer, target, TimeHandler::DeltaTime());
}

void ProjectilePosition::GenerateAllPositionsAndGetBestResult(eng::Vec3 aimer, eng::Vec3 target, float dt) {
  eng::Vec3 v = aimDir * shootForce;
  eng::Vec3 p = aimer;
  positions.reserve(positions.size() + kSteps);
  for (int i = 0; i < kSteps; ++i) {
    // Velocity changes before position, so with gravity 30 and dt 0.02 the first step already
    // falls 0.012 below the straight line.
    v += eng::Vec3{0, -gravity, 0} * dt;
    p += v * dt;
    const float d = eng::Vec3::Distance(p, target);
    // Strictly nearer: of two equal points the earlier one stays.
    if (d < bestDistance) {
      bestResult = p;
      bestDistance = d;
    }
    positions.push_back(p);
  }
}

}  // namespace game
