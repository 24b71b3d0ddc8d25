// Two puffs at most every 0.02 s of game time, at the feet or at the wall being slid along.
#include "fighter/RunSmoke.h"

#include <cmath>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/render/ParticleEffect.h"

namespace game {

void RunSmoke::Awake() {
  data = GetInParent<BaseCharacter>();
  part = GetObject().Get<eng::ParticleEffect>();
}

void RunSmoke::Update() {
  if (!data || !part) return;
  // Emit sets this even when it throws no dust, so the smoothing below follows contact rather than
  // puffs.
  didTryToEmit = false;
  const eng::Vec2 v = data->Velocity();
  const eng::Vec3 self = data->GetTransform().Position();
  eng::Transform& t = GetTransform();
  if (data->isGrounded && std::fabs(v.x) > 5) {
    t.SetPosition({self.x, data->groundPos.y, 5});
    Emit();
  } else if (data->isWallGrab && std::fabs(data->wallPos.x - self.x) < 0.7f && v.Length() > 5) {
    t.SetPosition({data->wallPos.x, self.y, 5});
    Emit();
  }
  const float dt = TimeHandler::DeltaTime();
  // Runs after Emit, so a puff is aimed by earlier updates' motion. At dt 0.02 it closes 4% of the
  // gap to the velocity, or 20% toward zero.
  vel = eng::Lerp(vel, didTryToEmit ? eng::Vec3{v, 0} : eng::Vec3{}, dt * (didTryToEmit ? 2.f : 10.f));
}

void RunSmoke::Emit() {
  didTryToEmit = true;
  c += TimeHandler::DeltaTime();
  // Time gathers only in updates that call Emit: with steps of 0.016, the first returns and the
  // second, at 0.032, emits.
  if (c <= 0.02f) return;
  c = 0;
  GetTransform().LookAlong(vel);
  part->startSpeedMultiplier = 2 * data->Velocity().Length();
  part->Emit(2);
}

}  // namespace game
