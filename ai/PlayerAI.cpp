// The computer fighter's frame: target, path, distance keeping, shield, fire and aim, all on the
// game clock.
#include "ai/PlayerAI.h"

#include <algorithm>
#include <cmath>

#include "ai/AimHandicap.h"
#include "ai/PathSeeker.h"
#include "common/MatchTuning.h"
#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Player.h"
#include "fighter/PlayerJump.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "weapons/Gun.h"

namespace game {
namespace {

constexpr float kWaypointReached = 0.5f;
constexpr float kStandStill = 0.15f;     // nearer than this sideways the fighter stops
constexpr float kJumpStraightUp = 0.1f;  // a waypoint this close sideways and above is jumped to
constexpr float kJumpRise = 0.25f;
constexpr float kJumpCoolDown = 0.5f;
constexpr size_t kPathRoom = 64;
// A target this close sideways and between these heights above or below counts as straight
// above or below.
constexpr float kStackedAcross = 0.7f, kStackedMin = 0.6f, kStackedMax = 10;
constexpr float kStepOffSeconds = 0.5f;  // how long it then walks aside
constexpr float kClimbAbove = 1;         // a waypoint higher than this straight above is climbed to
constexpr float kWallReach = 1;          // how far sideways a wall to climb may stand

float Sign(float x) { return x >= 0 ? 1.f : -1.f; }
float Random() { return eng::Rng::Global().Range(0.f, 1.f); }
bool Alive(const BaseCharacter* c) { return c && !c->dead; }

}  // namespace

void PlayerAI::Awake() {
  data = Get<BaseCharacter>();
  if (!data) return;
  // Switched on when its fighter becomes a computer fighter, held still until the countdown ends.
  data->becomeAIAction.Add(
      [this] {
        SetEnabled(true);
        enableMovement = false;
      },
      this);
}

void PlayerAI::Start() {
  path.clear();
  // Room for any path on the arenas' graphs, so the requests made every 0.8 s do not allocate.
  path.reserve(kPathRoom);
  seeDistance = eng::Rng::Global().Range(9.f, 12.f);
  fakeDestination = &GetWorld().CreateObject("AI Fake Destination");
  aimPoint = &GetWorld().CreateObject("AI Aim Point");
}

void PlayerAI::OnDestroy() {
  if (eng::Object* fake = fakeDestination.Get()) GetWorld().Destroy(*fake);
  if (eng::Object* aim = aimPoint.Get()) GetWorld().Destroy(*aim);
}

void PlayerAI::CreateSeeker() {
  seeker = Get<PathSeeker>();
  if (!seeker) seeker = GetObject().Add<PathSeeker>();
}

void PlayerAI::Update() {
  dt = TimeHandler::DeltaTime();
  if (!data || data->dead || !enableMovement) {
    aim.Reset();
    return;
  }
  // A frozen game clock (a pause panel, the hold between rounds, a hit stop) freezes the
  // fighter: without this it could still draw its chances and fire while the game stands.
  if (dt <= 0) return;
  if (!seeker) CreateSeeker();
  ChooseTarget(dt);
  BaseCharacter* foe = target.Get();
  if (!Alive(foe)) {
    Stand();
    return;
  }
  if (data->isStunned) return;

  if (fightBackTime > 0) {
    PanicMove();
  } else {
    FollowPath(dt);
  }

  const eng::Vec3 here = GetTransform().Position();
  PlayerManager* roster = PlayerManager::Instance();
  canSeeTarget = roster && roster->CanSeePlayer(here.xy(), foe->GetPlayer()).canSee;
  PlayerMovement* movement = data->movement;
  if (Random() < 0.25f / std::clamp(distanceToTarget * 0.1f, 0.1f, 10.f) && canSeeTarget && movement)
    movement->shieldWasPressed = true;
  if (Random() < 0.3f && canSeeTarget) {
    isShooting = true;
    if (data->isPlaying) {
      if (Gun* gun = data->HeldGun()) gun->Attack(0, false, 1, 1, true);
    }
  } else {
    isShooting = false;
  }
  if (canSeeTarget) targetPos = foe->GetTransform().Position();
  eng::Vec3 toTarget = targetPos - here;
  toTarget.z = 0;
  aimDir = toTarget.Normalized();
  // On the human's fighter (autoplay) the gun keeps the human's own aim, at the nearest
  // opponent's body; the aim point beside the body is the computer fighters' handicap.
  if (movement && data->AI) AimAt(*foe, *movement);
}

void PlayerAI::AimAt(BaseCharacter& foe, PlayerMovement& movement) {
  eng::Object* point = aimPoint.Get();
  const eng::Object* beside = foe.targetToShoot.Get();
  if (!point || !beside) {
    movement.target = foe.targetToShoot;
    return;
  }
  if (aimedAt.Get() != &foe) {
    aimedAt = &foe;
    aim.Reset();
  }
  const MatchTuning& tuning = MatchTuning::Shared();
  aim.Follow(foe.playerVel ? foe.playerVel->velocity : eng::Vec2{}, dt, tuning.aiAimFullOffsetSpeed,
             tuning.aiAimSettleSeconds);
  point->GetTransform().SetPosition(aim.AimPoint(foe.GetTransform().Position(), beside->GetTransform().Position()));
  movement.target = point;
}

void PlayerAI::ChooseTarget(float step) {
  targetFindCoolDown -= step;
  if (targetFindCoolDown > 0 && Alive(target.Get())) return;
  targetFindCoolDown = eng::Rng::Global().Range(3.f, 9.f);
  PlayerManager* roster = PlayerManager::Instance();
  const Player* self = data->GetPlayer();
  if (!roster || data->fightingUI || !self) return;
  target = roster->GetRandomPlayerToAim(self->playerID, false);
}

void PlayerAI::RequestPath() {
  const BaseCharacter* foe = target.Get();
  eng::Object* fake = fakeDestination.Get();
  if (!foe || !fake || !seeker) return;
  fake->GetTransform().SetPosition(foe->GetTransform().Position());
  seeker->StartPath(GetTransform().Position().xy(), fake->GetTransform().Position().xy());
  seeker->WaitForPath();
  path.clear();
  for (eng::Vec2 p : seeker->Waypoints()) path.push_back({p.x, p.y, 0});
}

void PlayerAI::FollowPath(float step) {
  seekTime -= step;
  if (seekTime <= 0) {
    seekTime = baseSeekTime;
    RequestPath();
  }
  const eng::Vec3 here = GetTransform().Position();
  const eng::Vec3 there = target->GetTransform().Position();
  const float cDistance = eng::Vec2::Distance(here.xy(), there.xy());
  // A waypoint straight under the fighter counts as reached too: it stands over it, and walking
  // can take it no nearer (a way's last point under a ledge's edge kept a fighter standing on the
  // ledge for minutes above a target it could not see).
  if (!path.empty()) {
    const eng::Vec3 to = path.front() - here;
    if (to.xy().Length() <= kWaypointReached || (std::fabs(to.x) < kStandStill && to.y < 0)) path.erase(path.begin());
  }
  // With every waypoint reached (or no way at all) the fighter heads for the target itself
  // until the next request, rather than reading a waypoint that is not there.
  const eng::Vec3 next = path.empty() ? there : path.front();
  eng::Vec3 v = next - here;
  v.z = 0;
  MoveToPosition(v, cDistance);
  // Straight above or below its target (on its head, on a ledge over it) the fighter steps off
  // to the side it stands on: from there the aim point beside the target's body never crosses
  // the body, and two fighters stacked so would never hit each other.
  const eng::Vec3 d = there - here;
  if (stepOffTime <= 0 && std::fabs(d.x) < kStackedAcross && std::fabs(d.y) > kStackedMin &&
      std::fabs(d.y) < kStackedMax) {
    stepOffTime = kStepOffSeconds;
    stepOffSide = here.x >= there.x ? 1 : -1;
  }
  if (stepOffTime > 0) {
    stepOffTime -= step;
    moveDir = {static_cast<float>(stepOffSide), 0, 0};
    if (data->movement) data->movement->moveDirection = moveDir;
  }
}

void PlayerAI::Stand() {
  moveDir = {};
  if (data && data->movement) data->movement->moveDirection = {};
}

void PlayerAI::MoveToPosition(eng::Vec3 v, float cDistance) {
  moveDir = {};
  if (std::fabs(v.x) >= kStandStill) {
    moveDir.x = Sign(v.x);
    // Distance is kept from a target in sight only: one hidden (under a ledge, behind a wall)
    // is gone after, or two fighters that cannot see each other would keep apart for ever.
    if (cDistance < seeDistance && canSeeTarget) {
      moveDir.x = -Sign(v.x);
      playerAggressiveCounter += dt;
      if (playerAggressiveCounter >= fightBackLine) {
        fightBackTime = fightBackDuration;
        const BaseCharacter* foe = target.Get();
        const float side = foe ? foe->GetTransform().Position().x - GetTransform().Position().x : 0;
        fightBackSide = side >= 0 ? 1 : -1;
      }
    } else {
      playerAggressiveCounter = 0;
    }
  }
  // A waypoint straight above and past a jump's rise: the way climbs a wall here (out of a narrow
  // gap beside a tower). Jumping straight up never reaches it; pressing into the wall beside the
  // fighter grabs it, and every jump from the wall goes higher.
  if (std::fabs(v.x) < kStandStill && v.y > kClimbAbove) moveDir.x = static_cast<float>(WallSide());
  jumpCoolDown += dt;
  if (jumpCoolDown >= kJumpCoolDown &&
      ((v.y > kJumpRise && std::fabs(v.x) <= kJumpStraightUp) || data->isWallGrab || Random() < 0.05f)) {
    jumpCoolDown = 0;
    if (data->jump) data->jump->Jump(false, 1);
  }
  if (data->movement) data->movement->moveDirection = moveDir;
}

int PlayerAI::WallSide() const {
  const eng::Vec2 here = GetTransform().Position().xy();
  const auto reach = [&](float side) {
    const auto hit = eng::Physics2D::Raycast(here, {side, 0}, kWallReach, data->groundMask);
    return hit ? hit->distance : kWallReach + 1;
  };
  const float left = reach(-1), right = reach(1);
  if (left > kWallReach && right > kWallReach) return 0;
  return left <= right ? -1 : 1;
}

void PlayerAI::PanicMove() {
  fightBackTime -= dt;
  moveDir = {static_cast<float>(fightBackSide), 0, 0};
  if (Random() < 0.4f || data->isWallGrab) {
    if (data->jump) data->jump->Jump(false, 1);
  }
  if (data->movement) data->movement->moveDirection = moveDir;
}

}  // namespace game
