// The jump rules: refusal windows, wall jumps off a fresh wall contact, the sideways boost that
// follows the run, and the jump dust.
#include "fighter/PlayerJump.h"

#include "common/TimeHandler.h"
#include "feel/Sound.h"
#include "fighter/BaseCharacter.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleEffect.h"

namespace game {

void PlayerJump::Awake() {
  data = Get<BaseCharacter>();
  stats = Get<CharacterStatModifiers>();
}

// The dust is coloured once here and again on every later skin change, so it never depends on
// which came first.
void PlayerJump::Start() {
  SetJumpPartColor();
  if (data && data->skinHandler) data->skinHandler->onSetSkinAction.Add([this] { SetJumpPartColor(); }, this);
}

void PlayerJump::SetJumpPartColor() {
  if (!data || !data->skinHandler) return;
  const eng::Color c = data->skinHandler->ColorForSetup();
  for (auto& p : jumpPart) {
    if (p) p->startColor = c;
  }
}

void PlayerJump::Update() {
  if (!data || (data->movement && data->movement->controlledElseWhere)) return;
  if (eng::Input::GetKeyDown("Space")) Jump(false, 1);
  // This nudge skips the checks and counters of Jump: it spends no jump and leaves the timers
  // alone.
  if (eng::Input::GetKeyDown("J") && data->playerVel) {
    const float jumpStat = stats ? stats->jump : 1.f;
    const float slow = stats ? stats->slow : 0.f;
    data->playerVel->AddForce(
        eng::Vec2{0, 1} * (TimeHandler::DeltaTime() * 2 * jumpStat * data->playerVel->mass * (1 - slow) * upForce),
        ForceMode::Force);
  }
}

// A forced jump skips the refusals but still spends a jump, so the count can drop below zero.
void PlayerJump::Jump(bool forceJump, float multiplier) {
  if (!data || !data->playerVel) return;
  BaseCharacter& d = *data;
  if (!forceJump) {
    if (d.sinceJump < 0.1f) return;
    // A fresh wall contact allows a jump even with none left.
    if (d.currentJumps <= 0 && d.sinceWallGrab > 0.05f) return;
  }
  Sound::Play(Sound::SoundData::Jump);
  JumpAction.Invoke();

  // Decided before the state is reset below, which clears isGrounded. With no jumps left, the
  // tighter 0.05 window above applies instead of this 0.1.
  const bool wallJump = d.sinceWallGrab < 0.1f && !d.isGrounded;
  eng::Vec2 direction{0, 1};
  eng::Vec3 dustAt;
  if (wallJump) {
    direction = eng::Vec2{0, 0.8f} + d.wallNormal * 0.4f;
    dustAt = d.wallPos;
    // Refilled first, then charged below: with jumps at 2, a wall jump leaves 1.
    d.currentJumps = d.jumps;
  } else {
    dustAt = d.sinceGrounded > 0.05f ? GetTransform().Position() : d.groundPos;
  }
  PlayerVelocity& vel = *d.playerVel;
  // A fall is cancelled so it doesn't eat into the jump; upward speed is kept and added to.
  if (vel.velocity.y < 0) vel.velocity.y = 0;
  d.sinceGrounded = 0;
  d.sinceJump = 0;
  d.isGrounded = false;
  d.isWallGrab = false;
  d.currentJumps -= 1;

  const float jumpStat = stats ? stats->jump : 1.f;
  const float slow = stats ? stats->slow : 0.f;
  // AddForce divides by mass, so mass cancels out: with multiplier and jump stat 1 and slow 0.5,
  // an upForce of 1000 adds 5 to the upward speed off the ground.
  const float k = multiplier * 0.01f * jumpStat * vel.mass * (1 - slow);
  vel.AddForce(direction * (k * upForce), ForceMode::Impulse);
  // A ground or air jump carries the run on; a wall jump takes the wall's push alone.
  if (!wallJump) vel.AddForce(eng::Vec2{1, 0} * (k * sideForce * vel.velocity.x), ForceMode::Impulse);

  for (auto& p : jumpPart) {
    if (!p) continue;
    eng::Transform& t = p->GetTransform();
    t.SetPosition({dustAt.x, dustAt.y, 5});
    // Read after the forces, so the dust follows the launch velocity.
    t.LookAlong(eng::Vec3{vel.velocity, 0});
    p->Play();
  }
}

}  // namespace game
