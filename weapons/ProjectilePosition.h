// One candidate lob for the aim: the path a shot would take, and its point nearest the target.
#pragma once
#include <vector>

#include "platform/math/Vector.h"

namespace game {

struct ProjectilePosition {
  static constexpr int kSteps = 40;

  eng::Vec3 aimDir;
  std::vector<eng::Vec3> positions;
  eng::Vec3 bestResult;
  float bestDistance = 9999;
  float shootForce = 0;
  float gravity = 0;

  ProjectilePosition(eng::Vec3 dir, float force, float gravity_) : aimDir(dir), shootForce(force), gravity(gravity_) {}
  // Simulates kSteps frames of the current game frame time from `aimer`.
  void GenerateAllPositionsAndGetBestResult(eng::Vec3 aimer, eng::Vec3 target);
  void GenerateAllPositionsAndGetBestResult(eng::Vec3 aimer, eng::Vec3 target, float dt);
};

}  // namespace game
