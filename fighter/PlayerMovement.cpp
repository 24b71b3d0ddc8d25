// Run force and drag every physics step; keyboard and auto-aim every frame; the ice storm slow.
#include "fighter/PlayerMovement.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/CharacterStats.h"
#include "fighter/FighterTuning.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/Gun.h"
#include "weapons/ProjectilePosition.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace game {

void PlayerMovement::Awake() {
  data = Get<BaseCharacter>();
  stats = Get<CharacterStatModifiers>();
}

void PlayerMovement::Start() {
  if (const CharacterStats* s = BaseCharacter::Stats()) force += force * s->TalentSpeed();
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
  // Phones steer with the on-screen buttons only.
  editorMove = false;
#endif
}

void PlayerMovement::UpdateMultiplier() { multiplier = data && data->isGrounded ? 1.f : airControl; }

void PlayerMovement::Move(eng::Vec2 direction) {
  UpdateMultiplier();
  if (!data || data->isStunned || !data->playerVel) return;
  PlayerVelocity& vel = *data->playerVel;
  const float slow = stats ? stats->slow : 0.f;
  const float speed = stats ? stats->movementSpeed : 1.f;
  // Only downward input counts (a fast fall), at double weight.
  const eng::Vec2 dir{direction.x, std::clamp(direction.y, -1.f, 0.f) * 2};
  const eng::Vec2 f =
      dir * (TimeHandler::TimeScale() * (1 - slow) * speed * force * vel.mass * 0.01f * multiplier * slowAmount);
  vel.AddForce(f, ForceMode::Force);
}

void PlayerMovement::FixedUpdate() {
  if (!data || !data->isPlaying || data->UI || !data->playerVel) return;
  Move(moveDirection.xy());
  PlayerVelocity& vel = *data->playerVel;
  const float ts = TimeHandler::TimeScale();
  vel.velocity = vel.velocity - vel.velocity * (ts * 0.01f * 0.1f * extraDrag * multiplier);
  vel.angularVelocity += multiplier * extraAngularDrag * vel.angularVelocity * ts * -0.01f * 0.1f;
}

void PlayerMovement::Update() {
  if (!data) return;
  if (!isInitPhakeShootPos) {
    // The first frame only marks itself done: aiming and input start on the next. (The lob is
    // searched from the held gun's own muzzle, so there is no stand-in muzzle to place.)
    isInitPhakeShootPos = true;
    return;
  }
  AimByShootType();
  if (data->UI || data->fightingUI) return;
  if (editorMove && !controlledElseWhere && !stunnedInput) moveDirection.x = eng::Input::GetAxisRaw("Horizontal");
  if (data->AI) return;
  PlayerManager* roster = PlayerManager::Instance();
  const Player* self = data->GetPlayer();
  if (!roster || !self) return;
  Player* closest = roster->GetClosestPlayerToAim(GetTransform().Position(), self->playerID, false);
  targetPlayer = closest;
  if (closest) target = &closest->GetObject();
}

void PlayerMovement::AimByShootType() {
  const eng::Object* t = target.Get();
  const Gun* gun = data->HeldGun();
  if (!t || !gun) return;
  if (gun->shootType == ShootType::Straight) {
    eng::Vec3 d = t->GetTransform().Position() - GetTransform().Position();
    d.z = 0;
    aimDirection = d.Normalized();
  } else if (gun->shootType == ShootType::Curve) {
    AimAtTarget(*gun, t->GetTransform().Position());
  }
}

void PlayerMovement::AimAtTarget(const Gun& gun, eng::Vec3 targetPos) {
  eng::Vec3 d = targetPos - GetTransform().Position();
  d.z = 0;
  d = d.Normalized();
  // The lob leaves from the muzzle; the candidates differ only in how high they start.
  const eng::Vec3 from = gun.shootPosition ? gun.shootPosition->Position() : GetTransform().Position();
  int best = -1;
  float bestDistance = 0;
  eng::Vec3 bestDir;
  for (int i = 0; i < 10; ++i) {
    ProjectilePosition candidate(d + eng::Vec3{0, 0.1f * static_cast<float>(i), 0}, 50, 100);
    candidate.GenerateAllPositionsAndGetBestResult(from, targetPos);
    // Strictly nearer: on equal distances the lower candidate stays.
    if (best < 0 || candidate.bestDistance < bestDistance) {
      best = i;
      bestDistance = candidate.bestDistance;
      bestDir = candidate.aimDir;
    }
  }
  aimDirection = bestDir;
}

void PlayerMovement::IceStorm() {
  if (!data || data->dead) return;
  if (slowPart) slowPart->Play();
  StartTask(IceStormSequence());
}

eng::Task PlayerMovement::IceStormSequence() {
  // The storm's damage counts as self-inflicted: the roster's fighter at this fighter's own id.
  BaseCharacter* self = data;
  if (PlayerManager* roster = PlayerManager::Instance()) {
    if (const Player* p = data->GetPlayer()) {
      const auto& players = roster->players;
      if (p->playerID >= 0 && p->playerID < static_cast<int>(players.size())) self = players[p->playerID].Get();
    }
  }
  if (data->healthHandler) data->healthHandler->TakeDamage({}, FighterTuning::Shared().iceStormDamage, self);
  slowAmount = FighterTuning::Shared().iceStormSlow;
  co_await eng::Seconds{FighterTuning::Shared().iceStormSeconds};
  slowAmount = 1;
}

}  // namespace game
