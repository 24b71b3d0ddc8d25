// The follower steps with a fixed 0.03 s whatever the frame time, so its feel is authored
// per frame rather than per second.
#include "fighter/PlayerWobblePosition.h"

#include "fighter/BaseCharacter.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"

namespace game {

namespace {
constexpr float kStep = 0.03f;
}

void PlayerWobblePosition::Awake() {
  physicsPos = GetTransform().Position();
  data = GetInParent<BaseCharacter>();
}

void PlayerWobblePosition::Update() {
  if (!data) return;
  eng::Vec3 target = data->GetTransform().Position();
  if (prediction > 0 && data->playerVel) target += eng::Vec3{data->playerVel->velocity * prediction, 0};
  velocity += (target - physicsPos) * (kStep * spring);
  velocity -= velocity * (drag * kStep);
  physicsPos += velocity * (multiplier * kStep);
  GetTransform().SetPosition(physicsPos);
}

}  // namespace game
