// Stun timing on the game clock.
#include "fighter/StunHandler.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleEffect.h"

namespace game {

void StunHandler::Awake() {
  if (!data) data = Get<BaseCharacter>();
}

void StunHandler::Update() {
  if (!data) return;
  if (data->stunTime > 0) {
    data->stunTime -= TimeHandler::DeltaTime();
    data->sinceGrounded = 0;
    // Catches a stunTime that was raised without going through AddStun.
    if (!data->isStunned) StartStun();
  } else if (data->isStunned) {
    // Reached one update after the time runs out, since the branch above may leave stunTime at or
    // below zero while still stunned.
    StopStun();
  }
}

void StunHandler::AddStun(float f) {
  if (!data) Awake();
  if (!data) return;
  if (data->block && data->block->IsBlocking()) return;
  // Stuns overlap instead of adding up: 0.3 left and a new 0.5 give 0.5, not 0.8.
  data->stunTime = std::max(data->stunTime, f);
  // Extending a running stun skips StartStun, so the velocity is not zeroed again.
  if (!data->isStunned) StartStun();
}

void StunHandler::StartStun() {
  if (data->playerVel) data->playerVel->velocity = {};
  if (data->movement) data->movement->stunnedInput = true;
  data->isStunned = true;
  if (stunFx) stunFx->Play();
}

void StunHandler::StopStun() {
  if (!data) return;
  if (data->movement) data->movement->stunnedInput = false;
  data->isStunned = false;
  data->stunTime = 0;
  if (stunFx) stunFx->Stop();
}

}  // namespace game
