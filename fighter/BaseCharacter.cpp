// Hub bookkeeping: sibling lookup, the contact latches and air-time clocks, landings and the
// small forwarding operations other parts call on a fighter.
#include "fighter/BaseCharacter.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "feel/GamefeelManager.h"
#include "feel/Sound.h"
#include "fighter/Block.h"
#include "fighter/BlockTrigger.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/CharacterStats.h"
#include "fighter/HandPos.h"
#include "fighter/HealthHandler.h"
#include "fighter/Holdable.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerJump.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "fighter/StunHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/TweenPosition.h"
#include "weapons/Gun.h"

namespace game {

// A part the fighter lacks leaves its pointer null, so the methods below test a pointer before
// using it.
void BaseCharacter::Awake() {
  mainCol = Get<eng::Collider2D>();
  stats = Get<CharacterStatModifiers>();
  block = Get<Block>();
  movement = Get<PlayerMovement>();
  jump = Get<PlayerJump>();
  stunHandler = Get<StunHandler>();
  playerVel = Get<PlayerVelocity>();
  healthHandler = Get<HealthHandler>();
  holding = Get<Holding>();
  if (HandPos* h = GetInChildren<HandPos>(true)) hand = &h->GetTransform();
  blockTrigger = GetInChildren<BlockTrigger>(true);
  skinHandler = GetInChildren<CharacterSkinHandler>(true);
}

void BaseCharacter::Update() {
  const float dt = TimeHandler::DeltaTime();
  // Air time is held at zero while the body is not simulated, so a pause of that kind does not
  // count as a long fall.
  if (playerVel && !playerVel->simulated) sinceGrounded = 0;
  sinceJump += dt;
  if (!isWallGrab) sinceWallGrab += dt;
  // Wall contacts arrive from physics steps; a frame that falls between two steps has had no
  // chance to report one, so it does not count as a frame without the wall.
  if (eng::Time::fixedStepCount == stepsSeen) return;
  // Several physics steps within one frame count as a single pass of the wall latch.
  stepsSeen = eng::Time::fixedStepCount;
  // TouchWall sets both flags. The first pass after a contact clears only the second one, and the
  // next pass, with no new contact, ends the grab.
  if (!wasWallGrabLastFrame) isWallGrab = false;
  wasWallGrabLastFrame = false;
}

// While the fighter is not in play, neither the air time nor the ground latch moves, so isGrounded
// keeps its last value.
void BaseCharacter::FixedUpdate() {
  if (!isPlaying) return;
  const float step = TimeHandler::FixedDeltaTime();
  if (!isGrounded) {
    // Close to a grabbed wall, air time runs slower: at the default 0.2, a step of 0.02 s adds
    // 0.004 s.
    const float rate = isWallGrab && wallDistance < 0.7f ? sinceGroundedMultiplierWhenWallGrab : 1.f;
    sinceGrounded += step * rate;
    // A knock-up's negative air time decays back to zero.
    if (sinceGrounded < 0) sinceGrounded = eng::Lerp(sinceGrounded, 0.f, step * 15);
  }
  // The ground latch works like the wall's, but is counted in fixed updates: isGrounded falls on
  // the second one after the last contact.
  if (!wasGroundedLastFrame) isGrounded = false;
  wasGroundedLastFrame = false;
}

void BaseCharacter::TouchGround(eng::Vec3 pos, eng::Vec3 groundNormal, eng::RigidBody2D* groundRig,
                                eng::Transform* groundTransform) {
  // The ground a jump leaves in its first 0.2 s does not refund that jump.
  if (sinceJump > 0.2f) currentJumps = jumps;
  // Listeners run before the state changes, so they receive the air time just ended and can still
  // read isGrounded as it was before this contact.
  TouchGroundAction.Invoke(sinceGrounded, pos, groundNormal, groundTransform);
  // The body underfoot is remembered so the fighter rides it when it moves.
  standOnRig = groundRig;
  // This must come before isGrounded and sinceGrounded are reset below: the first limits the
  // effects to a fresh landing, and the second sets the strength of the shake.
  if (playerVel && playerVel->velocity.y < -20 && !isGrounded) PlayLandingEffects(pos, groundNormal);
  groundPos = pos;
  isGrounded = true;
  wasGroundedLastFrame = true;
  sinceGrounded = 0;
}

// Reads playerVel without a test, so the caller must have made sure that it is set.
void BaseCharacter::PlayLandingEffects(eng::Vec3 pos, eng::Vec3 groundNormal) {
  const eng::Vec2 v = playerVel->velocity;
  // A fall at 30 gives 0.75 and so a scale of 0.375; the result stays between 0.25 and 0.5.
  const float scale = std::clamp(-v.y / 40.f, 0.5f, 1.f) * 0.5f;
  // The effect is placed 0.03 s ahead along the fighter's horizontal travel, at the height of the
  // contact.
  const eng::Vec3 at{GetTransform().Position().x + v.x * 0.03f, pos.y, 5};
  for (auto& part : landParts) {
    if (!part) continue;
    eng::Transform& t = part->GetTransform();
    t.SetLocalScale({scale, scale, scale});
    t.SetPosition(at);
    t.LookAlong(groundNormal);
    part->Play();
  }
  // Only air time beyond half a second shakes: 1.5 s gives a strength of 1, and 4.5 s or more
  // gives the limit of 4.
  GamefeelManager::GameFeel(eng::Vec2{0, -1} * std::clamp(sinceGrounded - 0.5f, 0.f, 4.f));
  Sound::Play(Sound::SoundData::Land);
}

// Ground wins over walls. In the air, the contact point, normal and distance are recorded even
// when the recent jump below prevents a grab.
void BaseCharacter::TouchWall(eng::Vec2 normal, eng::Vec3 pos) {
  if (isGrounded) return;
  wallPos = pos;
  wallNormal = normal;
  // groundPos holds the latest contact of either kind, wall or ground.
  groundPos = pos;
  // FixedUpdate compares this distance with 0.7 to decide whether the grab slows the air-time
  // clock.
  wallDistance = eng::Vec2::Distance(GetTransform().Position().xy(), pos.xy());
  // A fighter that has just jumped is not caught by the wall it jumps from.
  if (sinceJump < 0.15f) return;
  // A grab refunds the jumps just as the ground does.
  currentJumps = jumps;
  // Raised before the clock is reset, so listeners get the time since the previous grab, which is
  // infinite for the first one.
  TouchWallAction.Invoke(sinceWallGrab, pos, eng::Vec3{normal, 0});
  sinceWallGrab = 0;
  wasWallGrabLastFrame = true;
  isWallGrab = true;
}

bool BaseCharacter::ThereIsGroundBelow(eng::Vec3 pos, float range) const {
  auto hit = eng::Physics2D::Raycast(pos.xy(), {0, -1}, range, groundMask);
  // A hit within 0.1 of the start does not count, so a point already resting on the ground reports
  // none below it.
  return hit && hit->distance > 0.1f;
}

void BaseCharacter::SetAI(BaseCharacter*) {
  // Set before the event, so listeners already see AI as true and IsMine() as false.
  AI = true;
  becomeAIAction.Invoke();
  if (movement) movement->controlledElseWhere = true;
}

void BaseCharacter::IceStorm() {
  if (movement) movement->IceStorm();
}

void BaseCharacter::Call_AllGameFeel(eng::Vec2 vector2) { GamefeelManager::GameFeel(vector2); }

// Without a position tween the fighter is not moved at all.
void BaseCharacter::MovePlayer(eng::Vec3 targetPosition) {
  eng::TweenPosition* tween = GetTweenPosition();
  if (!tween) return;
  tween->worldSpace = true;
  // Both ends are world positions, hence worldSpace above, and the start is taken afresh on each
  // call before the tween is rewound.
  tween->from = GetTransform().Position();
  tween->to = targetPosition;
  tween->ResetToBeginning();
  tween->PlayForward();
}

void BaseCharacter::SetTargetDistance(float value) {
  // The target sits one unit beyond the given value on its parent's x axis: 3 puts it at x = 4,
  // with y and z set to zero.
  if (targetToShoot) targetToShoot->GetTransform().SetLocalPosition({value + 1, 0, 0});
}

void BaseCharacter::EnableCollider(bool flag) {
  if (mainCol) mainCol->SetEnabled(flag);
}

void BaseCharacter::SetLandPartColor() {
  if (!skinHandler) return;
  const eng::Color c = skinHandler->ColorForSetup();
  for (auto& part : landParts) {
    if (part) part->startColor = c;
  }
}

// One cached handle serves all fighters. The world is searched again whenever the handle is empty,
// so a failed search is repeated on the next call.
CharacterStats* BaseCharacter::Stats() {
  static eng::Ref<CharacterStats> cached;
  if (!cached && eng::World::HasCurrent()) cached = eng::World::Current().FindObjectOfType<CharacterStats>();
  return cached.Get();
}

Gun* BaseCharacter::HeldGun() const {
  Holdable* h = holding ? holding->holdable.Get() : nullptr;
  if (!h) return nullptr;
  // The cached gun is valid only for the weapon it was found on, so a change of weapon looks it up
  // again. A weapon without a gun is searched on each call.
  if (gunOf.Get() != h || !gun) {
    gunOf = h;
    gun = h->GetObject().Get<Gun>();
  }
  return gun.Get();
}

// Null when this hub is not a Player.
Player* BaseCharacter::GetPlayer() const { return dynamic_cast<Player*>(const_cast<BaseCharacter*>(this)); }

eng::TweenPosition* BaseCharacter::GetTweenPosition() const { return Get<eng::TweenPosition>(); }

eng::Vec2 BaseCharacter::Velocity() const { return playerVel ? playerVel->velocity : eng::Vec2{}; }

}  // namespace game
