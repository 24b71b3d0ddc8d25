// Arena fractions, the warning margin, and the throw-back at most every 0.1 s while outside.
#include "fighter/OutOfBoundsHandler.h"

#include <algorithm>

#include "common/ArenaView.h"
#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/HealthHandler.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"

namespace game {

namespace {
void PlayAt(const eng::Ref<eng::ParticleEffect>& p) {
  if (p) p->Play();
}
}  // namespace

void OutOfBoundsHandler::Start() {
  eng::Transform& t = GetTransform();
  t.SetPosition({0, 200, 0});
  data = t.Root().GetObject().Get<BaseCharacter>();
  mainCam = eng::Camera::Main();
  t.SetParent(nullptr);
  // The visible arena, as the match controller measured it from the camera when it woke.
  const eng::Vec2 half = ArenaView::HalfSize();
  xCam = half.x;
  yCam = half.y;
}

void OutOfBoundsHandler::LateUpdate() {
  BaseCharacter* d = data.Get();
  if (!d) {
    GetWorld().Destroy(GetObject());
    return;
  }
  if (!d->playerVel || !d->playerVel->simulated || !d->isPlaying) return;
  // Without a known arena every position would count as outside.
  if (xCam <= 0 || yCam <= 0) return;
  const eng::Vec3 pos = d->GetTransform().Position();
  const float fx = eng::InverseLerp(-xCam, xCam, pos.x);
  const float fy = eng::InverseLerp(-yCam, yCam, pos.y);
  vector = {std::clamp(fx, 0.f, 1.f), std::clamp(fy, 0.f, 1.f), 0};
  outOfBounds = almostOutOfBounds = false;
  const float x = vector.x, y = vector.y;
  if (x <= 0 || x >= 1 || y >= 1 || y <= 0) {
    outOfBounds = true;
  } else {
    const float p = warningPercentage;
    if (x < p || x > 1 - p || y < p || y > 1 - p) {
      almostOutOfBounds = true;
      if (x < p) vector.x = 0;
      if (x > 1 - p) vector.x = 1;
      if (y < p) vector.y = 0;
      if (y > 1 - p) vector.y = 1;
    }
  }
  counter += TimeHandler::DeltaTime();
  if (almostOutOfBounds && !d->dead) {
    PlaceHandler();
    if (counter > 0.1f) {
      counter = 0;
      PlayAt(warning);
    }
  }
  if (outOfBounds && !d->dead) {
    d->sinceGrounded = 0;
    PlaceHandler();
    if (counter > 0.1f) {
      counter = 0;
      const eng::Vec2 up = GetTransform().Up().xy();
      const float mass = d->playerVel->mass;
      if (d->block && d->block->IsBlocking()) {
        PlayAt(shieldBurst);
        PlayAt(shieldWall);
        PlayAt(shieldBurstBig);
        d->sinceGrounded = 0;
        d->playerVel->velocity = {};
        if (d->healthHandler) d->healthHandler->CallTakeForce(up * (100 * mass), ForceMode::Impulse, false, true, 0);
        d->GetTransform().SetPosition(GetTransform().Position());
      } else {
        PlayAt(burst);
        PlayAt(wall);
        PlayAt(burstBig);
        d->sinceGrounded = 0;
        if (d->healthHandler) d->healthHandler->CallTakeForce(up * (50 * mass), ForceMode::Impulse, false, true, 0);
      }
    }
  }
}

void OutOfBoundsHandler::PlaceHandler() {
  eng::Transform& t = GetTransform();
  t.SetPosition({eng::Lerp(-xCam, xCam, vector.x), eng::Lerp(-yCam, yCam, vector.y), 0});
  eng::Vec3 up = t.Position() - data->GetTransform().Position();
  // A fighter exactly on the edge gives no direction of its own: it is pushed straight in.
  if (up.SqrLength() < 1e-8f) {
    auto inward = [](float f) { return f <= 0 ? 1.f : f >= 1 ? -1.f : 0.f; };
    up = {inward(vector.x), inward(vector.y), 0};
  }
  // Up points from the fighter back into the arena when outside, toward the edge in the margin.
  t.PointUpAlong(up);
}

}  // namespace game
