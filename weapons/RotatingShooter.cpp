#include "weapons/RotatingShooter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/Gun.h"

namespace game {

int RotatingShooter::Rounds(float attackSpeed) {
  if (!(attackSpeed > 0)) return 5;
  return std::clamp(eng::RoundHalfEven(0.5f / attackSpeed), 1, 5);
}

void RotatingShooter::Start() {
  gun = Get<Gun>();
  if (disableTrailRenderer) {
    if (auto* trail = GetObject().Root().GetInChildren<eng::TrailRenderer>(true)) trail->SetEnabled(false);
  }
}

void RotatingShooter::Attack() {
  // No shots asked for means no ring, rather than a ring of infinitely wide gaps.
  if (bulletsToFire <= 0) return;
  currentBulletsToFire = bulletsToFire;
  degreesPerBullet = 360.f / static_cast<float>(bulletsToFire);
  StartTask(AttackSequence());
}

eng::Task RotatingShooter::AttackSequence() {
  if (!gun) gun = Get<Gun>();
  const int rounds = gun ? Rounds(gun->attackSpeed) : 1;
  eng::Transform& tr = GetTransform();
  for (int r = 0; r < rounds; ++r) {
    for (int k = currentBulletsToFire; k >= 1; --k) {
      // A turn in the play plane, so the ring lies where the fight is.
      tr.SetLocalRotation(eng::Quat::Euler(0, 0, degreesPerBullet * static_cast<float>(k)));
      if (Gun* g = gun.Get()) g->Attack(g->currentCharge, true, 1, 1, false);
    }
    co_await eng::Seconds{0.1f};
  }
  tr.SetLocalRotation(eng::Quat::Identity());
  co_await eng::NextFrame{};
  if (destroyAfterAttack) GetWorld().Destroy(GetObject().Root());
}

}  // namespace game
