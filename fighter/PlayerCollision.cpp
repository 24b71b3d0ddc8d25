// Circle push-out with spring and friction, wall grabs, the pass-through ray and wall bounces.
#include "fighter/PlayerCollision.h"

#include <algorithm>
#include <cmath>

#include "common/ArenaView.h"
#include "common/TimeHandler.h"
#include "feel/GamefeelManager.h"
#include "fighter/BaseCharacter.h"
#include "fighter/HealthHandler.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace game {

void PlayerCollision::Awake() {
  cirCol = Get<eng::BoxCollider2D>();
  vel = Get<PlayerVelocity>();
  data = Get<BaseCharacter>();
  // The first pass-through ray starts where the fighter was made, not at the world origin.
  lastPos = GetTransform().Position().xy();
}

float PlayerCollision::Radius() const {
  const float height = cirCol ? cirCol->Size().y + 2 * cirCol->EdgeRadius() : 1.f;
  return height * 0.5f * GetTransform().LocalScale().x;
}

bool PlayerCollision::CameFromOutside() const {
  const eng::Vec2 half = ArenaView::HalfSize();
  return half.x > 0 && half.y > 0 && (std::fabs(lastPos.x) > half.x || std::fabs(lastPos.y) > half.y);
}

void PlayerCollision::PassThrough(const eng::Collider2D& piece, eng::Vec2 pos, eng::Vec2 dir) {
  // The far face: the first surface of the piece met coming back along the motion from beyond it.
  constexpr float kReach = 40;
  const eng::Vec2 from = pos + dir * kReach;
  const eng::RaycastHit2D* exit = nullptr;
  auto hits = eng::Physics2D::RaycastAll(from, -dir, kReach, mask);
  for (const eng::RaycastHit2D& hit : hits)
    if (hit.collider == &piece && (!exit || hit.distance < exit->distance)) exit = &hit;
  if (exit) vel->SetPosition(exit->point + exit->normal * (Radius() * 0.75f));
}

bool PlayerCollision::IsFlying() const { return data && data->healthHandler && data->healthHandler->flyingFor > 0; }

void PlayerCollision::CheckGoThroughWall(bool frozen) {
  const eng::Vec2 pos = GetTransform().Position().xy();
  const eng::Vec2 motion = pos - lastPos;
  const float length = motion.Length();
  if (length <= 0) return;
  eng::Object& root = GetObject().Root();
  const eng::RaycastHit2D* nearest = nullptr;
  const eng::RaycastHit2D* solid = nullptr;   // the nearest piece of the arena (no zone, no fighter)
  const eng::RaycastHit2D* holder = nullptr;  // a piece met on the way that holds the new centre
  auto hits = eng::Physics2D::RaycastAll(lastPos, motion, length, mask);
  for (const eng::RaycastHit2D& hit : hits) {
    if (!hit.object || &hit.object->Root() == &root) continue;
    // Only surfaces the motion goes into.
    if (eng::Angle(hit.normal, motion) < 90) continue;
    if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    const bool piece = (!hit.collider || !hit.collider->IsTrigger()) && !hit.object->Root().Get<BaseCharacter>();
    if (!piece) continue;
    if (!solid || hit.distance < solid->distance) solid = &hit;
    if (hit.collider && hit.collider->OverlapPoint(pos)) holder = &hit;
  }
  // The centre went into a piece in one step (a hard push, a fast throw) and ended inside it, or
  // inside one behind it (through a tower's face into the floor it stands on), where the push-out
  // finds no way back (the nearest point of a piece to a centre inside it is the centre itself):
  // it is put back against the first surface it went in by, and a fighter not flying stops going
  // into it. A centre that came out beyond a thin piece, in the open, is left there. One coming
  // back from outside the screen is carried on out of the far side of the piece that holds it
  // instead: put back, a fighter thrown up at the underside of the floor it fell through stayed
  // under it for good.
  if (holder && solid && !frozen) {
    if (CameFromOutside()) {
      PassThrough(*holder->collider, pos, motion / length);
    } else {
      vel->SetPosition(solid->point + solid->normal * (Radius() * 0.75f));
      const float into = eng::Vec2::Dot(vel->velocity, solid->normal);
      if (!IsFlying() && into < 0) vel->velocity -= solid->normal * into;
    }
  }
  if (nearest && IsFlying()) DoBounce(nearest->point, nearest->normal);
}

void PlayerCollision::FixedUpdate() {
  if (!vel || !data) return;
  const bool frozen = !vel->simulated && vel->isKinematic;
  if (checkForGoThroughWall && ignoreWallFor <= 0) CheckGoThroughWall(frozen);
  --ignoreWallFor;
  eng::Transform& t = GetTransform();
  lastPos = t.Position().xy();
  const float r = Radius();
  const float r2 = r * 0.75f;
  const float ts = TimeHandler::TimeScale();
  eng::Object& root = GetObject().Root();
  for (eng::Collider2D* col : eng::Physics2D::OverlapCircleAll(lastPos, r, mask)) {
    // Triggers are zones, not surfaces.
    if (!col || col->IsTrigger() || &col->GetObject().Root() == &root) continue;
    const eng::Vec2 pos = t.Position().xy();
    const eng::Vec2 p = eng::Physics2D::ClosestPoint(pos, *col);
    const float d = (pos - p).Length();
    const eng::Vec2 n = (pos - p).Normalized();
    const float g = std::clamp(r - d, 0.f, 10.f);
    const float c = std::clamp(r2 - d, 0.f, 10.f);
    if (!frozen) {
      // Only the inner circle is pushed out, so the body may rest a little inside the outer one.
      vel->SetPosition(pos + n * c);
      const eng::Vec3 move = data->movement ? data->movement->moveDirection : eng::Vec3{};
      const bool grabbable = !(eng::LayerBit(col->Layer()) & slideMask);
      if (grabbable && std::fabs(n.y) < 0.45f && std::fabs(move.x) > 0.1f && eng::Angle(move.xy(), n) > 90)
        data->TouchWall(n, {p, 0});
      vel->velocity += n * (g * 10 * ts);
      vel->velocity -= vel->velocity * (g * ts);
    }
    if (BaseCharacter* other = col->GetObject().Root().Get<BaseCharacter>())
      collideWithPlayerAction.Invoke(p, n * g, other);
    if (IsFlying()) DoBounce(p, n);
  }
  lastPos = t.Position().xy();
}

void PlayerCollision::DoBounce(eng::Vec2 /*point*/, eng::Vec2 normal) {
  const eng::Vec2 v = vel->velocity;
  // Already leaving the surface.
  if (eng::Angle(v, normal) < 90 || isBounce) return;
  if (v.Length() <= bounceTreshold) return;
  StartTask(IDoBounce(v - normal * (2 * eng::Vec2::Dot(v, normal))));
}

eng::Task PlayerCollision::IDoBounce(eng::Vec2 targetVel) {
  isBounce = true;
  const eng::Vec2 dir = targetVel.Normalized();
  if (data->healthHandler)
    data->healthHandler->CallTakeDamage(dir * 5, 0, GetTransform().Position().xy(), nullptr, nullptr, true);
  GamefeelManager::GameFeel(dir * 4);
  // The fighter keeps flying into the wall for a moment before it rebounds.
  co_await eng::Seconds{0.25f};
  vel->velocity = targetVel;
  isBounce = false;
}

}  // namespace game
