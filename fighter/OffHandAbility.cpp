#include "fighter/OffHandAbility.h"

#include <cmath>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/Aim.h"
#include "weapons/DestroyEvent.h"
#include "weapons/FollowScale.h"
#include "weapons/FollowTransform.h"
#include "weapons/Gun.h"
#include "weapons/RotatingShooter.h"
#include "weapons/SpawnObjects.h"

namespace game {

void OffHandAbility::Awake() {
  if (!data) data = GetInParent<BaseCharacter>();
}

const BaseCharacter* OffHandAbility::Target() const {
  const PlayerManager* roster = PlayerManager::Instance();
  const Player* self = data ? data->GetPlayer() : nullptr;
  if (!roster || !self) return nullptr;
  // A computer fighter's one opponent is the human, as for the ice storm.
  if (self->playerID != 0) {
    const Player* human = roster->GetPlayerWithID(0);
    return human && !human->dead ? human : nullptr;
  }
  const BaseCharacter* best = nullptr;
  float bestDistance = 0;
  const eng::Vec2 at = data->GetTransform().Position().xy();
  for (const Player* p : roster->GetPlayersNotInID(0, true)) {
    const float d = eng::Vec2::Distance(at, p->GetTransform().Position().xy());
    if (best && d >= bestDistance) continue;
    best = p;
    bestDistance = d;
  }
  return best;
}

bool OffHandAbility::ArcClear(eng::Vec2 from, eng::Vec2 velocity, float flightTime) const {
  if (!eng::Physics2D::HasCurrent() || !data) return true;
  // Up to where it comes down on the target, whose floor it may graze.
  constexpr int kSteps = 16;
  const float until = flightTime * 0.85f;
  eng::Vec2 last = from;
  for (int i = 1; i <= kSteps; ++i) {
    const float t = until * static_cast<float>(i) / kSteps;
    const eng::Vec2 p = from + velocity * t + eng::Vec2{0, -0.5f * lobGravity * t * t};
    const eng::Vec2 step = p - last;
    if (eng::Physics2D::Raycast(last, step, step.Length(), data->groundMask)) return false;
    last = p;
  }
  return true;
}

bool OffHandAbility::LobAt(eng::Vec2 from, eng::Vec2 to, eng::Vec2& direction, float& speedFactor) const {
  const float dx = std::abs(to.x - from.x), dy = to.y - from.y;
  if (!(lobSpeed > 0) || !(lobGravity > 0) || dx < 0.5f) return false;
  const float side = to.x >= from.x ? 1.f : -1.f;
  // The authored angle first, then flatter arcs (under a ledge) and steeper ones (onto a height):
  // the first arc the arena leaves open wins; with none open, the first that reaches.
  const float angles[] = {lobAngle, 45, 30, 20, 70, 80};
  bool found = false;
  for (float angle : angles) {
    const float a = angle * eng::kDeg2Rad;
    const float c = std::cos(a), rise = dx * std::tan(a) - dy;
    if (rise <= 0) continue;
    // x = v cos(a) t and y = v sin(a) t - g t² / 2 pass through (dx, dy).
    const float v = std::sqrt(lobGravity * dx * dx / (2 * c * c * rise));
    if (v > lobSpeed * maxLobSpeedFactor) continue;
    const eng::Vec2 dir{side * c, std::sin(a)};
    const bool clear = ArcClear(from, dir * v, dx / (v * c));
    if (!found || clear) {
      direction = dir;
      speedFactor = v / lobSpeed;
      found = true;
    }
    if (clear) return true;
  }
  return found;
}

void OffHandAbility::Deploy(eng::Object& made) {
  if (!data) return;
  eng::Object& fighter = data->GetObject();
  made.GetTransform().SetPosition(fighter.GetTransform().TransformPoint(deployAt));
  if (auto* follow = made.Get<FollowTransform>()) follow->target = &fighter;
  if (auto* scale = made.Get<FollowScale>()) scale->target = &fighter;
  auto* gone = made.Get<DestroyEvent>();
  if (!gone) return;
  std::vector<eng::Ref<eng::SpriteRenderer>> picture;
  for (eng::SpriteRenderer* sr : GetObject().GetAllInChildren<eng::SpriteRenderer>(true)) {
    if (!sr->Enabled()) continue;
    sr->SetEnabled(false);
    picture.emplace_back(sr);
  }
  gone->deathEvent.Add(
      [picture] {
        for (const eng::Ref<eng::SpriteRenderer>& r : picture)
          if (eng::SpriteRenderer* sr = r.Get()) sr->SetEnabled(true);
      },
      this);
}

void OffHandAbility::Use() {
  if (!data || !GetObject().ActiveInHierarchy()) return;
  HealthHandler* health = data->healthHandler;
  switch (kind) {
    case Kind::Block:
      if (health) health->Block();
      break;
    case Kind::IceStorm:
      if (health) health->IceStorm();
      break;
    case Kind::Medic:
      if (health) health->Medic();
      break;
    case Kind::Bombard:
      if (Gun* gun = GetInChildren<Gun>()) {
        const Aim* aim = data->GetObject().Get<Aim>();
        eng::Vec2 dir =
            aim && aim->aimDirection.xy().SqrLength() > 0 ? aim->aimDirection.xy().Normalized() : eng::Vec2{1, 0};
        dir = (dir + eng::Vec2{0, lobUp}).Normalized();
        float speed = 1;
        // Shells thrown along the aim sail over a nearby opponent or hit the ledge above: arc
        // them down onto the nearest one instead.
        if (const BaseCharacter* target = Target())
          LobAt(gun->GetTransform().Position().xy(), target->GetTransform().Position().xy(), dir, speed);
        gun->GetTransform().PointUpAlong(eng::Vec3{dir, 0});
        const float authored = gun->projectileSpeed;
        gun->projectileSpeed = authored * speed;
        gun->Attack(gun->currentCharge, true, 1, 1, false);
        gun->projectileSpeed = authored;
      }
      break;
    case Kind::Ring:
      if (RotatingShooter* ring = GetInChildren<RotatingShooter>()) ring->Attack();
      // Then it throws out a turret that fires a second ring a moment later.
      if (SpawnObjects* spawn = GetInChildren<SpawnObjects>()) {
        const eng::Subscription placing = spawn->SpawnedAction.Add([this](eng::Object& made) { Deploy(made); });
        spawn->Spawn();
        spawn->SpawnedAction.Remove(placing);
      }
      break;
  }
}

}  // namespace game
